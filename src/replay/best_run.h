// The best run kept: with the timer on, the run is recorded, and one that reaches the end of the
// way faster than the best kept (both timed by replaying them) replaces best.replay, written
// whole: a temporary file, flushed to the disk, renamed over the old one.
#pragma once

#include <string>
#include <vector>

#include "replay/replay.h"
#include "timer/run_timer.h"

namespace replay {

constexpr const char* kBestRunFile = "best.replay";
constexpr const char* kLastRunFile = "last-run.replay";

// The game's data folder, $XDG_DATA_HOME/skarrow-cave (or ~/.local/share/skarrow-cave), made
// when missing; empty, with one line why, when it cannot be.
std::string DataFolder(std::string* error);

// Whether a run with these proved splits beats the best (none known: any run that ended).
bool Beats(const timer::Splits& run, const timer::Splits& best, bool bHaveBest);

// Writes bytes to path whole: path.tmp, flushed and synced, then renamed over path. False, with
// one line why, and no file at path changed, when any step fails.
bool WriteWhole(const std::string& path, const std::string& bytes, std::string* error);

// After a run: times the finished recording by replaying it, and when it beats the best copies
// it to bestPath whole. *bKept says whether it did; false with one line why on a failure.
bool KeepIfBest(const std::string& recordingPath, const std::string& bestPath,
                const timer::Splits& best, bool bHaveBest, bool* bKept, std::string* error);

}  // namespace replay
