// The one rig of the game's tests: the real game on the headless twin, constructed as the program
// constructs it, run by whole real frames, with helpers to build a scene by writing fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "olc/headless.h"
#include "world/tiles.h"

struct GameRig {
  SkarrowCave game;
  ProgramSide side;  // handed to the game as the program hands its own
  olc::Headless h{game};

  // Whether the pictures load depends on the test's working directory (./Sprite).
  GameRig() {
    game.program = &side;
    EXPECT_EQ(ConstructGameScreen(game), olc::OK);
    EXPECT_TRUE(h.Create());
  }

  // One real frame: input latched, every phase in the frame's own order.
  void Frame(float dt = 0.0f) { h.Step(dt); }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) h.Step(dt);
  }

  // The key is down in exactly one frame.
  void Tap(olc::Key k, float dt = 0.0f) {
    h.KeyDown(k);
    h.Step(dt);
    h.KeyUp(k);
  }

  // The left button goes down at (x, y) for exactly one frame.
  void Click(int32_t x, int32_t y, float dt = 0.0f) {
    h.MouseMove(x, y);
    h.MouseDown(0);
    h.Step(dt);
    h.MouseUp(0);
  }

  // Holds the keys in the engine's key state without running game logic over the state record
  // afterwards: a frame of dt 0 latches them, then the player's fields are put back.
  void HoldOnly(const std::vector<olc::Key>& keys) {
    for (const olc::Key k : keys) h.KeyDown(k);
    const Player saved = Snapshot();
    h.Step(0.0f);
    Restore(saved);
  }

  struct Player {
    float x, y, vx, vy;
    bool ground;
    int32_t col, row;
  };
  Player Snapshot() const {
    return {game.fPlayerPosX,     game.fPlayerPosY, game.fPlayerVelX, game.fPlayerVelY,
            game.bPlayerOnGround, game.nPlayerCol,  game.nPlayerRow};
  }
  void Restore(const Player& p) {
    game.fPlayerPosX = p.x;
    game.fPlayerPosY = p.y;
    game.fPlayerVelX = p.vx;
    game.fPlayerVelY = p.vy;
    game.bPlayerOnGround = p.ground;
    game.nPlayerCol = p.col;
    game.nPlayerRow = p.row;
  }
  void Place(float x, float y, float vx, float vy, bool ground) {
    Restore({x, y, vx, vy, ground, game.nPlayerCol, game.nPlayerRow});
  }
  // Puts the player's top-left corner at (x, y), at rest.
  void Place(float x, float y) {
    game.fPlayerPosX = x;
    game.fPlayerPosY = y;
    game.fPlayerVelX = 0.0f;
    game.fPlayerVelY = 0.0f;
  }

  // Opens the cells of a rectangle so that the collision leaves a player placed there alone.
  void Carve(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t y = y0; y <= y1; ++y) {
      for (int32_t x = x0; x <= x1; ++x) game.SetTile(x, y, kEmpty);
    }
  }

  // The game's screen as a phase draws on it, when a test runs one phase alone.
  Canvas Screen() { return Canvas(&game, game.GetPictures(), game.language); }

  olc::Pixel ScreenAt(int32_t x, int32_t y) const { return h.Screen().GetPixel(x, y); }
  const std::vector<olc::DecalText>& Texts() const { return h.Texts(); }
};

// Bit patterns make float mismatches readable and exact.
inline std::string Bits(float v) {
  char buf[64];
  uint32_t u = 0;
  static_assert(sizeof u == sizeof v, "float is 32 bits");
  std::memcpy(&u, &v, sizeof u);
  std::snprintf(buf, sizeof buf, "%.9g (0x%08x)", static_cast<double>(v), u);
  return buf;
}
