// A run's time proved by replaying it: `skarrow-replay --time RUN.replay`, the best run's splits
// and the ghost's check all time a recording so, never by reading a time from the file.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay.h"
#include "timer/run_timer.h"

namespace replay {

struct TimedRun {
  int status = kRunOk;  // the replay tool's status: only kRunOk proves the splits
  std::string error;    // one line when not kRunOk
  timer::Splits splits;
};

// Whether the commands are a whole recording that checks its trail after its last frame; else
// false and "line N: why".
bool IsWholeRecording(const std::vector<Command>& commands, std::string* error);
// Replays a whole recording headless with the run timer on; its splits once every expect and the
// trail held.
TimedRun TimeRecording(const std::vector<Command>& commands);
// The same from a file, a stream or text in memory: parse, check, replay.
TimedRun TimeRecordingFile(const std::string& path);
TimedRun TimeRecordingStream(std::istream& in);
TimedRun TimeRecordingText(std::string_view text);

// One line per split, "trapdoor 0:12.345", the end of the way as "total".
std::string FormatSplits(const timer::Splits& splits);
// The same on one line, for the page: "total 1:05.850 (trapdoor 0:46.350, door ..., shaft ...)".
std::string SplitsLine(const timer::Splits& splits);
// --time: the splits on out and status 0, or the first failing line on err and its status.
int PrintRunTime(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace replay
