#include "program/race.h"

#include <atomic>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "replay/replay.h"
#include "replay/run_time.h"

// The best kept, proved beside the game.
struct Race::Proving {
  Proving(const std::string& text, std::string sWhere, bool bGhostToo)
      : proof(text), where(std::move(sWhere)), bGhost(bGhostToo) {}
  replay::SteppedProof proof;
  std::string where;  // the best run, as a line names it
  bool bGhost;
  bool bGhostLoaded = false;
  std::string ghostWhy;
  std::thread thread;  // the window's: the proof and the ghost's game, until bEnded
  std::atomic<bool> bEnded{false};
  std::atomic<bool> bStop{false};  // the race ends first: the proof stops at its next slice
};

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
  // Read and bounded at once, so that a refusal is said at the start; its frames run beside
  // the game.
  bestText_ = text;
  proving_ = std::make_unique<Proving>(text, where, bGhost);
  if (proving_->proof.Done()) {
    Prove(true);
  } else if (platform.Threads()) {
    Proving& p = *proving_;
    try {
      p.thread = std::thread([&p, this] {
        while (!p.bStop.load(std::memory_order_relaxed) && p.proof.Step(kProofFramesPerSlice)) {
        }
        // The ghost's game is made here too; the race takes it on once this has ended.
        if (p.proof.Done() && p.proof.Result().status == replay::kRunOk && p.bGhost) {
          p.bGhostLoaded = ghost_.Load(p.proof.TakeCommands(), &p.ghostWhy);
        }
        p.bEnded.store(true, std::memory_order_release);
      });
    } catch (const std::system_error&) {
      // No thread to be had: the frames take it, as on the page.
    }
  }
}

Race::~Race() {
  if (proving_ && proving_->thread.joinable()) {
    proving_->bStop.store(true, std::memory_order_relaxed);
    proving_->thread.join();
  }
}

void Race::Prove(bool bWhole) {
  Proving& p = *proving_;
  if (p.thread.joinable()) {
    if (!bWhole && !p.bEnded.load(std::memory_order_acquire)) return;
    p.thread.join();
  } else {
    p.proof.Step(bWhole ? std::numeric_limits<int64_t>::max() : kProofFramesPerFrame);
    if (!p.proof.Done()) return;
    if (p.proof.Result().status == replay::kRunOk && p.bGhost) {
      p.bGhostLoaded = ghost_.Load(p.proof.TakeCommands(), &p.ghostWhy);
    }
  }
  const replay::TimedRun& best = p.proof.Result();
  if (best.status != replay::kRunOk) {
    // The next finished run replaces it.
    Note(p.where + " does not check: " + best.error,
         std::string(kBestRunFile) + " does not check: the next finished run replaces it");
  } else {
    runTimer_.best = best.splits;
    runTimer_.bHaveBest = best.splits.Reached(timer::Split::kEnd);
    if (p.bGhostLoaded) runTimer_.ghost = &ghost_;
    Note("The best run " + platform_.KeptAt(kBestRunFile) + " is proved, total " +
             timer::FormatRunTime(best.splits.Time(timer::Split::kEnd)) +
             (p.bGhostLoaded ? ": its ghost races from here" : ": the time to beat"),
         "", true);
    if (p.bGhost && !p.bGhostLoaded) Note("no ghost: " + p.ghostWhy, "no ghost");
  }
  proving_.reset();
}

void Race::FinishTheBestsProof() {
  if (proving_) Prove(true);
}

void Race::Note(const std::string& line, const std::string& screen, bool bGood) {
  platform_.Say(line, bGood, true);
  if (!bGood) runTimer_.Note(screen);
}

void Race::Frame(float fElapsedTime, const olc::InputSnapshot& input) {
  if (proving_) Prove(false);
  if (bEnded_) return;
  recorder_.Frame(fElapsedTime, input, game_);
  if (runTimer_.Finished()) EndOfTheWay();
}

void Race::EndOfTheWay() {
  bEnded_ = true;
  if (!bKeep_) return;
  // The run is compared with the best once that is proved.
  FinishTheBestsProof();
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
