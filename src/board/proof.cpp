#include "board/proof.h"

#include <cmath>
#include <vector>

#include "game/skarrow_cave.h"
#include "puzzles/lamp_coins.h"
#include "replay/replay.h"
#include "replay/run_time.h"
#include "world/tiles.h"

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

// Frames, game time and frame lengths against what a run of this cave can be, before any frame
// runs. Empty, or the first line that passes a bound and why.
std::string OutOfBounds(const std::vector<replay::Command>& commands) {
  float dt = replay::kDefaultDt;
  int64_t frames = 0;
  double seconds = 0.0;
  auto check = [&](int line, float t, int64_t count) -> std::string {
    if (count > 0 && !(t >= kShortestFrame)) {
      return "line " + std::to_string(line) + ": a frame of " + std::to_string(t) +
             " s, shorter than the recorder's shortest (" + std::to_string(kShortestFrame) +
             " s, 1000 frames a second): record with --fps 1000 or less, or --vsync";
    }
    frames += count;
    seconds += double(t) * double(count);
    if (frames > kMostRunFrames) {
      return "line " + std::to_string(line) + ": the run passes " + std::to_string(kMostRunFrames) +
             " frames, more than a run of this cave takes";
    }
    if (seconds > kMostRunSeconds) {
      return "line " + std::to_string(line) + ": the run passes " +
             std::to_string(int64_t(kMostRunSeconds)) +
             " s of game time, more than a run of this cave takes";
    }
    return {};
  };
  for (const replay::Command& cmd : commands) {
    std::string why;
    if (cmd.op == replay::Op::kFrames) {
      why = check(cmd.line, dt, cmd.count);
    } else if (cmd.op == replay::Op::kFrameTimes) {
      for (const float t : cmd.times) {
        why = check(cmd.line, t, 1);
        if (!why.empty()) break;
      }
      dt = cmd.times.back();
    }
    if (!why.empty()) return why;
  }
  return {};
}

int32_t LampsTaken(const SkarrowCave& game) {
  int32_t taken =
      game.GetTile(puzzles::kFirstLamp.cell.x, puzzles::kFirstLamp.cell.y) == kSpentLamp;
  for (const puzzles::Lamp& lamp : puzzles::kOtherLamps) {
    taken += game.GetTile(lamp.cell.x, lamp.cell.y) == kSpentLamp;
  }
  return taken;
}

}  // namespace

int64_t Milliseconds(double seconds) {
  return int64_t(std::llround(seconds * 1000.0));
}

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
  std::vector<replay::Command> commands;
  std::string why;
  if (!replay::ParseScriptText(text, &commands, &why, replay::Reader::kPlayback)) {
    return Refused(Verdict::kRefused, why);
  }
  why = OutOfBounds(commands);
  if (!why.empty()) return Refused(Verdict::kRefused, why);
  if (!replay::IsWholeRecording(commands, &why)) return Refused(Verdict::kRefused, why);

  // The run timer on, as --time runs it; the lamps counted on the frame the end of the way is
  // reached, so that a coin taken after the end does not count.
  timer::RunTimer runTimer;
  runTimer.bShown = false;
  int32_t lampsAtEnd = -1;
  Proof proof;
  replay::ReplayHooks hooks;
  hooks.constructed = [&runTimer, &lampsAtEnd](SkarrowCave& game) {
    game.runTimer = &runTimer;
    game.AddFrameObserver(
        [&runTimer, &lampsAtEnd, &game](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
          if (lampsAtEnd < 0 && runTimer.Finished()) lampsAtEnd = LampsTaken(game);
        });
  };
  hooks.ended = [&proof, &runTimer](const SkarrowCave&) { proof.splits = runTimer.GetSplits(); };
  std::string err;
  const int status = replay::RunReplay(commands, replay::TextOut(), err, hooks);
  if (status != replay::kRunOk) {
    // The replay stops at the first line that fails; that line is the answer.
    return Refused(Verdict::kRefused, err.substr(0, err.find('\n')));
  }
  if (!proof.splits.Reached(timer::Split::kEnd)) {
    return Refused(Verdict::kRefused,
                   "the run does not reach the end of the way (the corridor of row 30)");
  }
  proof.verdict = Verdict::kProved;
  proof.category = lampsAtEnd >= kLampsInCave ? kAllCoinsCategory : kAnyCategory;
  return proof;
}

}  // namespace board
