// skarrow-replay SCRIPT: runs the game headless, frame by frame, from a script.
#include <fstream>
#include <iostream>

#include "replay.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << replay::Usage();
    return replay::kBadScript;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return replay::kBadScript;
  }
  return replay::RunReplayScript(script, std::cout, std::cerr);
}
