// Decal text composed at window resolution: the blocks of window pixels a text lights, and those
// blocks drawn into a picture.
#pragma once

#include <cstdint>

#include "olc/decal_text.h"

namespace olc {

// Draws one text call into a picture of picture_w x picture_h window pixels, each screen pixel
// being pixel_w x pixel_h of them. Touches only the window pixels of lit glyph pixels.
void ComposeText(Pixel* picture, int32_t picture_w, int32_t picture_h, int32_t pixel_w,
                 int32_t pixel_h, const DecalText& text);

}  // namespace olc
