#include "text.h"

#include <algorithm>
#include <cmath>

#include "font.h"
#include "pixel_ops.h"

namespace olc {
namespace {

// A window pixel belongs to a glyph pixel when its centre, in screen coordinates, lies in the
// glyph pixel's rectangle; the comparison below is that rule, in float.
float CentreOf(int32_t window_px, int32_t pixel_size) {
  return (float(window_px) + 0.5f) / float(pixel_size);
}

// The first window pixel in [0, limit] whose centre lies at or after screen coordinate v (limit
// when none does). An estimate in double, then corrected against the exact comparison.
int32_t FirstCentreAtOrAfter(float v, int32_t pixel_size, int32_t limit) {
  if (std::isnan(v)) return limit;
  double estimate = std::ceil(double(v) * double(pixel_size) - 0.5);
  estimate = std::clamp(estimate, 0.0, double(limit));
  int32_t w = int32_t(estimate);
  while (w > 0 && CentreOf(w - 1, pixel_size) >= v) --w;
  while (w < limit && CentreOf(w, pixel_size) < v) ++w;
  return w;
}

struct Span {
  int32_t begin = 0;
  int32_t end = 0;  // exclusive
};

Span WindowSpan(float lo, float hi, int32_t pixel_size, int32_t limit) {
  Span s{FirstCentreAtOrAfter(lo, pixel_size, limit), FirstCentreAtOrAfter(hi, pixel_size, limit)};
  if (s.end < s.begin) s.end = s.begin;
  return s;
}

}  // namespace

void ComposeText(Pixel* picture, int32_t picture_w, int32_t picture_h, int32_t pixel_w,
                 int32_t pixel_h, const DecalText& text) {
  const float kx = text.scale.x;
  const float ky = text.scale.y;
  if (!(kx > 0.0f) || !(ky > 0.0f) || text.colour.a == 0) return;
  if (picture == nullptr || picture_w <= 0 || picture_h <= 0) return;

  // The glyph rows are the same for every character of the line.
  Span rows[kGlyphSize];
  bool anyRow = false;
  for (int r = 0; r < kGlyphSize; ++r) {
    const float y0 = text.pos.y + float(r) * ky;
    rows[r] = WindowSpan(y0, y0 + ky, pixel_h, picture_h);
    anyRow = anyRow || rows[r].end > rows[r].begin;
  }
  if (!anyRow) return;

  const Pixel colour = text.colour;
  const bool opaque = colour.a == 255;
  for (size_t i = 0; i < text.text.size(); ++i) {
    const char c = text.text[i];
    const float charLeft = text.pos.x + float(i * kGlyphSize) * kx;
    if (FirstCentreAtOrAfter(charLeft, pixel_w, picture_w) == picture_w) break;  // off the right
    uint8_t ink = 0;  // the columns lit in any row: only those need their spans
    for (int r = 0; r < kGlyphSize; ++r) ink = uint8_t(ink | GlyphRow(c, r));
    if (ink == 0) continue;
    Span cols[kGlyphSize];
    for (int col = 0; col < kGlyphSize; ++col) {
      if ((ink & (0x80u >> col)) == 0) continue;
      const float x0 = text.pos.x + float(i * kGlyphSize + size_t(col)) * kx;
      cols[col] = WindowSpan(x0, x0 + kx, pixel_w, picture_w);
    }
    for (int r = 0; r < kGlyphSize; ++r) {
      const uint8_t bits = GlyphRow(c, r);
      if (bits == 0) continue;
      for (int col = 0; col < kGlyphSize; ++col) {
        if ((bits & (0x80u >> col)) == 0) continue;
        const Span& cs = cols[col];
        if (cs.end <= cs.begin) continue;
        for (int32_t wy = rows[r].begin; wy < rows[r].end; ++wy) {
          Pixel* line = picture + size_t(wy) * size_t(picture_w);
          if (opaque) {
            std::fill(line + cs.begin, line + cs.end, colour);
          } else {
            for (int32_t wx = cs.begin; wx < cs.end; ++wx) line[wx] = Blend(colour, line[wx]);
          }
        }
      }
    }
  }
}

}  // namespace olc
