/*
 * Proves a recording's run time by playing its frames again, so the splits come from a run timer
 * and not from the text. Text, stream and file entry points narrow down to one stepped proof,
 * which bounds the bytes, parses, checks the command list and only then builds the headless
 * replay. Later steps run slices of frames until the replay stops, and the result is complete only
 * then. A refusal at any stage ends as a done proof or a result holding a status and one line of
 * error.
 */
#include "replay/run_time.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

namespace replay {

bool IsWholeRecording(const std::vector<Command>& commands, std::string* error) {
  if (commands.empty() || commands.front().op != Op::kRecording) {
    *error = "line " + std::to_string(commands.empty() ? 1 : commands.front().line) +
             ": not a recording (skarrow-cave --record writes one)";
    return false;
  }
  // The trail must come after the last frame, so that it digests every frame that is timed.
  bool bTrail = false;
  for (const Command& cmd : commands) {
    // More frames undo an earlier trail check: trail, frames, end is refused, while frames, trail,
    // end passes.
    if (cmd.op == Op::kFrames || cmd.op == Op::kFrameTimes) bTrail = false;
    if (cmd.op == Op::kExpect && cmd.items.front().kind == Item::Kind::kTrail) bTrail = true;
  }
  // Only a list closed by its end mark must have the trail. One that stops in kCut passes here and
  // in the next check, which leaves it to the replay to report as cut.
  if (commands.back().op == Op::kEnd && !bTrail) {
    *error = "line " + std::to_string(commands.back().line) +
             ": the recording checks no trail after its last frame, so its time proves nothing";
    return false;
  }
  return true;
}

namespace {

// The commands a tool's reader let through that the recorder never writes (a shot would write a
// file, a set change the state): the first is refused.
bool OnlyWhatTheRecorderWrites(const std::vector<Command>& commands, std::string* error) {
  for (const Command& cmd : commands) {
    if (!RecorderWrites(cmd.op) && cmd.op != Op::kCut) {
      *error = "line " + std::to_string(cmd.line) +
               ": a recording proved holds only what the recorder writes, and this line is none";
      return false;
    }
  }
  return true;
}

constexpr const char* kRefused = ": refused before any frame: the recording ";

// The frames and the game time against what a proof may cost: the line that passes one, if any.
bool WithinTheBounds(const std::vector<Command>& commands, std::string* error) {
  ScriptLength length;
  for (const Command& cmd : commands) {
    // Each command is added in order, since the frame time set by one carries over to later ones.
    // The limit itself still passes: 3,600,000 frames are accepted, one more is refused at the
    // command that adds it.
    length.Add(cmd);
    const char* why = length.Frames() > kMostProvedFrames ? "frames"
                      : length.Seconds() > kMostProvedSeconds ? "s of game time"
                                                              : nullptr;
    if (why == nullptr) continue;
    // Tests the frames first, as the choice of the unit above does, so that number and unit agree
    // when one command passes both limits.
    const int64_t most =
        length.Frames() > kMostProvedFrames ? kMostProvedFrames : int64_t(kMostProvedSeconds);
    *error = "line " + std::to_string(cmd.line) + kRefused + "runs more than " +
             std::to_string(most) + " " + why + ", more than any run of this cave needs";
    return false;
  }
  return true;
}

// The bytes against what a proof may read, before it parses: the line they pass on, if they do.
bool WithinTheBytes(std::string_view text, std::string* error) {
  if (text.size() <= kMostProvedBytes) return true;
  const std::string_view read = text.substr(0, kMostProvedBytes);
  const size_t line = size_t(std::count(read.begin(), read.end(), '\n')) + 1;
  *error = "line " + std::to_string(line) + kRefused + "is longer than " +
           std::to_string(kMostProvedBytes) + " bytes, more than any run of this cave needs";
  return false;
}

TimedRun Refused(int status, std::string error) {
  TimedRun timed;
  timed.status = status;
  timed.error = std::move(error);
  return timed;
}

}  // namespace

bool IsProvable(const std::vector<Command>& commands, std::string* error) {
  // The order matters: the first check rejects an empty list, and the error comes from the first
  // check that fails, which need not be the lowest line number.
  return IsWholeRecording(commands, error) && OnlyWhatTheRecorderWrites(commands, error) &&
         WithinTheBounds(commands, error);
}

SteppedProof::SteppedProof(std::string_view text) : commands_(&own_) {
  std::string why;
  if (!WithinTheBytes(text, &why) || !ParseScriptText(text, &own_, &why, Reader::kPlayback)) {
    // Drops whatever the parser had stored before the bad line. With no replay built, the done
    // flag keeps Step from touching the null pointer.
    own_.clear();
    result_ = Refused(kBadScript, std::move(why));
    bDone_ = true;
    return;
  }
  Begin();
}

// Borrows the caller's commands, which must outlive the proof; TakeCommands never hands these out.
SteppedProof::SteppedProof(const std::vector<Command>* commands) : commands_(commands) {
  Begin();
}

SteppedProof::~SteppedProof() = default;

// A list that is not a whole recording gets kExpectFailed, the other refusals kBadScript. Only the
// accepted branch returns early, leaving the proof open for Step.
void SteppedProof::Begin() {
  if (!IsWholeRecording(*commands_, &result_.error)) {
    result_.status = kExpectFailed;
  } else if (!OnlyWhatTheRecorderWrites(*commands_, &result_.error) ||
             !WithinTheBounds(*commands_, &result_.error)) {
    result_.status = kBadScript;
  } else {
    runTimer_.bShown = false;
    // Unseen: a proof draws nothing, and its state and trail are those of the drawn frames.
    ReplayHooks hooks;
    hooks.runTimer = &runTimer_;
    hooks.bDrawn = false;
    // The replay works on this object's own timer and commands, so the proof must stay at its
    // address. Being declared after them, the replay is also destroyed before them.
    replay_ = std::make_unique<HeadlessReplay>(*commands_, out_, err_, hooks);
    return;
  }
  bDone_ = true;
}

bool SteppedProof::Step(int64_t nMostFrames) {
  if (bDone_) return false;
  if (replay_->Step(nMostFrames)) return true;
  bDone_ = true;
  // Status must be read before the replay is released.
  result_.status = replay_->Status();
  result_.splits = runTimer_.GetSplits();
  replay_.reset();
  result_.error = err_;
  while (!result_.error.empty() && result_.error.back() == '\n') result_.error.pop_back();
  // The timer may hold splits from a run that failed later on; they are emptied so that no
  // unproved time gets out.
  if (result_.status != kRunOk) result_.splits = timer::Splits{};
  return false;
}

std::vector<Command> SteppedProof::TakeCommands() {
  // The replay is already gone once the proof is done, so moving the commands away leaves no
  // reader behind. A second call finds nothing left to take.
  if (!bDone_ || result_.status != kRunOk || commands_ != &own_) return {};
  return std::move(own_);
}

TimedRun TimeRecording(const std::vector<Command>& commands) {
  SteppedProof proof(&commands);
  while (proof.Step(std::numeric_limits<int64_t>::max())) {
  }
  return proof.Result();
}

TimedRun TimeRecordingText(std::string_view text, std::vector<Command>* proved) {
  SteppedProof proof(text);
  while (proof.Step(std::numeric_limits<int64_t>::max())) {
  }
  // Assigned on failure too, which empties whatever the caller's vector held.
  if (proved != nullptr) *proved = proof.TakeCommands();
  return proof.Result();
}

TimedRun TimeRecordingStream(std::istream& in, std::vector<Command>* proved) {
  // One byte past the bound tells a recording too long without reading the rest of it.
  std::string text;
  std::streambuf* bytes = in.rdbuf();
  char chunk[1 << 16];
  // Text of exactly the bound is read on once more, to tell it from a longer one. It can overshoot
  // by up to one chunk of 65,536 bytes, and the byte check then refuses it.
  while (bytes != nullptr && text.size() <= kMostProvedBytes) {
    const std::streamsize n = bytes->sgetn(chunk, sizeof chunk);
    if (n <= 0) break;
    text.append(chunk, size_t(n));
  }
  return TimeRecordingText(text, proved);
}

TimedRun TimeRecordingFile(const std::string& path, std::vector<Command>* proved) {
  std::ifstream file;
  const char* why = OpenScriptFile(path, &file);
  if (why != nullptr) {
    // This path never reaches the assignment in TimeRecordingText, so the vector is emptied here.
    if (proved != nullptr) proved->clear();
    return Refused(kBadScript,
                   "cannot read the recording " + Shown(path, kShownPathBytes) + ": " + why);
  }
  return TimeRecordingStream(file, proved);
}

std::string FormatSplits(const timer::Splits& splits) {
  std::string lines;
  for (int32_t i = 0; i < timer::kSplitCount; ++i) {
    lines += std::string(timer::SplitName(timer::Split(i))) + " " +
             timer::FormatRunTime(splits.at[size_t(i)]) + "\n";
  }
  return lines;
}

std::string SplitsLine(const timer::Splits& splits) {
  std::string line = "total " + timer::FormatRunTime(splits.Time(timer::Split::kEnd)) + " (";
  // Stops one short because the last split, the end of the way, already leads the line as the
  // total.
  for (int32_t i = 0; i < timer::kSplitCount - 1; ++i) {
    line += std::string(i == 0 ? "" : ", ") + timer::SplitName(timer::Split(i)) + " " +
            timer::FormatRunTime(splits.at[size_t(i)]);
  }
  return line + ")";
}

int PrintRunTime(const std::string& path, std::ostream& out, std::ostream& err) {
  const TimedRun timed = TimeRecordingFile(path);
  if (timed.status != kRunOk) {
    // Trailing newlines were trimmed from the error, so exactly one is added here; nothing goes to
    // out on failure.
    err << timed.error << "\n";
    return timed.status;
  }
  out << FormatSplits(timed.splits);
  return kRunOk;
}

}  // namespace replay
