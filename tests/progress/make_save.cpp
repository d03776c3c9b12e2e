// make_save SCRIPT: runs a replay script headless and prints the save of the state it ends in,
// for the window's tests to start the game from.
#include <fstream>
#include <iostream>
#include <vector>

#include "game/skarrow_cave.h"
#include "progress/save_format.h"
#include "replay/replay.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_save SCRIPT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<replay::Command> commands;
  std::string error;
  if (!in || !replay::ParseScript(in, &commands, &error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 2;
  }
  replay::ReplayHooks hooks;
  std::string save;
  hooks.ended = [&](const SkarrowCave& game) { save = SaveText(game.State()); };
  const int status = replay::RunReplay(commands, std::cout, std::cerr, hooks);
  std::cout << save;
  return status;
}
