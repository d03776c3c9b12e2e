// The page's files: what its address asks for, a file offered for download, what the page kept
// in its storage, a line shown under the game. The program names every key it keeps there.
// Only the web program entry includes this; it builds only with Emscripten.
#pragma once

#include <string>

namespace olc {

// True when the page's address has `?word` (or `&word`) among its parameters.
bool WebPageAsks(const char* word);
// A setting the page chose before the game started (its address or its storage), e.g. "lang";
// empty when it has none.
std::string WebPageSetting(const char* name);
// A setting the player changed in the game (its pause menu), e.g. "lang" and "en": the page shows
// it on its own buttons and words and remembers it as its buttons' choice.
void WebTellPageSetting(const char* name, const std::string& value);
// Tells the page whether its run is being recorded; while it is, the page's record key calls
// `stop` (once).
void WebMarkRecording(bool bRecording, void (*stop)() = nullptr);
// Tells the page that a played recording has reached its end: a key then gives the game back.
void WebMarkPlayEnded();
// The text offered as a download named `name`.
void WebOfferDownload(const std::string& name, const std::string& text);
// A value the page kept in its session storage (a file dropped on it, across the reload that
// plays it), taken out: a second call finds none.
bool WebTakeSessionItem(const std::string& key, std::string* value);
// One line under the canvas (and in the console); `bGood` picks its colour. A line the game
// also draws as its notice (fGoneAfterS > 0) is kept out of sight (its text stays in the page), and
// taken away after that many seconds, as the game's notice goes.
void WebShowLine(const std::string& text, bool bGood, float fGoneAfterS = 0.0f);

// The page's origin storage (localStorage), which a private window or the browser's settings may
// refuse: then every call says so in *why.
enum class WebStored { kNone, kRead, kRefused };
WebStored WebStorageRead(const std::string& key, std::string* text, std::string* why);
bool WebStorageWrite(const std::string& key, const std::string& text, std::string* why);
bool WebStorageRemove(const std::string& key, std::string* why);
// The value moved to another key (over what it held).
bool WebStorageMove(const std::string& from, const std::string& to, std::string* why);
// `hidden` runs whenever the page is hidden or left (pagehide, visibilitychange to hidden): the
// last moment a page's writes are sure to land.
void WebOnPageHidden(void (*hidden)());
// A picture fetched beside the page into the program's file system, prepared as the page
// prepares its own before the game starts; no frame runs until it is in or has failed (a file
// the server does not give stays missing, and the loader says so).
void WebFetchPicture(const std::string& file);
// Into or out of full screen, as the page's menu asks; the browser may refuse.
void WebToggleFullScreen();

}  // namespace olc
