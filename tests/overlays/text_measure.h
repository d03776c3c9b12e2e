// The screen pixels a text lights, from the blocks the engine itself composes for it: what the
// text-fit tests measure every line with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/screen.h"
#include "olc/pixel_game_engine.h"

namespace text_measure {

struct Measured {
  bool inked = false;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // screen pixels lit, both ends included
};

inline Measured Measure(const std::string& text, olc::vf2d pos, olc::vf2d scale) {
  const olc::DecalText decal{pos, text, olc::BLACK, scale};
  std::vector<olc::Rect> rects;
  olc::AppendTextRects(decal, kPixelScale, kPixelScale, kScreenWidth * kPixelScale,
                       kScreenHeight * kPixelScale, &rects);
  Measured m;
  for (const olc::Rect& r : rects) {
    if (r.w <= 0 || r.h <= 0) continue;
    const int32_t l = r.x / kPixelScale, t = r.y / kPixelScale;
    const int32_t rr = (r.x + r.w - 1) / kPixelScale, b = (r.y + r.h - 1) / kPixelScale;
    if (!m.inked) m = {true, l, t, rr, b};
    m.left = std::min(m.left, l);
    m.top = std::min(m.top, t);
    m.right = std::max(m.right, rr);
    m.bottom = std::max(m.bottom, b);
  }
  return m;
}

}  // namespace text_measure
