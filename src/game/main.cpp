// The program: the game in a real window. Exit status 1 only when the window cannot be set up,
// 2 for a bad command line; 0 otherwise.
#include <cstdio>
#include <string>
#include <vector>

#include "game/options.h"
#include "game/skarrow_cave.h"
#include "olc/sdl_window.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::string program = argc > 0 ? argv[0] : "skarrow-cave";
  const ParsedOptions parsed = ParseProgramOptions(args);
  if (!parsed.ok) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(),
                 ProgramUsage(program).c_str());
    return kBadUsageStatus;
  }
  if (parsed.options.bHelp) {
    std::fputs(ProgramUsage(program).c_str(), stdout);
    return 0;
  }

  SkarrowCave game;
  if (ConstructGameScreen(game) != olc::OK) return 0;
  game.SetBackend(olc::MakeSdlWindow());
  return game.Start() == olc::OK ? 0 : 1;
}
