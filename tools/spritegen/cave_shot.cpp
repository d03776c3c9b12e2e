// skarrow-caveshot OUT.png: the whole cave in one picture, drawn by the game itself. A screen as
// large as the map (30 x 34 cells of 32 pixels) makes the camera show every cell at once. Run it
// where ./Sprite is.
#include <cstdio>

#include "game/skarrow_cave.h"
#include "olc/headless.h"
#include "world/level.h"

namespace {
constexpr int32_t kCellPixels = 32;
constexpr float kFrameTime = 1.0f / 60.0f;  // seconds
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skarrow-caveshot OUT.png\n");
    return 2;
  }
  SkarrowCave game;
  if (game.Construct(kLevelWidth * kCellPixels, kLevelHeight * kCellPixels, 1, 1) != olc::OK)
    return 1;
  olc::Headless headless(game);
  headless.Create();
  headless.Step(kFrameTime);
  return headless.WriteScreenPng(argv[1]) == olc::OK ? 0 : 1;
}
