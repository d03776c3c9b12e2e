#include "board/proof.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "replay/livesplit.h"
#include "replay/replay.h"

namespace board {

namespace {

// The first command that is not a comment or blank: a recording starts with "recording".
bool StartsAsRecording(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    line.remove_prefix(first);
    constexpr std::string_view kWord = "recording";
    return line.substr(0, kWord.size()) == kWord &&
           (line.size() == kWord.size() || line[kWord.size()] == ' ' ||
            line[kWord.size()] == '\t' || line[kWord.size()] == '\r');
  }
  return false;
}

Proof Refused(Verdict verdict, std::string why) {
  Proof proof;
  proof.verdict = verdict;
  proof.error = std::move(why);
  return proof;
}

// The frames no shorter than the recorder's shortest, before any frame runs (the replay
// library bounds the frames, the game time and the bytes). Empty, or the first line that has one
// and why.
std::string ShorterFrame(const std::vector<replay::Command>& commands) {
  float dt = replay::kDefaultDt;
  for (const replay::Command& cmd : commands) {
    float shortest = kShortestFrame;
    if (cmd.op == replay::Op::kFrames && cmd.count > 0) shortest = dt;
    if (cmd.op == replay::Op::kFrameTimes) {
      for (const float t : cmd.times) shortest = std::min(shortest, t);
      dt = cmd.times.back();
    }
    if (!(shortest >= kShortestFrame)) {
      return "line " + std::to_string(cmd.line) + ": a frame of " + std::to_string(shortest) +
             " s, shorter than the recorder's shortest (" + std::to_string(kShortestFrame) +
             " s, 1000 frames a second): record with --fps 1000 or less, or --vsync";
    }
  }
  return {};
}

}  // namespace

Proof ProveRecording(std::string_view text) {
  if (!StartsAsRecording(text)) {
    return Refused(Verdict::kNotRecording,
                   "not a recording (skarrow-cave --record writes one; its first line is "
                   "'recording')");
  }
  if (text.size() > kMostBodyBytes) {
    return Refused(Verdict::kRefused,
                   "the recording is longer than " + std::to_string(kMostBodyBytes) + " bytes");
  }
  // The frames' lengths first, read as the proof reads them; then the library's bounded proof,
  // which reads again (some milliseconds for the largest recording taken, against its replay).
  std::vector<replay::Command> commands;
  std::string why;
  if (replay::ParseScriptText(text, &commands, &why, replay::Reader::kPlayback)) {
    why = ShorterFrame(commands);
    if (!why.empty()) return Refused(Verdict::kRefused, why);
  }
  std::vector<replay::Command> proved;
  const replay::TimedRun timed = replay::TimeRecordingText(text, &proved);
  if (timed.status != replay::kRunOk) {
    // The proof stops at the first line that fails; that line is the answer.
    return Refused(Verdict::kRefused, timed.error.substr(0, timed.error.find('\n')));
  }
  if (!timed.splits.Reached(timer::Split::kEnd)) {
    return Refused(Verdict::kRefused,
                   "the run does not reach the end of the way (the corridor of row 30)");
  }
  Proof proof;
  proof.verdict = Verdict::kProved;
  proof.splitsMs = replay::SplitMilliseconds(timed.splits);
  proof.category = replay::RunCategory(proved);
  return proof;
}

}  // namespace board
