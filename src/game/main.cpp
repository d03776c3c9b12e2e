// The program: the game in a real window. Exit status 1 only when the window cannot be set up; 0
// otherwise.
#include "game/skarrow_cave.h"
#include "olc/sdl_window.h"

int main() {
  SkarrowCave game;
  if (game.Construct(256, 240, 4, 4, false, false, false) != olc::OK) return 0;
  game.SetBackend(olc::MakeSdlWindow());
  return game.Start() == olc::OK ? 0 : 1;
}
