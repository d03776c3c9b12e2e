// A picture under construction and the small drawing helpers every image is made of. Integer
// arithmetic only, so that every build draws the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "olc/pixel_game_engine.h"

namespace spritegen {

struct Canvas {
  Canvas(int32_t width, int32_t height);

  olc::Pixel Get(int32_t x, int32_t y) const;    // transparent outside
  void Set(int32_t x, int32_t y, olc::Pixel p);  // ignored outside
  bool Opaque(int32_t x, int32_t y) const { return Get(x, y).a == 255; }

  int32_t w;
  int32_t h;
  std::vector<olc::Pixel> px;
};

// Deterministic generator for the noise: the same seed gives the same sequence everywhere.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  int32_t Range(int32_t lo, int32_t hi);  // lo to hi, both included

 private:
  uint32_t state_;
};

// A well-mixed value for a lattice point, for noise that must wrap around a tile.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed);

olc::Pixel Shade(olc::Pixel p, int32_t delta);  // adds delta to r, g, b, clamped
olc::Pixel Mix(olc::Pixel p, olc::Pixel q, int32_t num, int32_t den);  // p + (q - p) * num / den
int32_t Luma(olc::Pixel p);                                            // 0 to 255, integer weights

void FillRect(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, olc::Pixel p);
void DrawRect(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, olc::Pixel p);  // border
// A rectangle whose corners are cut by r pixels along the diagonal.
void FillBevelRect(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, olc::Pixel p);
void DrawLine(Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, olc::Pixel p);
// A line drawn with a square pen of the given width, its top-left on the line.
void DrawThickLine(Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width,
                   olc::Pixel p);
// Discs and rings centred on (cx, cy); the diameter is 2r + 1.
void FillCircle(Canvas& c, int32_t cx, int32_t cy, int32_t r, olc::Pixel p);
void DrawCircle(Canvas& c, int32_t cx, int32_t cy, int32_t r, olc::Pixel p);
void FillEllipse(Canvas& c, int32_t cx, int32_t cy, int32_t rx, int32_t ry, olc::Pixel p);
// Paints every transparent pixel of the rectangle that touches an opaque one (4-neighbours).
void Outline(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, olc::Pixel p);
// Copies the opaque pixels of src with its top-left at (x, y).
void Blit(Canvas& dst, const Canvas& src, int32_t x, int32_t y);
Canvas MirrorX(const Canvas& src);
// Turned a quarter clockwise: the top row becomes the right column.
Canvas RotateClockwise(const Canvas& src);
// Copies a w x h block of src from (sx, sy), whatever its alpha.
void CopyBlock(Canvas& dst, int32_t dx, int32_t dy, const Canvas& src, int32_t sx, int32_t sy,
               int32_t w, int32_t h);

}  // namespace spritegen
