// libFuzzer target for the replay tool's script reader: any bytes are parsed as a script, by the
// tool and as a recording played back; one that parses runs on the real game, cut to a few
// hundred frames so that each input stays quick: short ones, and a few of any length (stalls of
// hours among them). Its shots, screens and sounds are written into a temporary folder, the
// sound only while the frames add up to little game time. A refused script must say why in one
// printable line that names its line. Besides the sanitizers' reports, a run that ends with a
// float field or timer infinite or NaN aborts, and so does a failed write into the folder.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/skarrow_cave.h"
#include "game/state_fields.h"
#include "replay/replay.h"

namespace {

constexpr int64_t kMostFramesPerInput = 300;
constexpr float kLongestFuzzFrame = 0.25f;  // s: some fifty collision steps at most
constexpr int64_t kMostLongFrames = 3;  // per input, of any length: each up to 2^20 steps
constexpr double kMostSoundSeconds = 120.0;  // s of game time for a sound still to be written

[[noreturn]] void Fail(const std::string& what, const std::string& detail) {
  std::fprintf(stderr, "replay_fuzzer: %s: %s\n", what.c_str(), replay::Shown(detail, 400).c_str());
  std::abort();
}

void CheckRefusal(const std::string& error) {
  if (error.rfind("line ", 0) != 0) Fail("a refusal names no line", error);
  if (error.size() > 300) Fail("a refusal echoes too much", error);
  for (const char c : error) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) Fail("a refusal holds a byte that is not printable", error);
  }
}

// The folder the inputs' files go to, made once and removed at the exit (kept past the static
// strings' destruction).
const std::string& Folder() {
  static const std::string& folder = *new std::string([] {
    char name[] = "/tmp/replay_fuzzer.XXXXXX";
    const char* made = ::mkdtemp(name);
    if (made == nullptr) Fail("no temporary folder", name);
    std::atexit([] {
      for (const char* file : {"/shot.png", "/screen.png", "/sound.wav"}) {
        ::unlink((Folder() + file).c_str());
      }
      ::rmdir(Folder().c_str());
    });
    return std::string(made);
  }());
  return folder;
}

// Fewer frames, a few long ones, and files written only into the folder.
std::vector<replay::Command> Bounded(const std::vector<replay::Command>& commands) {
  std::vector<replay::Command> out;
  int64_t frames = 0;
  int64_t longFrames = 0;
  double seconds = 0.0;  // of game time, as played
  float dt = replay::kDefaultDt;
  // A frame's time, kept long while long frames are left.
  auto bound = [&](float t) {
    if (t > kLongestFuzzFrame) {
      if (longFrames >= kMostLongFrames) return kLongestFuzzFrame;
      ++longFrames;
    }
    return t;
  };
  for (replay::Command cmd : commands) {
    switch (cmd.op) {
      case replay::Op::kShot:
        cmd.text = Folder() + "/shot.png";
        break;
      case replay::Op::kScreen:
        cmd.text = Folder() + "/screen.png";
        break;
      case replay::Op::kSound:
        if (seconds > kMostSoundSeconds) continue;
        cmd.text = Folder() + "/sound.wav";
        break;
      case replay::Op::kDt:
        dt = cmd.seconds;
        break;
      case replay::Op::kFrames:
        if (cmd.count > kMostFramesPerInput - frames) cmd.count = kMostFramesPerInput - frames;
        frames += cmd.count;
        // The frames of a long dt: its first few long, then a frames line of short ones.
        if (dt > kLongestFuzzFrame && cmd.count > 0) {
          replay::Command each = cmd;
          each.op = replay::Op::kFrameTimes;
          each.times.clear();
          for (int64_t i = 0; i < cmd.count; ++i) each.times.push_back(bound(dt));
          for (const float t : each.times) seconds += double(PlayedFrameTime(t));
          out.push_back(each);
          continue;
        }
        seconds += double(PlayedFrameTime(dt)) * double(cmd.count);
        break;
      case replay::Op::kFrameTimes:
        if (int64_t(cmd.times.size()) > kMostFramesPerInput - frames) {
          cmd.times.resize(size_t(kMostFramesPerInput - frames));
        }
        for (float& t : cmd.times) {
          t = bound(t);
          seconds += double(PlayedFrameTime(t));
        }
        frames += int64_t(cmd.times.size());
        if (cmd.times.empty()) continue;
        dt = cmd.times.back();
        break;
      default:
        break;
    }
    out.push_back(cmd);
  }
  // Reads every float field and timer back at the end.
  replay::Command print;
  print.op = replay::Op::kPrint;
  replay::Item state;
  state.kind = replay::Item::Kind::kState;
  print.items.push_back(state);
  out.push_back(print);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<replay::Command> commands;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    // As --play and the page read it: only a recording the recorder could write.
    std::istringstream played(text);
    if (!replay::ParseScript(played, &commands, &error, replay::Reader::kPlayback)) {
      CheckRefusal(error);
    }
  }
  if (!replay::ParseScript(in, &commands, &error)) {
    CheckRefusal(error);
    return 0;
  }
  std::ostringstream out, err;
  const int status = replay::RunReplay(Bounded(commands), out, err);
  if (status != replay::kRunOk && status != replay::kExpectFailed) {
    Fail("status " + std::to_string(status), err.str());
  }
  if (status == replay::kRunOk) {
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      if (line.find("=nan") != std::string::npos || line.find("=-nan") != std::string::npos ||
          line.find("=inf") != std::string::npos || line.find("=-inf") != std::string::npos) {
        Fail("a field is not finite", line);
      }
    }
  }
  return 0;
}
