// The engine's 8 x 8 text font.
#pragma once

#include <cstdint>

namespace olc {

constexpr int kGlyphSize = 8;  // glyph pixels per side

// Row `row` (0 at the top) of the glyph of c: bit (7 - col) is lit for column col. Zero for
// characters outside printable ASCII.
uint8_t GlyphRow(char c, int row);

}  // namespace olc
