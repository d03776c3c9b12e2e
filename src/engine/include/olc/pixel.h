// A pixel, a pair of coordinates and the result of an engine call.
#pragma once

#include <cstdint>

namespace olc {

enum rcode { FAIL = 0, OK = 1, NO_FILE = -1 };

// One RGBA pixel. In memory the bytes are r, g, b, a, which is the packed value AABBGGRR on a
// little-endian machine; the picture hands that layout straight to the window.
struct Pixel {
  enum Mode { NORMAL, MASK, ALPHA };

  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  constexpr Pixel() = default;
  constexpr Pixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Pixel FromPacked(uint32_t n) {
    return Pixel(uint8_t(n & 0xFF), uint8_t((n >> 8) & 0xFF), uint8_t((n >> 16) & 0xFF),
                 uint8_t(n >> 24));
  }
  constexpr uint32_t Packed() const {
    return uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r);
  }
  friend constexpr bool operator==(Pixel p, Pixel q) { return p.Packed() == q.Packed(); }
  friend constexpr bool operator!=(Pixel p, Pixel q) { return !(p == q); }
};
static_assert(sizeof(Pixel) == 4, "a pixel is one 32-bit word");

constexpr Pixel BLANK(0, 0, 0, 0);
constexpr Pixel BLACK(0, 0, 0);
constexpr Pixel WHITE(255, 255, 255);

// A rectangle of pixels: x <= px < x + w, y <= py < y + h; empty when w or h is not positive.
struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

template <typename T>
struct v2d_generic {
  T x = 0;
  T y = 0;
  constexpr v2d_generic() = default;
  constexpr v2d_generic(T x_, T y_) : x(x_), y(y_) {}
};
using vi2d = v2d_generic<int32_t>;
using vf2d = v2d_generic<float>;

}  // namespace olc
