// Two bitmap fonts of our own for the labels painted into the pictures: a 5 x 7 one for tabs,
// buttons and keys, and a 3 x 5 one (some letters 4 wide) for the tiny sign in the cave.
#pragma once

#include <cstdint>
#include <string_view>

#include "canvas.h"

namespace spritegen {

enum class Font { kRegular, kTiny };

// Width in pixels of text drawn at the given scale, one scaled pixel between letters.
int32_t TextWidth(Font font, std::string_view text, int32_t scale = 1);
int32_t TextHeight(Font font, int32_t scale = 1);
// Draws text with its top-left at (x, y); each font pixel becomes scale x scale pixels.
// A character the font lacks stops the generator, so that no label is silently incomplete.
void DrawText(Canvas& c, Font font, int32_t x, int32_t y, std::string_view text, olc::Pixel p,
              int32_t scale = 1);
// The same, centred on the rectangle.
void DrawTextCentred(Canvas& c, Font font, int32_t x, int32_t y, int32_t w, int32_t h,
                     std::string_view text, olc::Pixel p, int32_t scale = 1);

}  // namespace spritegen
