// The screen the game is made for: every picture, page and hit box is laid out on it.
#pragma once

#include <cstdint>

#include "olc/pixel_game_engine.h"

constexpr int32_t kScreenWidth = 256;   // screen pixels
constexpr int32_t kScreenHeight = 240;  // screen pixels
constexpr int32_t kPixelScale = 4;      // window pixels per screen pixel, both axes

// Constructs an engine the way the program does: windowed, no vsync, no cohesion.
inline olc::rcode ConstructGameScreen(olc::PixelGameEngine& engine) {
  return engine.Construct(kScreenWidth, kScreenHeight, kPixelScale, kPixelScale, false, false,
                          false);
}
