#include "program/race.h"

#include <utility>
#include <vector>

#include "replay/replay.h"
#include "replay/run_time.h"

bool Beats(const timer::Splits& run, const timer::Splits& best, bool bHaveBest) {
  if (!run.Reached(timer::Split::kEnd)) return false;
  return !bHaveBest || !best.Reached(timer::Split::kEnd) ||
         run.Time(timer::Split::kEnd) < best.Time(timer::Split::kEnd);
}

Race::Race(Platform& platform, SkarrowCave& game, bool bGhost, bool bKeep)
    : platform_(platform), game_(game), bKeep_(bKeep) {
  game.runTimer = &runTimer_;
  if (platform.Folder().empty()) {
    bKeep_ = false;
    Note("no data folder (neither XDG_DATA_HOME nor HOME is set): the best run is not kept",
         "no data folder: the best run is not kept");
    return;
  }
  std::string text, why;
  const ReadResult read = platform.Read(kBestRunFile, replay::kMostRecordingBytes, &text, &why);
  if (read == ReadResult::kNone) {
    const char* none = "no best run yet to race: the ghost comes with the first one";
    if (bGhost) Note(none, none);
    return;
  }
  const std::string where = "the best run " + platform.KeptAt(kBestRunFile);
  if (read == ReadResult::kBad || read == ReadResult::kRefused) {
    // What is not the game's to touch is never replaced either.
    if (read == ReadResult::kRefused) bKeep_ = false;
    Note(where + " cannot be read: " + why, "the best run cannot be read");
    return;
  }
  bestText_ = text;
  std::vector<replay::Command> commands;
  const replay::TimedRun best = replay::TimeRecordingText(text, &commands);
  if (best.status != replay::kRunOk) {
    // The next finished run replaces it.
    Note(where + " does not check: " + best.error,
         std::string(kBestRunFile) + " does not check: the next finished run replaces it");
    return;
  }
  runTimer_.best = best.splits;
  runTimer_.bHaveBest = best.splits.Reached(timer::Split::kEnd);
  if (bGhost && ghost_.Load(std::move(commands), &why)) runTimer_.ghost = &ghost_;
  if (bGhost && runTimer_.ghost == nullptr) Note("no ghost: " + why, "no ghost");
}

void Race::Note(const std::string& line, const std::string& screen, bool bGood) {
  platform_.Say(line, bGood, true);
  if (!bGood) runTimer_.Note(screen);
}

void Race::Frame(float fElapsedTime, const olc::InputSnapshot& input) {
  if (bEnded_) return;
  recorder_.Frame(fElapsedTime, input, game_);
  if (runTimer_.Finished()) EndOfTheWay();
}

void Race::EndOfTheWay() {
  bEnded_ = true;
  if (!bKeep_) return;
  recorder_.Finish(game_, game_.Title());
  const replay::TimedRun run = replay::TimeRecordingText(text_);
  if (run.status != replay::kRunOk) {
    bFailed_ = true;
    // A run refused before any frame (past a proof's bounds) was never replayed.
    const std::string what = run.status == replay::kBadScript ? "the run cannot be proved"
                                                              : "the run does not replay as played";
    Note(what + ": " + run.error, what);
    return;
  }
  timer::Splits best = runTimer_.best;
  bool bHaveBest = runTimer_.bHaveBest;
  if (!BestNow(&best, &bHaveBest)) return;
  if (!Beats(run.splits, best, bHaveBest)) {
    Note("The run: " + replay::SplitsLine(run.splits) + "; the best kept stays, total " +
             timer::FormatRunTime(best.Time(timer::Split::kEnd)),
         "", true);
    return;
  }
  std::string why;
  if (!platform_.Write(kBestRunFile, text_, &why)) {
    bFailed_ = true;
    Note("a new best run, but it cannot be kept: " + why, "the new best run cannot be kept");
    return;
  }
  Note("A new best run, " + platform_.KeptAt(kBestRunFile) + platform_.HowOffered(kBestRunFile) +
           ": " + replay::SplitsLine(run.splits),
       "", true);
}

bool Race::BestNow(timer::Splits* best, bool* bHaveBest) {
  std::string text, why;
  const ReadResult read = platform_.Read(kBestRunFile, replay::kMostRecordingBytes, &text, &why);
  if (read == ReadResult::kRefused) {
    Note("the best run " + platform_.KeptAt(kBestRunFile) + " cannot be replaced: " + why,
         "the new best run cannot be kept");
    return false;
  }
  if (read == ReadResult::kNone) *bHaveBest = false;
  if (read != ReadResult::kRead) return true;  // none now, or one the run replaces
  if (text == bestText_) return true;
  // Kept by another game since the start: this run is held against it.
  const replay::TimedRun kept = replay::TimeRecordingText(text);
  if (kept.status == replay::kRunOk) {
    *best = kept.splits;
    *bHaveBest = kept.splits.Reached(timer::Split::kEnd);
  } else {
    *bHaveBest = false;
  }
  return true;
}

void OfferBestRun(Platform& platform, const std::string& sHowToRace) {
  std::string text, why;
  if (platform.Read(kBestRunFile, replay::kMostRecordingBytes, &text, &why) != ReadResult::kRead) {
    platform.Say("No best run kept yet: reach the end of the way with " + sHowToRace, false, true);
    return;
  }
  platform.Offer(kBestDownloadName, text);
}
