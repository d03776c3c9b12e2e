// The window checks' comparison of a screenshot with the pixels expected of it: only red, green
// and blue count (a window has no alpha), and the first few that differ are printed.
#pragma once

#include <cstdint>
#include <cstdio>

#include "olc/pixel_game_engine.h"

struct DifferingPixels {
  static constexpr long kMaxListed = 10;  // differing pixels printed before the count
  long count = 0;

  // Counts the shot's pixel (x, y) when it differs; note follows the expected colour.
  void Check(int32_t x, int32_t y, olc::Pixel expected, olc::Pixel got, const char* note) {
    if (expected.r == got.r && expected.g == got.g && expected.b == got.b) return;
    if (++count <= kMaxListed) {
      std::printf("shot (%d, %d): expected rgb(%d, %d, %d)%s, got rgb(%d, %d, %d)\n", x, y,
                  expected.r, expected.g, expected.b, note, got.r, got.g, got.b);
    }
  }
};
