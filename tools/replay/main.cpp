// skarrow-replay SCRIPT: runs the game headless, frame by frame, from a script.
// skarrow-replay --time RECORDING: the recording's splits and total, once it checks.
// skarrow-replay --splits RECORDING [OUT.lss]: the same splits as a LiveSplit run file, on the
// standard output or written whole to OUT.lss.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "replay/category.h"
#include "replay/livesplit.h"
#include "replay/replay.h"
#include "replay/run_time.h"

namespace {

// Written beside its place and put there once whole, so that a failed write leaves no half file.
bool WriteWhole(const std::string& path, const std::string& text, std::string* why) {
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) {
    *why = "cannot write " + temp;
    return false;
  }
  const bool bWritten = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                        std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const bool bClosed = std::fclose(file) == 0;
  if (!bWritten || !bClosed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    *why = "cannot write " + path;
    return false;
  }
  return true;
}

int PrintSplits(const std::string& recording, const std::string& out) {
  std::vector<replay::Command> proved;
  const replay::TimedRun timed = replay::TimeRecordingFile(recording, &proved);
  if (timed.status != replay::kRunOk) {
    std::cerr << timed.error << "\n";
    return timed.status;
  }
  if (!timed.splits.Reached(timer::Split::kEnd)) {
    std::cerr << recording << ": the run does not reach the end of the way, so it has no splits\n";
    return replay::kExpectFailed;
  }
  const std::string lss =
      replay::LiveSplitRun(replay::SplitMilliseconds(timed.splits), replay::RunCategory(proved));
  if (out.empty()) {
    std::cout << lss;
    return replay::kRunOk;
  }
  std::string why;
  if (!WriteWhole(out, lss, &why)) {
    std::cerr << why << "\n";
    return replay::kCannotWrite;
  }
  return replay::kRunOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--time") {
    return replay::PrintRunTime(argv[2], std::cout, std::cerr);
  }
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--splits") {
    return PrintSplits(argv[2], argc == 4 ? argv[3] : "");
  }
  if (argc != 2) {
    std::cerr << replay::Usage();
    return replay::kBadScript;
  }
  return replay::RunReplayFile(argv[1], std::cout, std::cerr);
}
