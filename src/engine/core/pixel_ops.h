// Pixel arithmetic shared by the screen drawing and the text composition.
#pragma once

#include <cstdint>

#include "olc/pixel_game_engine.h"

namespace olc {

// src over dst with src's alpha; alpha 255 gives src, alpha 0 leaves dst as it was.
inline Pixel Blend(Pixel src, Pixel dst) {
  const uint32_t a = src.a;
  const uint32_t ia = 255u - a;
  return Pixel(uint8_t((src.r * a + dst.r * ia + 127u) / 255u),
               uint8_t((src.g * a + dst.g * ia + 127u) / 255u),
               uint8_t((src.b * a + dst.b * ia + 127u) / 255u),
               uint8_t((255u * a + dst.a * ia + 127u) / 255u));
}

}  // namespace olc
