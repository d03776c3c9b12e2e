/*
 * Finds what differs between two frames by comparing whole rows first and single pixels only in
 * rows that differ. ChangedPictureArea scales that rectangle from screen pixels to picture pixels,
 * or takes the whole picture when SameTexts found a difference.
 */
#include "changed_area.h"

#include <algorithm>
#include <cstring>

namespace olc {

Rect ChangedScreenArea(const std::vector<Pixel>& now, const std::vector<Pixel>& before,
                       int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return {};
  const size_t count = size_t(width) * size_t(height);
  if (now.size() != count || before.size() != count) return {0, 0, width, height};
  int32_t top = height, bottom = -1, left = width, right = -1;
  for (int32_t y = 0; y < height; ++y) {
    const Pixel* a = now.data() + size_t(y) * size_t(width);
    const Pixel* b = before.data() + size_t(y) * size_t(width);
    if (std::memcmp(a, b, size_t(width) * sizeof(Pixel)) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    // memcmp found a difference in this row, so neither scan needs a bound, as long as Pixel's ==
    // tells apart the same bytes.
    int32_t first = 0;
    while (a[first] == b[first]) ++first;
    int32_t last = width - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (bottom < 0) return {};
  // Both edges are inclusive, hence the + 1: changes at columns 3 and 5 of row 2 give {3, 2, 3,
  // 1}.
  return {left, top, right - left + 1, bottom - top + 1};
}

bool SameTexts(const std::vector<DecalText>& a, const std::vector<DecalText>& b) {
  // The four-iterator form also compares lengths, and the same texts in another order count as
  // different.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const DecalText& p, const DecalText& q) {
                      return p.pos.x == q.pos.x && p.pos.y == q.pos.y && p.text == q.text &&
                             p.colour == q.colour && p.scale.x == q.scale.x &&
                             p.scale.y == q.scale.y;
                    });
}

Rect ChangedPictureArea(const std::vector<Pixel>& screenNow, const std::vector<Pixel>& screenBefore,
                        int32_t screenW, int32_t screenH, bool sameTexts, int32_t pixelW,
                        int32_t pixelH) {
  if (!sameTexts) return {0, 0, screenW * pixelW, screenH * pixelH};
  const Rect a = ChangedScreenArea(screenNow, screenBefore, screenW, screenH);
  // With 4 x 4 pixels, {3, 2, 3, 1} becomes {12, 8, 12, 4}.
  return {a.x * pixelW, a.y * pixelH, a.w * pixelW, a.h * pixelH};
}

}  // namespace olc
