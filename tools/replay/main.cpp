// skarrow-replay SCRIPT: runs the game headless, frame by frame, from a script.
// skarrow-replay --time RECORDING: the recording's splits and total, once it checks.
#include <iostream>
#include <string>

#include "replay/replay.h"
#include "replay/run_time.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--time") {
    return replay::PrintRunTime(argv[2], std::cout, std::cerr);
  }
  if (argc != 2) {
    std::cerr << replay::Usage();
    return replay::kBadScript;
  }
  return replay::RunReplayFile(argv[1], std::cout, std::cerr);
}
