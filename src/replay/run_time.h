// A run's time proved by replaying it: `skarrow-replay --time RUN.replay`, the best run's splits
// and the ghost's check all time a recording so, never by reading a time from the file.
#pragma once

#include <cstddef>
#include <cstdint>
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
// Whether they may be proved or raced: a whole recording of only what the recorder writes, so
// that a proof writes no file. Every proof and every ghost passes here, however its commands
// were read. Else false and the first line that is not so.
bool IsProvable(const std::vector<Command>& commands, std::string* error);

// Replays a provable recording headless with the run timer on; its splits once every expect and
// the trail held.
TimedRun TimeRecording(const std::vector<Command>& commands);
// The proof of a recording's text, as the race and --time call it: read by the playback reader
// (only what the recorder writes), then timed. *proved, when given, gets the commands once they
// have proved (the ghost's), else stays empty.
TimedRun TimeRecordingText(std::string_view text, std::vector<Command>* proved = nullptr);
// The same from a stream or a file.
TimedRun TimeRecordingStream(std::istream& in, std::vector<Command>* proved = nullptr);
TimedRun TimeRecordingFile(const std::string& path, std::vector<Command>* proved = nullptr);

// One line per split, "trapdoor 0:12.345", the end of the way as "total".
std::string FormatSplits(const timer::Splits& splits);
// The same on one line, for the page: "total 1:05.850 (trapdoor 0:46.350, door ..., shaft ...)".
std::string SplitsLine(const timer::Splits& splits);
// --time: the splits on out and status 0, or the first failing line on err and its status.
int PrintRunTime(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace replay
