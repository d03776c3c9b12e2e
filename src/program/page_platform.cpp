#include "program/page_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "olc/web_page_files.h"
#include "program/race.h"
#include "replay/run_time.h"

namespace {

constexpr const char* kRecordingDownloadName = "skarrow-cave-recording.replay";
constexpr const char* kMutedKey = "skarrow-cave-muted";
// The volume and rebound keys, as settings.txt's lines for them (only those away from the default).
constexpr const char* kAdjustedKey = "skarrow-cave-adjusted";
// What a bad value too large to set aside whole keeps of itself.
constexpr size_t kMostKeptPart = size_t(64) << 10;  // bytes
constexpr const char* kDroppedNameKey = "skarrow-dropped-name";  // session storage (index.html)
constexpr const char* kDroppedTextKey = "skarrow-dropped-text";

// A board's run raced by link (?race=ID, web/board.js): the race's best is that run, kept under a
// key of its own, so that the player's own best stays as it is.
constexpr const char* kRacedWord = "raced";
constexpr const char* kRacedRunKey = "skarrow-board-ghost";

// The key of a kept file in the page's local storage; the settings have none of their own.
std::string KeyOf(const std::string& name) {
  if (name == kSaveFileName) return "skarrow-cave-progress";
  if (name == kBestRunFile) return olc::WebPageAsks(kRacedWord) ? kRacedRunKey : "skarrow-best-run";
  return "skarrow-cave-" + name;
}

// The page's word for a race, as its storage and address keep it: "", "timer" or "ghost".
const char* RaceWord(const Settings& s) {
  return s.bGhost ? "ghost" : s.bTimer ? "timer" : "";
}

void (*gOfferBest)() = nullptr;

// F8, a key the game leaves alone, offers the best run as a file: the page's key path
// (web/controls.js) calls skarrow_download_best while a race runs.
EM_JS(void, skarrow_listen_for_best_key, (), { Module.skarrowBestKey = true; });
// A new best run kept by the page at the end of a timed run: the board's view offers to send it
// (web/board.js, through web/bridge.js).
EM_JS(void, skarrow_mark_best_kept, (), { Module.skarrowBestKept = true; });

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void skarrow_download_best() {
  if (gOfferBest != nullptr) gOfferBest();
}

PagePlatform::PagePlatform() {
  // The page's choices before the game (index.html: its address, else its storage).
  ParseLanguage(olc::WebPageSetting("lang"), &told_.language);
  const std::string race = olc::WebPageSetting("race");
  told_.bGhost = race == "ghost";
  told_.bTimer = told_.bGhost || race == "timer";
  std::string muted, why;
  told_.bMuted = olc::WebStorageRead(kMutedKey, &muted, &why) == olc::WebStored::kRead &&
                 muted == "1";
  std::string adjusted;
  if (olc::WebStorageRead(kAdjustedKey, &adjusted, &why) == olc::WebStored::kRead) {
    Settings ignored;
    // A value that does not read is left for the defaults (and written over at the next change).
    if (!ParseSettings(adjusted, &ignored, &why, &adjusted_)) {
      std::fprintf(stderr, "%s does not read (%s): the whole volume and the key table\n",
                   kAdjustedKey, why.c_str());
      adjusted_ = Adjustments();
    }
  }
}

ReadResult PagePlatform::Read(const std::string& name, size_t nMostBytes, std::string* text,
                              std::string* why) {
  if (name == kSettingsFileName) {
    *text = SettingsText(told_, adjusted_);
    return ReadResult::kRead;
  }
  switch (olc::WebStorageRead(KeyOf(name), text, why)) {
    case olc::WebStored::kNone:
      return ReadResult::kNone;
    case olc::WebStored::kRead:
      if (text->size() <= nMostBytes) return ReadResult::kRead;
      *why = KeyOf(name) + " holds more than " + std::to_string(nMostBytes) + " bytes";
      break;
    case olc::WebStored::kRefused:
      // A storage that refuses holds no best run: the race says what it says without one (the
      // progress says the refusal).
      if (name == kBestRunFile) return ReadResult::kNone;
      break;
  }
  return ReadResult::kBad;
}

bool PagePlatform::Own() {
  // The page's lock, asked before the game starts (bridge.js): without Web Locks, every tab.
  return olc::WebPageSetting("owner") != "0";
}

bool PagePlatform::SetAside(const std::string& name, std::string* where, std::string* why) {
  // Never over one set aside before: the first free of KEY.bad, KEY.bad.2, ...
  for (int n = 1; n <= kMostSetAside; ++n) {
    *where = SetAsideName(KeyOf(name), n);
    std::string held, refused;
    if (n == kMostSetAside ||
        olc::WebStorageRead(*where, &held, &refused) == olc::WebStored::kNone) {
      break;
    }
  }
  if (olc::WebStorageMove(KeyOf(name), *where, why)) return true;
  // No room for its copy (a bad value of megabytes, a full quota): its first part kept, the rest
  // dropped, so that saving goes on rather than failing on every visit.
  std::string text, refused;
  if (olc::WebStorageRead(KeyOf(name), &text, &refused) != olc::WebStored::kRead ||
      !olc::WebStorageRemove(KeyOf(name), why)) {
    return false;
  }
  const size_t nKept = std::min(text.size(), kMostKeptPart);
  if (olc::WebStorageWrite(*where, text.substr(0, nKept), &refused)) {
    *where += " (its first " + std::to_string(nKept) + " of " + std::to_string(text.size()) +
              " bytes: the storage had no room for the whole, the rest dropped)";
  } else {
    *where = "nowhere (the storage had no room for its " + std::to_string(text.size()) +
             " bytes: dropped)";
  }
  return true;
}

bool PagePlatform::Write(const std::string& name, const std::string& text, std::string* why) {
  if (name != kSettingsFileName) {
    if (!olc::WebStorageWrite(KeyOf(name), text, why)) return false;
    // Only the player's own best is offered: a board run's race keeps its best apart.
    if (name == kBestRunFile && !olc::WebPageAsks(kRacedWord)) skarrow_mark_best_kept();
    return true;
  }
  // The settings go to the page, which shows them on its buttons and keeps them in its own
  // keys (it says itself when its storage refuses).
  Settings now;
  Adjustments adjusted;
  if (!ParseSettings(text, &now, why, &adjusted)) return false;
  const std::string kept = SettingsText(Settings(), adjusted);
  if (kept != SettingsText(Settings(), adjusted_)) {
    // The page says itself when its storage refuses.
    std::string refused;
    olc::WebStorageWrite(kAdjustedKey, kept, &refused);
    adjusted_ = adjusted;
  }
  if (now.language != told_.language) {
    olc::WebTellPageSetting("lang", std::string(LanguageCode(now.language)));
  }
  if (RaceWord(now) != std::string(RaceWord(told_))) olc::WebTellPageSetting("race", RaceWord(now));
  if (now.bMuted != told_.bMuted) {
    std::string refused;
    olc::WebStorageWrite(kMutedKey, now.bMuted ? "1" : "0", &refused);
    olc::WebTellPageSetting("muted", now.bMuted ? "1" : "0");
  }
  told_ = now;
  return true;
}

void PagePlatform::Say(const std::string& line, bool bGood, bool bLogged) {
  olc::WebShowLine(line, bGood);
  if (bLogged) std::fprintf(bGood ? stdout : stderr, "%s\n", line.c_str());
}

void PagePlatform::SayOnGame(const std::string& line, float seconds) {
  olc::WebShowLine(line, false, seconds);
}

void PagePlatform::Offer(const std::string& name, const std::string& text) {
  olc::WebOfferDownload(name, text);
}

void PagePlatform::Recorded(const std::string& text) {
  olc::WebMarkRecording(false);
  olc::WebOfferDownload(kRecordingDownloadName, text);
}

std::string PagePlatform::KeptAt(const std::string&) const {
  return "kept by the page";
}

std::string PagePlatform::HowOffered(const std::string& name) const {
  return name == kBestRunFile ? " (F8 offers it as a file)" : "";
}

void PagePlatform::Played(int status, const std::string&, const timer::Splits& splits) {
  olc::WebShowLine(status == 0 ? "Recording played to its end: its frames and input give the "
                                 "trail and the state it recorded; its time " +
                                     replay::SplitsLine(splits)
                               : "Recording played: its check failed (status " +
                                     std::to_string(status) + ", see the console)",
                   status == 0);
  olc::WebMarkPlayEnded();
}

bool PageAsks(const char* word) {
  return olc::WebPageAsks(word);
}

bool TakeDroppedFile(std::string* name, std::string* text) {
  const bool bName = olc::WebTakeSessionItem(kDroppedNameKey, name);
  const bool bText = olc::WebTakeSessionItem(kDroppedTextKey, text);
  return bName && bText;
}

void ListenForBestKey(void (*offer)()) {
  gOfferBest = offer;
  skarrow_listen_for_best_key();
}
