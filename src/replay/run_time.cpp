/*
 * Times a recording by running it again headless with a run timer attached, and turns the splits
 * read from that timer into text. The file, stream and text entry points differ only in how they
 * get the commands; each ends in TimeRecording, which checks the recording's shape before it
 * replays it. A failure at any stage comes back as a status other than kRunOk with its reason in
 * error, and the splits stay at their defaults.
 */
#include "replay/run_time.h"

#include <fstream>
#include <ostream>
#include <string>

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
    // A frame line cancels an earlier check: frames, trail, end passes, while frames, trail,
    // frames, end is refused.
    if (cmd.op == Op::kFrames || cmd.op == Op::kFrameTimes) bTrail = false;
    if (cmd.op == Op::kExpect && cmd.items.front().kind == Item::Kind::kTrail) bTrail = true;
  }
  // Only commands that close with kEnd are held to the trail rule. A recording that closes with
  // kCut passes here and is failed by the replay when it gets to that command.
  if (commands.back().op == Op::kEnd && !bTrail) {
    *error = "line " + std::to_string(commands.back().line) +
             ": the recording checks no trail after its last frame, so its time proves nothing";
    return false;
  }
  return true;
}

TimedRun TimeRecording(const std::vector<Command>& commands) {
  TimedRun timed;
  if (!IsWholeRecording(commands, &timed.error)) {
    timed.status = kExpectFailed;
    return timed;
  }
  timer::RunTimer runTimer;
  runTimer.bShown = false;
  ReplayHooks hooks;
  // Set before the commands run, so a timer line finds a timer already there and leaves it in
  // place; the splits then come from this one.
  hooks.constructed = [&runTimer](SkarrowCave& game) { game.runTimer = &runTimer; };
  hooks.ended = [&timed, &runTimer](const SkarrowCave&) { timed.splits = runTimer.GetSplits(); };
  std::string out;
  std::string err;
  timed.status = RunReplay(commands, out, err, hooks);
  timed.error = err;
  while (!timed.error.empty() && timed.error.back() == '\n') timed.error.pop_back();
  // The ended hook runs after a failed replay too and has filled the splits by now, so they are
  // cleared: a failed run must not show a time.
  if (timed.status != kRunOk) timed.splits = timer::Splits{};
  return timed;
}

TimedRun TimeRecordingStream(std::istream& in) {
  std::vector<Command> commands;
  TimedRun timed;
  if (!ParseScript(in, &commands, &timed.error)) {
    timed.status = kBadScript;
    return timed;
  }
  return TimeRecording(commands);
}

TimedRun TimeRecordingText(std::string_view text) {
  std::vector<Command> commands;
  TimedRun timed;
  if (!ParseScriptText(text, &commands, &timed.error)) {
    timed.status = kBadScript;
    return timed;
  }
  return TimeRecording(commands);
}

TimedRun TimeRecordingFile(const std::string& path) {
  std::ifstream file;
  const char* why = OpenScriptFile(path, &file);
  if (why != nullptr) {
    TimedRun timed;
    timed.status = kBadScript;
    timed.error = "cannot read the recording " + Shown(path, kShownPathBytes) + ": " + why;
    return timed;
  }
  return TimeRecordingStream(file);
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
  for (int32_t i = 0; i < timer::kSplitCount - 1; ++i) {
    line += std::string(i == 0 ? "" : ", ") + timer::SplitName(timer::Split(i)) + " " +
            timer::FormatRunTime(splits.at[size_t(i)]);
  }
  return line + ")";
}

int PrintRunTime(const std::string& path, std::ostream& out, std::ostream& err) {
  const TimedRun timed = TimeRecordingFile(path);
  if (timed.status != kRunOk) {
    err << timed.error << "\n";
    return timed.status;
  }
  out << FormatSplits(timed.splits);
  return kRunOk;
}

}  // namespace replay
