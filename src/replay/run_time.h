// A run's time proved by replaying it: `skarrow-replay --time RUN.replay`, the best run's splits
// and the ghost's check all time a recording so, never by reading a time from the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay.h"
#include "timer/run_timer.h"

namespace replay {

// What a proof may cost, checked on the whole recording before any frame runs, so that a small
// file that claims millions of frames is refused at once rather than holding a start (or a
// board's worker) for minutes. A run to the end of the way takes about a minute (the committed
// one 65.85 s) and a first run that looks for the way some minutes; a race's recording also holds
// the time before the first step. Two hours of game time hold all of these with room to spare,
// far inside the recorder's own limits (replay.h: 10 000 000 frames, some 11 days, 64 MiB).
constexpr double kMostProvedSeconds = 7200.0;  // s of game time
// The frames are what a proof costs (some 350 000 a second on one core, drawing nothing): the
// window draws 190 to 330 a second by default, so two hours at 500.
constexpr double kMostProvedFrameRate = 500.0;  // frames/s
constexpr int64_t kMostProvedFrames = int64_t(kMostProvedSeconds * kMostProvedFrameRate);
// The recorder writes about 12 bytes a frame (each frame's own time on a frame line); 16 leaves
// room for the input lines and the check at the end.
constexpr size_t kMostProvedFrameBytes = 16;  // bytes/frame
constexpr size_t kMostProvedBytes = size_t(kMostProvedFrames) * kMostProvedFrameBytes;
static_assert(kMostProvedBytes <= kMostRecordingBytes, "a proof takes no more than a recording");

struct TimedRun {
  int status = kRunOk;  // the replay tool's status: only kRunOk proves the splits
  std::string error;    // one line when not kRunOk
  timer::Splits splits;
};

// Whether the commands are a whole recording that checks its trail after its last frame; else
// false and "line N: why".
bool IsWholeRecording(const std::vector<Command>& commands, std::string* error);
// Whether they may be proved or raced: a whole recording of only what the recorder writes (so
// that a proof writes no file), within the frames and the game time above. Every proof and
// every ghost passes here, however its commands were read. Else false and the first line that
// is not so, with why.
bool IsProvable(const std::vector<Command>& commands, std::string* error);

// A proof run beside a game, so that a start never waits on it: the recording read and bounded as
// TimeRecordingText reads it (one refused is done at once), then its frames a slice at a time, on
// a thread of its own (the window) or a few each frame (the page). Not moved once made.
class SteppedProof {
 public:
  explicit SteppedProof(std::string_view text);
  ~SteppedProof();
  SteppedProof(const SteppedProof&) = delete;
  SteppedProof& operator=(const SteppedProof&) = delete;
  // Runs up to nMostFrames more of its frames; false once it is done.
  bool Step(int64_t nMostFrames);
  bool Done() const { return bDone_; }
  const TimedRun& Result() const { return result_; }  // once Done
  // Once it has proved: its commands (the ghost's); else none.
  std::vector<Command> TakeCommands();

 private:
  friend TimedRun TimeRecording(const std::vector<Command>& commands);
  explicit SteppedProof(const std::vector<Command>* commands);
  void Begin();

  std::vector<Command> own_;
  const std::vector<Command>* commands_;
  timer::RunTimer runTimer_;
  std::string out_;
  std::string err_;
  std::unique_ptr<HeadlessReplay> replay_;
  TimedRun result_;
  bool bDone_ = false;
};

// Replays a provable recording headless with the run timer on; its splits once every expect and
// the trail held.
TimedRun TimeRecording(const std::vector<Command>& commands);
// The bounded proof of a recording's text, the one the board, the race and --time call: the
// bytes bounded, the playback reader (only what the recorder writes), the frames and the game
// time bounded, all before any frame runs; then the replay with the timer. *proved, when given,
// gets the commands once they have proved (the ghost's), else stays empty.
TimedRun TimeRecordingText(std::string_view text, std::vector<Command>* proved = nullptr);
// The same from a stream or a file, read up to one byte past the bound.
TimedRun TimeRecordingStream(std::istream& in, std::vector<Command>* proved = nullptr);
TimedRun TimeRecordingFile(const std::string& path, std::vector<Command>* proved = nullptr);

// One line per split, "trapdoor 0:12.345", the end of the way as "total".
std::string FormatSplits(const timer::Splits& splits);
// The same on one line, for the page: "total 1:05.850 (trapdoor 0:46.350, door ..., shaft ...)".
std::string SplitsLine(const timer::Splits& splits);
// --time: the splits on out and status 0, or the first failing line on err and its status.
int PrintRunTime(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace replay
