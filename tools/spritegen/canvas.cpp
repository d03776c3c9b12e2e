/*
 * Stores a picture as a row-major array of pixels and draws shapes, lines, outlines and copies
 * into it with integer arithmetic. The drawing helpers write through Canvas::Set, whose bounds
 * check does the clipping, so a shape may hang over an edge. Rng and Hash supply repeatable noise:
 * Rng depends on the order of calls, Hash only on its arguments. Shade and Mix derive new colours,
 * which the caller then draws with.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace spritegen {

Canvas::Canvas(int32_t width, int32_t height)
    : w(width), h(height), px(size_t(width) * size_t(height), olc::BLANK) {}

olc::Pixel Canvas::Get(int32_t x, int32_t y) const {
  // Blank has zero alpha, so Opaque is false outside the canvas and neighbour tests need no bounds
  // checks.
  if (x < 0 || y < 0 || x >= w || y >= h) return olc::BLANK;
  return px[size_t(y) * size_t(w) + size_t(x)];
}

void Canvas::Set(int32_t x, int32_t y, olc::Pixel p) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  px[size_t(y) * size_t(w) + size_t(x)] = p;
}

uint32_t Rng::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  // Zero would map to itself forever, which is why the constructor replaces a zero seed.
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

int32_t Rng::Range(int32_t lo, int32_t hi) {
  // Needs lo <= hi: with hi = lo - 1 the modulus would be zero.
  return lo + int32_t(Next() % uint32_t(hi - lo + 1));
}

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed ^ (uint32_t(x) * 0x8DA6B343u) ^ (uint32_t(y) * 0xD8163841u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

static uint8_t Clamp8(int32_t v) {
  return uint8_t(std::clamp(v, 0, 255));
}

olc::Pixel Shade(olc::Pixel p, int32_t delta) {
  return olc::Pixel(Clamp8(p.r + delta), Clamp8(p.g + delta), Clamp8(p.b + delta), p.a);
}

olc::Pixel Mix(olc::Pixel p, olc::Pixel q, int32_t num, int32_t den) {
  // Multiplies before dividing to keep the fraction, and truncates toward zero: from 100 to 50 at
  // 1/4 gives 100 - 12 = 88. den must not be zero.
  auto m = [&](int32_t a, int32_t b) { return Clamp8(a + (b - a) * num / den); };
  return olc::Pixel(m(p.r, q.r), m(p.g, q.g), m(p.b, q.b), 255);
}

int32_t Luma(olc::Pixel p) {
  return (299 * p.r + 587 * p.g + 114 * p.b) / 1000;
}

void FillRect(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, olc::Pixel p) {
  for (int32_t j = y; j < y + h; ++j)
    for (int32_t i = x; i < x + w; ++i) c.Set(i, j, p);
}

void DrawRect(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, olc::Pixel p) {
  for (int32_t i = x; i < x + w; ++i) {
    c.Set(i, y, p);
    c.Set(i, y + h - 1, p);
  }
  for (int32_t j = y; j < y + h; ++j) {
    c.Set(x, j, p);
    c.Set(x + w - 1, j, p);
  }
}

void FillBevelRect(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, olc::Pixel p) {
  for (int32_t j = 0; j < h; ++j) {
    const int32_t edge = std::min(j, h - 1 - j);
    // With r = 2 the rows from the top lose 2, 1, then 0 pixels at each end, and the bottom
    // mirrors this.
    const int32_t cut = std::max(0, r - edge);
    for (int32_t i = cut; i < w - cut; ++i) c.Set(x + i, y + j, p);
  }
}

void DrawLine(Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, olc::Pixel p) {
  const int32_t dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int32_t dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int32_t err = dx + dy;
  for (;;) {
    c.Set(x0, y0, p);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use this saved value, so one pass can step in x and y together, making a diagonal
    // move.
    const int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void DrawThickLine(Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width,
                   olc::Pixel p) {
  for (int32_t j = 0; j < width; ++j)
    for (int32_t i = 0; i < width; ++i) DrawLine(c, x0 + i, y0 + j, x1 + i, y1 + j, p);
}

void FillCircle(Canvas& c, int32_t cx, int32_t cy, int32_t r, olc::Pixel p) {
  FillEllipse(c, cx, cy, r, r, p);
}

// For whole numbers this disc test selects the same pixels as FillCircle, so the ring lies exactly
// on that disc's border.
void DrawCircle(Canvas& c, int32_t cx, int32_t cy, int32_t r, olc::Pixel p) {
  // The pixels of the disc that have a 4-neighbour outside it.
  auto in = [&](int32_t i, int32_t j) { return i * i + j * j <= r * r + r; };
  for (int32_t j = -r; j <= r; ++j)
    for (int32_t i = -r; i <= r; ++i)
      if (in(i, j) && (!in(i + 1, j) || !in(i - 1, j) || !in(i, j + 1) || !in(i, j - 1)))
        c.Set(cx + i, cy + j, p);
}

void FillEllipse(Canvas& c, int32_t cx, int32_t cy, int32_t rx, int32_t ry, olc::Pixel p) {
  // (i / rx)² + (j / ry)² <= 1, with half a pixel of slack so small discs look round.
  const int64_t ax = int64_t(2 * rx + 1) * (2 * rx + 1);
  // Doubled radii plus one express r + 1/2 without fractions; a zero radius still leaves the
  // centre pixel.
  const int64_t ay = int64_t(2 * ry + 1) * (2 * ry + 1);
  for (int32_t j = -ry; j <= ry; ++j)
    for (int32_t i = -rx; i <= rx; ++i)
      if (int64_t(4 * i * i) * ay + int64_t(4 * j * j) * ax <= ax * ay) c.Set(cx + i, cy + j, p);
}

void Outline(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, olc::Pixel p) {
  // Edge pixels are gathered before painting; otherwise each opaque one painted would count as
  // solid and the outline would spread.
  std::vector<std::pair<int32_t, int32_t>> edge;
  auto inside = [&](int32_t i, int32_t j) { return i >= x && j >= y && i < x + w && j < y + h; };
  // Neighbours beyond the rectangle don't count, so adjoining frames of a sheet don't outline each
  // other.
  auto solid = [&](int32_t i, int32_t j) { return inside(i, j) && c.Opaque(i, j); };
  for (int32_t j = y; j < y + h; ++j)
    for (int32_t i = x; i < x + w; ++i)
      if (!c.Opaque(i, j) &&
          (solid(i + 1, j) || solid(i - 1, j) || solid(i, j + 1) || solid(i, j - 1)))
        edge.emplace_back(i, j);
  for (auto [i, j] : edge) c.Set(i, j, p);
}

void Blit(Canvas& dst, const Canvas& src, int32_t x, int32_t y) {
  for (int32_t j = 0; j < src.h; ++j)
    for (int32_t i = 0; i < src.w; ++i)
      if (src.Opaque(i, j)) dst.Set(x + i, y + j, src.Get(i, j));
}

Canvas MirrorX(const Canvas& src) {
  Canvas out(src.w, src.h);
  for (int32_t j = 0; j < src.h; ++j)
    for (int32_t i = 0; i < src.w; ++i) out.Set(src.w - 1 - i, j, src.Get(i, j));
  return out;
}

Canvas RotateClockwise(const Canvas& src) {
  // Width and height swap: a 24 x 9 source becomes 9 x 24, and its pixel (0, 0) lands at (8, 0).
  Canvas out(src.h, src.w);
  for (int32_t j = 0; j < src.h; ++j)
    for (int32_t i = 0; i < src.w; ++i) out.Set(src.h - 1 - j, i, src.Get(i, j));
  return out;
}

void CopyBlock(Canvas& dst, int32_t dx, int32_t dy, const Canvas& src, int32_t sx, int32_t sy,
               int32_t w, int32_t h) {
  // Source positions outside src read as blank and so erase dst there.
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) dst.Set(dx + i, dy + j, src.Get(sx + i, sy + j));
}

}  // namespace spritegen
