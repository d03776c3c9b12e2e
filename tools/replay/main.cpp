// skarrow-replay SCRIPT: runs the game headless, frame by frame, from a script.
#include <iostream>

#include "replay/replay.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << replay::Usage();
    return replay::kBadScript;
  }
  return replay::RunReplayFile(argv[1], std::cout, std::cerr);
}
