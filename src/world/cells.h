// Cell geometry shared by the map, the camera and the drawing.
#pragma once

#include <cstdint>
#include <limits>

constexpr int32_t kCellPixels = 32;    // screen pixels per cell, both axes
constexpr float kCellPixelsF = 32.0f;  // the same, for the float view arithmetic

// Float to cell index: truncation toward zero, so the strip between -1 and 0 is cell 0.
// Values beyond the int32 range saturate instead of being undefined; a NaN reads as 0.
inline int32_t Trunc(float v) {
  constexpr float kLimit = 2147483648.0f;  // 2^31, the first float past INT32_MAX
  if (!(v == v)) return 0;
  if (v >= kLimit) return std::numeric_limits<int32_t>::max();
  if (v <= -kLimit) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
