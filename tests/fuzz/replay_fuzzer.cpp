// libFuzzer target for the replay tool's script reader: any bytes are parsed as a script; one that
// parses runs on the real game, cut to a few hundred short frames so that each input stays quick.
// A refused script must say why in one printable line that names its line. Besides the
// sanitizers' reports, a run that ends with a float field or timer infinite or NaN aborts.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/state_fields.h"
#include "replay/replay.h"

namespace {

constexpr int64_t kMostFramesPerInput = 300;
constexpr float kLongestFuzzFrame = 0.25f;  // s: some fifty collision steps at most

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

// Fewer and shorter frames, and no files written.
std::vector<replay::Command> Bounded(const std::vector<replay::Command>& commands) {
  std::vector<replay::Command> out;
  int64_t frames = 0;
  for (replay::Command cmd : commands) {
    switch (cmd.op) {
      case replay::Op::kShot:  // the commands that write files
      case replay::Op::kScreen:
      case replay::Op::kSound:
        continue;
      case replay::Op::kDt:
        if (cmd.seconds > kLongestFuzzFrame) cmd.seconds = kLongestFuzzFrame;
        break;
      case replay::Op::kFrames:
        if (cmd.count > kMostFramesPerInput - frames) cmd.count = kMostFramesPerInput - frames;
        frames += cmd.count;
        break;
      case replay::Op::kFrameTimes:
        if (int64_t(cmd.times.size()) > kMostFramesPerInput - frames) {
          cmd.times.resize(size_t(kMostFramesPerInput - frames));
        }
        for (float& t : cmd.times) t = t > kLongestFuzzFrame ? kLongestFuzzFrame : t;
        frames += int64_t(cmd.times.size());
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
