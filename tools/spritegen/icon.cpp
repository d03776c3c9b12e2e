// The program's icon: a lamp coin, the gold coin with the lamp's flame struck into it. Two
// designs drawn pixel by pixel, 16 and 32 pixels wide; the larger sizes are whole multiples of
// them, so that every size stays as crisp as the game's own pictures.
#include "icon.h"

#include "palette.h"

namespace spritegen {
namespace {

using olc::Pixel;

// Inside the disc of the whole icon less `inset` pixels on every side, centred between pixels
// so that even sizes stay symmetric.
bool InDisc(int32_t size, int32_t inset, int32_t x, int32_t y) {
  const int32_t dx = 2 * x + 1 - size, dy = 2 * y + 1 - size, r = size - 2 * inset;
  return dx * dx + dy * dy <= r * r;
}

void Disc(Canvas& c, int32_t inset, Pixel p) {
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x)
      if (InDisc(c.w, inset, x, y)) c.Set(x, y, p);
}

// The rim catches the light on its upper left: the ring between two insets, on that side.
void LitArc(Canvas& c, int32_t outer, int32_t inner, Pixel p) {
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x)
      if (InDisc(c.w, outer, x, y) && !InDisc(c.w, inner, x, y) && x + y < c.w - 2) c.Set(x, y, p);
}

// A flame of rows listed from its tip down, each row's first column and width.
struct FlameRow {
  int32_t x, w;
};

void Flame(Canvas& c, int32_t top, const FlameRow* rows, int32_t n, Pixel edge, Pixel body,
           Pixel core) {
  for (int32_t i = 0; i < n; ++i) FillRect(c, rows[i].x, top + i, rows[i].w, 1, edge);
  for (int32_t i = 1; i + 1 < n; ++i)
    if (rows[i].w > 2) FillRect(c, rows[i].x + 1, top + i, rows[i].w - 2, 1, body);
  for (int32_t i = n / 2; i + 2 < n; ++i)
    if (rows[i].w > 4) FillRect(c, rows[i].x + 2, top + i, rows[i].w - 4, 1, core);
}

Canvas Design16() {
  Canvas c(16, 16);
  Disc(c, 0, pal::kOutline);
  Disc(c, 1, pal::kGoldDark);
  Disc(c, 2, pal::kGold);
  LitArc(c, 1, 2, pal::kGoldLight);
  constexpr FlameRow kRows[] = {{8, 1}, {7, 2}, {6, 4}, {6, 4}, {5, 6}, {5, 6}, {6, 4}, {7, 2}};
  Flame(c, 3, kRows, int32_t(std::size(kRows)), pal::kGoldDark, pal::kFlameOuter, pal::kFlameMid);
  return c;
}

Canvas Design32() {
  Canvas c(32, 32);
  Disc(c, 0, pal::kOutline);
  Disc(c, 1, pal::kGoldDark);
  Disc(c, 3, pal::kGold);
  LitArc(c, 1, 3, pal::kGoldLight);
  Disc(c, 5, pal::kGoldDark);  // the struck ring round the face
  Disc(c, 6, pal::kGold);
  constexpr FlameRow kRows[] = {{17, 1}, {16, 2}, {15, 3},  {15, 3},  {14, 4},  {13, 6}, {13, 6},
                                {12, 8}, {12, 8}, {11, 10}, {11, 10}, {11, 10}, {12, 8}, {13, 6}};
  Flame(c, 8, kRows, int32_t(std::size(kRows)), pal::kGoldDark, pal::kFlameOuter, pal::kFlameMid);
  c.Set(10, 10, pal::kGoldLight);  // a glint on the face
  c.Set(11, 9, pal::kGoldLight);
  return c;
}

Canvas Scaled(const Canvas& src, int32_t factor) {
  Canvas out(src.w * factor, src.h * factor);
  for (int32_t y = 0; y < out.h; ++y)
    for (int32_t x = 0; x < out.w; ++x) out.Set(x, y, src.Get(x / factor, y / factor));
  return out;
}

}  // namespace

const std::vector<int32_t>& IconSizes() {
  static const std::vector<int32_t> sizes = {16, 32, 48, 64, 128, 256};
  return sizes;
}

Canvas DrawIcon(int32_t size) {
  if (size % 32 == 0) return Scaled(Design32(), size / 32);
  if (size % 16 == 0) return Scaled(Design16(), size / 16);
  return Canvas(0, 0);
}

}  // namespace spritegen
