// The race against the clock, for both entries: the timer on the game, the best run kept
// (best.replay) proved by replaying it, its ghost; the run recorded from its start to the end of
// the way, proved there by replaying it and kept as the best when faster.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/skarrow_cave.h"
#include "program/platform.h"
#include "replay/ghost.h"
#include "replay/recording.h"
#include "timer/run_timer.h"

constexpr const char* kBestRunFile = "best.replay";
constexpr const char* kLastRunFile = "last-run.replay";
// The name the page offers the best run under (F8).
constexpr const char* kBestDownloadName = "skarrow-cave-best.replay";

// Whether a run with these proved splits beats the best (none known: any run that ended).
bool Beats(const timer::Splits& run, const timer::Splits& best, bool bHaveBest);

// The best kept, offered to the player as a file (the page's F8); one line, saying how to race
// for one, when there is none.
void OfferBestRun(Platform& platform, const std::string& sHowToRace);

// The best run's proof runs beside the game: on the page, this many of its frames after each of
// the game's (some 1.5 ms of a desktop's, the proof drawing nothing; the committed run of 4299
// frames is proved over the game's first 9).
constexpr int64_t kProofFramesPerFrame = 500;  // frames
// In the window, on a thread of its own, this many between two looks at whether the race has
// ended (a close then waits no longer than these take).
constexpr int64_t kProofFramesPerSlice = 1000;  // frames

class Race {
 public:
  // Puts the timer on the game and starts the proof of the best kept, beside the game, so that
  // the start never waits on it; once it is proved the best time counts, with bGhost its ghost
  // races too, and a line says so. Each thing the player should know (no data folder, a best
  // run that does not check) is one line, and the race goes on without it. bKeep false (a
  // recording played) keeps no best.
  Race(Platform& platform, SkarrowCave& game, bool bGhost, bool bKeep);
  ~Race();
  Race(const Race&) = delete;
  Race& operator=(const Race&) = delete;
  // After every frame: the best's proof taken a step further, the run recorded; at the end of the
  // way, proved and kept when faster.
  void Frame(float fElapsedTime, const olc::InputSnapshot& input);
  // Waits for the best's proof to end and takes its outcome (the end of the way needs it).
  void FinishTheBestsProof();
  // A finished run that did not replay as played, or a faster one that could not be kept.
  bool Failed() const { return bFailed_; }
 private:
  struct Proving;
  // The whole line said; the short one on the timer's corner.
  void Note(const std::string& line, const std::string& screen, bool bGood = false);
  // The best's proof a step further (all of it for bWhole), and its outcome once it has ended.
  void Prove(bool bWhole);
  void EndOfTheWay();
  // The best as it stands just before the run would replace it (another game, another tab, may
  // have kept one meanwhile): false when it may not be replaced at all.
  bool BestNow(timer::Splits* best, bool* bHaveBest);

  Platform& platform_;
  SkarrowCave& game_;
  timer::RunTimer runTimer_;
  replay::GhostRun ghost_;
  std::string bestText_;  // the best as the start read it
  std::string text_;
  RunRecorder recorder_{text_};
  bool bKeep_;
  bool bEnded_ = false;
  bool bFailed_ = false;
  std::unique_ptr<Proving> proving_;  // while the best is being proved
};
