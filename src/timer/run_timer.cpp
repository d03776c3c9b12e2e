/*
 * Keeps a run's clock and the moment each split is first reached, and turns both into text.
 * CountFrame advances the time and the frame number, and CheckSplits stamps those same values on a
 * split. In a given frame the count must therefore come first, or a split would miss the frame it
 * fell on. Reset clears the run but leaves the best run, the ghost and any note alone.
 */
#include "timer/run_timer.h"

#include <cmath>
#include <cstdio>

#include "game/state.h"
#include "world/tiles.h"

namespace timer {

namespace {

// Whether the split's check has fired: the cell it opens is open, or the explorer has arrived.
bool SplitFired(Split s, const GameState& game) {
  switch (s) {
    case Split::kTrapdoor:
      return game.GetTile(puzzles::kTrapdoorCell.x, puzzles::kTrapdoorCell.y) == kOpenTrapdoor;
    case Split::kDoor:
      return game.GetTile(puzzles::kDoorCell.x, puzzles::kDoorCell.y) == kOpenDoor;
    case Split::kShaft:
      return game.GetTile(kShaftTopCell.x, kShaftTopCell.y) == kHiddenTrapdoor;
    case Split::kEnd:
      return Contains(kCorridorZone, game.fPlayerPosX, game.fPlayerPosY);
  }
  return false;
}

}  // namespace

void RunTimer::Reset() {
  bStarted_ = false;
  fTime_ = 0.0;
  fWallTime_ = 0.0;
  nFrames_ = 0;
  splits_ = Splits{};
  ++nRestarts_;
}

void RunTimer::Note(const std::string& line) {
  // A note still showing is kept and joined with "; ", and the full display time starts again for
  // the joined line.
  sNote_ = sNote_.empty() ? line : sNote_ + "; " + line;
  fNoteLeft_ = kNoteSeconds;
}

void RunTimer::CountFrame(float fFrameTime, const Controls& controls) {
  fWallTime_ += double(fFrameTime);
  if (!sNote_.empty()) {
    fNoteLeft_ -= double(fFrameTime);
    if (!(fNoteLeft_ > 0.0)) sNote_.clear();
  }
  // Once set, this holds until Reset, so releasing the keys does not pause the run. The frame that
  // sets it is counted too, as frame 1.
  if (!bStarted_) bStarted_ = controls.left.bHeld || controls.right.bHeld || controls.jump.bHeld;
  if (!bStarted_) return;
  fTime_ += double(fFrameTime);
  ++nFrames_;
}

void RunTimer::CheckSplits(const GameState& game) {
  for (int32_t i = 0; i < kSplitCount; ++i) {
    // A split already stamped keeps its first time, even if its cell changes again. The splits are
    // tested independently, so several can share one frame.
    if (splits_.at[size_t(i)] >= 0.0 || !SplitFired(Split(i), game)) continue;
    splits_.at[size_t(i)] = fTime_;
    splits_.frame[size_t(i)] = nFrames_;
  }
}

std::string FormatRunTime(double fSeconds) {
  // Written as a negated test so that NaN gets the dashes too.
  if (!(fSeconds >= 0.0)) return "-:--.---";
  constexpr double kMostShown = 99.0 * 60.0 + 59.999;  // s: beyond, the minutes stay at 99
  // Capping before the cast keeps a huge or infinite time within int64_t. For example, 65.5 s
  // gives 65500 ms, shown as 1:05.500.
  const int64_t nMillis = int64_t(std::floor(std::fmin(fSeconds, kMostShown) * 1000.0));
  char buf[24];
  std::snprintf(buf, sizeof buf, "%d:%02d.%03d", int(nMillis / 60000), int(nMillis / 1000 % 60),
                int(nMillis % 1000));
  return buf;
}

const char* SplitName(Split s) {
  switch (s) {
    case Split::kTrapdoor:
      return "trapdoor";
    case Split::kDoor:
      return "door";
    case Split::kShaft:
      return "shaft";
    case Split::kEnd:
      return "total";
  }
  return "";
}

const char* SplitLabel(Split s, Language language) {
  const bool bEnglish = language == Language::kEnglish;
  switch (s) {
    case Split::kTrapdoor:
      return bEnglish ? "Hatch" : "Trappe";
    case Split::kDoor:
      return bEnglish ? "Door" : "Porte";
    case Split::kShaft:
      return bEnglish ? "Shaft" : "Puits";
    case Split::kEnd:
      return "Total";
  }
  return "";
}

}  // namespace timer
