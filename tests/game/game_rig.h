// The real game on the headless engine, constructed as the program constructs it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/skarrow_cave.h"
#include "olc/headless.h"
#include "world/tiles.h"

struct GameRig {
  SkarrowCave game;
  olc::Headless h{game};

  // The working directory of the tests has no Sprite folder: every picture is empty.
  GameRig() {
    EXPECT_EQ(ConstructGameScreen(game), olc::OK);
    EXPECT_TRUE(h.Create());
  }

  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) h.Step(dt);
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

  // One player step exactly as the frame runs it, without the rest of the frame.
  void PlayerStep(float dt) {
    game.TakeCentreSnapshot();
    const TentativePosition next = game.StepPlayerPhysics(dt);
    game.ChoosePlayerAnimationRow(dt);
    game.CommitPlayerPosition(next);
  }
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
