// Rectangles of the cave where the player can act. Every bound says whether it counts, because
// neighbouring zones were tuned one by one and differ at their borders.
#pragma once

enum class End { kIncluded, kExcluded };

// One coordinate's range, in cells.
struct Span {
  float fLow;
  End low;
  float fHigh;
  End high;
};

constexpr Span Closed(float fLow, float fHigh) {
  return {fLow, End::kIncluded, fHigh, End::kIncluded};
}

constexpr bool Contains(const Span& s, float v) {
  const bool bAboveLow = s.low == End::kIncluded ? v >= s.fLow : v > s.fLow;
  const bool bBelowHigh = s.high == End::kIncluded ? v <= s.fHigh : v < s.fHigh;
  return bAboveLow && bBelowHigh;
}

struct Zone {
  Span x;
  Span y;
};

constexpr bool Contains(const Zone& z, float x, float y) {
  return Contains(z.x, x) && Contains(z.y, y);
}
