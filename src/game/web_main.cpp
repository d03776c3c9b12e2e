// The program in a web page: the game on the browser's canvas. The page has its pictures ready
// (decoded by the browser) before this runs; the frames then come from the browser.
#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "olc/web_canvas.h"

int main() {
  // The browser calls the frames after main has returned: the game lives as long as the page.
  static SkarrowCave game;
  if (ConstructGameScreen(game) != olc::OK) return 0;
  game.SetBackend(olc::MakeWebCanvas());
  return game.Start() == olc::OK ? 0 : 1;
}
