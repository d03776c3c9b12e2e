// The page's files: what its address asks for, a file offered for download, a file dropped on
// the page and handed over across the reload that starts its play, a line shown under the game.
// Only the web program entry includes this; it builds only with Emscripten.
#pragma once

#include <string>

namespace olc {

// True when the page's address has `?word` (or `&word`) among its parameters.
bool WebPageAsks(const char* word);
// A setting the page chose before the game started (its address or its storage), e.g. "lang";
// empty when it has none.
std::string WebPageSetting(const char* name);
// Tells the page whether its run is being recorded; while it is, the page's record key calls
// `stop` (once).
void WebMarkRecording(bool bRecording, void (*stop)() = nullptr);
// Tells the page that a played recording has reached its end: a key then gives the game back.
void WebMarkPlayEnded();
// The text offered as a download named `name`.
void WebOfferDownload(const std::string& name, const std::string& text);
// The file dropped on the page before it reloaded to play it, taken (a second call finds none).
bool WebTakeDroppedFile(std::string* name, std::string* text);
// One line under the canvas (and in the console); `bGood` picks its colour.
void WebShowLine(const std::string& text, bool bGood);

}  // namespace olc
