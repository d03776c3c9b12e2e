// The lantern that holds a coin: the lit frames and the one left cold once its coin is taken.
#include <algorithm>
#include <iterator>

#include "images.h"
#include "palette.h"

namespace spritegen {
namespace {

using layout::kCell;
using olc::Pixel;

// The lantern that holds a coin; lit frames differ in flame and glow.
constexpr int32_t kFlameHeight[8] = {7, 8, 9, 8, 7, 6, 7, 8};
constexpr int32_t kFlameLean[8] = {0, 1, 0, -1, 0, 1, -1, 0};
constexpr int32_t kGlowRadius[8] = {13, 14, 15, 14, 13, 12, 13, 14};
constexpr Pixel kColdGlass(74, 80, 90);
constexpr Pixel kSoot(36, 34, 34);
constexpr Pixel kGlint(120, 128, 140);
constexpr Pixel kSmoke(168, 168, 174);
constexpr Pixel kSmokeThin(104, 106, 114);
// The smoke rising from the wick inside the glass: a thread that sways once and thins out as it
// climbs, each row one pixel (two near the wick) so that it reads as one stroke.
struct WispRow {
  int32_t y, x, width;
};
constexpr WispRow kWisp[] = {{20, 15, 2}, {19, 15, 2}, {18, 16, 1}, {17, 16, 1}, {16, 17, 1},
                             {15, 17, 1}, {14, 17, 1}, {13, 16, 1}, {12, 16, 1}, {11, 15, 1}};

void DrawLantern(Canvas& out, int32_t top, int32_t frame, bool lit) {
  if (lit) {  // the warm light on the cave around it, under the outlined lantern
    const int32_t r = kGlowRadius[frame];
    FillCircle(out, 16, top + 15, r, Pixel(80, 74, 62));
    FillCircle(out, 16, top + 15, r - 4, Pixel(98, 88, 68));
  }
  Canvas c(kCell, kCell);
  const int32_t oy = 0;
  for (int32_t y = 0; y <= 4; ++y) {  // chain to the rock above
    const Pixel link = (y % 2 == 0) ? pal::kIronLight : pal::kIron;
    c.Set(15, oy + y, link);
    c.Set(16, oy + y, link);
  }
  FillRect(c, 14, oy + 5, 4, 1, pal::kIron);
  FillRect(c, 13, oy + 6, 6, 1, pal::kIron);
  FillRect(c, 12, oy + 7, 8, 1, pal::kIron);
  FillRect(c, 11, oy + 8, 10, 1, pal::kGold);
  if (lit) {
    FillRect(c, 11, oy + 9, 10, 13, Pixel(246, 206, 132));
  } else {  // cold glass, sooted towards the top, with one glint and a last thread of smoke
    for (int32_t y = 9; y < 22; ++y)
      FillRect(c, 11, oy + y, 10, 1, Mix(kSoot, kColdGlass, y - 9, 12));
    DrawLine(c, 12, oy + 10, 12, oy + 12, kGlint);
    for (int32_t i = 0; i < int32_t(std::size(kWisp)); ++i) {
      const WispRow& w = kWisp[i];
      const Pixel p = Mix(kSmoke, kSmokeThin, i, int32_t(std::size(kWisp)) - 1);
      FillRect(c, w.x, oy + w.y, w.width, 1, p);
    }
  }
  for (int32_t y = 9; y < 22; ++y) {  // frame bars
    c.Set(11, oy + y, pal::kIron);
    c.Set(20, oy + y, pal::kIron);
  }
  if (lit) {
    const int32_t h = kFlameHeight[frame];
    for (int32_t r = 0; r < h; ++r) {
      const int32_t y = oy + 20 - r;
      const int32_t hw = r < h / 3 ? 2 : (r < (2 * h) / 3 ? 1 : 0);
      const int32_t cx = 15 + (kFlameLean[frame] * r) / std::max(1, h - 2);
      for (int32_t x = cx - hw; x <= cx + 1 + hw; ++x) c.Set(x, y, pal::kFlameOuter);
      if (r < h - 2)
        for (int32_t x = cx - std::max(0, hw - 1); x <= cx + 1 + std::max(0, hw - 1); ++x)
          c.Set(x, y, pal::kFlameMid);
      if (r < 3) {
        c.Set(cx, y, pal::kFlameCore);
        c.Set(cx + 1, y, pal::kFlameCore);
      }
    }
  }
  c.Set(15, oy + 21, pal::kOutline);  // wick
  c.Set(16, oy + 21, pal::kOutline);
  FillRect(c, 11, oy + 22, 10, 1, pal::kGold);
  FillRect(c, 12, oy + 23, 8, 1, pal::kIron);
  c.Set(15, oy + 24, pal::kIron);  // the hook the coin hangs from
  c.Set(16, oy + 24, pal::kIron);
  if (lit) DrawCoin(c, 16, oy + 28, 3);
  Outline(c, 0, 0, kCell, kCell, pal::kOutline);
  Blit(out, c, 0, top);
}

}  // namespace

Canvas DrawLampCoin() {
  Canvas c(kCell, 8 * kCell);
  for (int32_t f = 0; f < 8; ++f) DrawLantern(c, f * kCell, f, true);
  return c;
}

Canvas DrawLampCoinOff() {
  Canvas c(kCell, kCell);
  DrawLantern(c, 0, 0, false);
  return c;
}

}  // namespace spritegen
