#include "text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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
  bool Empty() const { return end <= begin; }
};

Span WindowSpan(float lo, float hi, int32_t pixel_size, int32_t limit) {
  Span s{FirstCentreAtOrAfter(lo, pixel_size, limit), FirstCentreAtOrAfter(hi, pixel_size, limit)};
  if (s.end < s.begin) s.end = s.begin;
  return s;
}

// The lit columns of one glyph row as runs of window columns: neighbouring glyph pixels whose
// spans meet exactly make one run, so a run covers each window pixel as often as its glyph
// pixels do.
int RowRuns(uint8_t bits, const Span (&cols)[kGlyphSize], Span (&runs)[kGlyphSize]) {
  int n = 0;
  bool open = false;
  for (int col = 0; col < kGlyphSize; ++col) {
    if ((bits & (0x80u >> col)) == 0) {
      open = false;
      continue;
    }
    if (open && cols[col].begin == runs[n - 1].end) {
      runs[n - 1].end = std::max(runs[n - 1].end, cols[col].end);
    } else {
      runs[n++] = cols[col];
      open = true;
    }
  }
  // Drop the runs that light nothing.
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    if (!runs[i].Empty()) runs[kept++] = runs[i];
  }
  return kept;
}

}  // namespace

void AppendTextRects(const DecalText& text, int32_t pixel_w, int32_t pixel_h, int32_t picture_w,
                     int32_t picture_h, std::vector<Rect>* out) {
  const float kx = text.scale.x;
  const float ky = text.scale.y;
  if (!(kx > 0.0f) || !(ky > 0.0f) || text.colour.a == 0) return;
  if (out == nullptr || pixel_w <= 0 || pixel_h <= 0 || picture_w <= 0 || picture_h <= 0) return;

  // The glyph rows are the same for every character of the line.
  Span rows[kGlyphSize];
  bool anyRow = false;
  for (int r = 0; r < kGlyphSize; ++r) {
    const float y0 = text.pos.y + float(r) * ky;
    rows[r] = WindowSpan(y0, y0 + ky, pixel_h, picture_h);
    anyRow = anyRow || !rows[r].Empty();
  }
  if (!anyRow) return;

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

    // A run that continues a block of the glyph row above, in the window rows just below it,
    // grows that block downwards; the others start blocks of their own.
    size_t open[kGlyphSize];  // the blocks that reach the bottom of the glyph row above
    int openCount = 0;
    for (int r = 0; r < kGlyphSize; ++r) {
      const uint8_t bits = GlyphRow(c, r);
      if (bits == 0 || rows[r].Empty()) {
        openCount = 0;
        continue;
      }
      Span runs[kGlyphSize];
      const int count = RowRuns(bits, cols, runs);
      size_t reaching[kGlyphSize];
      int reachingCount = 0;
      for (int k = 0; k < count; ++k) {
        const int32_t w = runs[k].end - runs[k].begin;
        size_t index = out->size();
        for (int j = 0; j < openCount; ++j) {
          Rect& b = (*out)[open[j]];
          if (b.x == runs[k].begin && b.w == w && b.y + b.h == rows[r].begin) {
            b.h = rows[r].end - b.y;
            index = open[j];
            break;
          }
        }
        if (index == out->size()) {
          out->push_back(Rect{runs[k].begin, rows[r].begin, w, rows[r].end - rows[r].begin});
        }
        reaching[reachingCount++] = index;
      }
      std::copy(reaching, reaching + reachingCount, open);
      openCount = reachingCount;
    }
  }
}

namespace {

bool SameText(const DecalText& a, const DecalText& b) {
  // Compared bit for bit: a NaN place is the same text as itself.
  const auto Same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return Same(a.pos.x, b.pos.x) && Same(a.pos.y, b.pos.y) && Same(a.scale.x, b.scale.x) &&
         Same(a.scale.y, b.scale.y) && a.colour == b.colour && a.text == b.text;
}

}  // namespace

void TextBlockCache::Update(const std::vector<DecalText>& texts, int32_t pixel_w, int32_t pixel_h,
                            int32_t picture_w, int32_t picture_h) {
  const bool sameSize = pixel_w == pixelW_ && pixel_h == pixelH_ && picture_w == pictureW_ &&
                        picture_h == pictureH_;
  pixelW_ = pixel_w;
  pixelH_ = pixel_h;
  pictureW_ = picture_w;
  pictureH_ = picture_h;
  if (entries_.size() < texts.size()) entries_.resize(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    Entry& e = entries_[i];
    if (sameSize && i < count_ && SameText(e.text, texts[i])) continue;
    e.text = texts[i];
    e.blocks.clear();
    AppendTextRects(e.text, pixel_w, pixel_h, picture_w, picture_h, &e.blocks);
  }
  count_ = texts.size();
}

void ComposeText(Pixel* picture, int32_t picture_w, int32_t picture_h, int32_t pixel_w,
                 int32_t pixel_h, const DecalText& text) {
  if (picture == nullptr) return;
  std::vector<Rect> rects;
  AppendTextRects(text, pixel_w, pixel_h, picture_w, picture_h, &rects);
  const Pixel colour = text.colour;
  const bool opaque = colour.a == 255;
  for (const Rect& b : rects) {
    for (int32_t wy = b.y; wy < b.y + b.h; ++wy) {
      Pixel* line = picture + size_t(wy) * size_t(picture_w) + size_t(b.x);
      if (opaque) {
        FillRow(line, size_t(b.w), colour);
      } else {
        for (int32_t k = 0; k < b.w; ++k) line[k] = Blend(colour, line[k]);
      }
    }
  }
}

}  // namespace olc
