// The screen the game is made for: every picture, page and hit box is laid out on it.
#pragma once

#include <cstdint>

constexpr int32_t kScreenWidth = 256;   // screen pixels
constexpr int32_t kScreenHeight = 240;  // screen pixels
constexpr int32_t kPixelScale = 4;      // window pixels per screen pixel, both axes
