// Reads a screenshot of the game's 1024 x 960 window, through the engine's own PNG reader, back
// into the 256 x 240 screen and finds things in it.
//
//   game_shot_check player SHOT SPRITE_DIR
//       Finds the player's sprite (any cell of Sprite.png) and the scroll of the stone grid
//       (Stone.png), and prints "player X Y scroll SX SY": the sprite's top-left corner in screen
//       pixels and how many pixels the grid is scrolled left and up (0 to 31). Near the map's
//       top-left corner the player's map position in pixels is then X + SX, Y + SY plus the
//       whole cells the view is scrolled by. Status 1 when either is not found.
//   game_shot_check popup SHOT SPRITE_DIR
//       Status 0 when every opaque pixel of Popup.png is on the screen at its place, apart from
//       where the popup's text and the coin counter lie over it; 1 with the count otherwise.
//
// Status 2 when a file cannot be read or the shot has the wrong size.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/screen.h"
#include "olc/pixel_game_engine.h"

namespace {

constexpr int32_t kCell = 32;  // screen pixels per cell and per sprite-sheet cell

// Over the popup page, phase by phase later: its three text lines and the coin counter.
constexpr int32_t kPopupTextTop = 96;  // screen pixels, rows the text may touch
constexpr int32_t kPopupTextBottom = 136;
constexpr int32_t kCounterLeft = 224;  // the counter's icon and digits, top right
constexpr int32_t kCounterBottom = 24;

bool SameColour(olc::Pixel p, olc::Pixel q) {
  return p.r == q.r && p.g == q.g && p.b == q.b;
}

// The 256 x 240 screen of a 4 x 4 shot: the centre of each block, away from any edge.
struct Screen {
  std::vector<olc::Pixel> pixels;
  explicit Screen(const olc::Sprite& shot) : pixels(size_t(kScreenWidth) * size_t(kScreenHeight)) {
    for (int32_t y = 0; y < kScreenHeight; ++y) {
      for (int32_t x = 0; x < kScreenWidth; ++x) {
        pixels[size_t(y) * kScreenWidth + size_t(x)] =
            shot.GetPixel(x * kPixelScale + kPixelScale / 2, y * kPixelScale + kPixelScale / 2);
      }
    }
  }
  olc::Pixel At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return olc::BLANK;
    return pixels[size_t(y) * kScreenWidth + size_t(x)];
  }
};

// The opaque pixels of one 32 x 32 sheet cell, top row first.
struct Opaque {
  int32_t x;
  int32_t y;
  olc::Pixel p;
};
std::vector<Opaque> OpaquePixels(const olc::Sprite& sheet, int32_t ox, int32_t oy) {
  std::vector<Opaque> out;
  for (int32_t y = 0; y < kCell; ++y) {
    for (int32_t x = 0; x < kCell; ++x) {
      const olc::Pixel p = sheet.GetPixel(ox + x, oy + y);
      if (p.a == 255) out.push_back({x, y, p});
    }
  }
  return out;
}

// How many of the cell's opaque pixels are on the screen with its top-left corner at (sx, sy);
// -1 as soon as the first `exact` of them are not all there.
int32_t Matching(const Screen& screen, const std::vector<Opaque>& cell, int32_t sx, int32_t sy,
                 size_t exact) {
  int32_t n = 0;
  for (size_t i = 0; i < cell.size(); ++i) {
    const bool same = SameColour(cell[i].p, screen.At(sx + cell[i].x, sy + cell[i].y));
    if (!same && i < exact) return -1;
    if (same) ++n;
  }
  return n;
}

// Pixels of the player that something drawn later may cover (the E-key prompt below a player who
// stands at the hint sign): a match needs this share of its opaque pixels, and all of its first
// few, which lie in the hat.
constexpr int32_t kMatchPercent = 85;
constexpr size_t kExactFirst = 12;

int FindPlayer(const Screen& screen, const olc::Sprite& sheet, const olc::Sprite& stone) {
  // The grid's scroll: the phase at which most whole stones sit.
  const std::vector<Opaque> stoneCell = OpaquePixels(stone, 0, 0);
  int32_t bestStones = 0;
  int32_t scrollX = 0;
  int32_t scrollY = 0;
  for (int32_t py = 0; py < kCell; ++py) {
    for (int32_t px = 0; px < kCell; ++px) {
      int32_t stones = 0;
      for (int32_t sy = kCell - py; sy + kCell <= kScreenHeight; sy += kCell) {
        for (int32_t sx = kCell - px; sx + kCell <= kScreenWidth; sx += kCell) {
          if (!stoneCell.empty() &&
              Matching(screen, stoneCell, sx, sy, stoneCell.size()) == int32_t(stoneCell.size())) {
            ++stones;
          }
        }
      }
      if (stones > bestStones) {
        bestStones = stones;
        scrollX = px;
        scrollY = py;
      }
    }
  }
  if (bestStones == 0) {
    std::printf("no stone found on the screen\n");
    return 1;
  }

  // The player: the sheet cell and place that match the most opaque pixels.
  int32_t bestMatching = 0;
  int32_t playerX = 0;
  int32_t playerY = 0;
  for (int32_t oy = 0; oy + kCell <= sheet.height; oy += kCell) {
    for (int32_t ox = 0; ox + kCell <= sheet.width; ox += kCell) {
      const std::vector<Opaque> cell = OpaquePixels(sheet, ox, oy);
      if (cell.size() < kExactFirst) continue;
      for (int32_t sy = 0; sy + kCell <= kScreenHeight; ++sy) {
        for (int32_t sx = 0; sx + kCell <= kScreenWidth; ++sx) {
          const int32_t n = Matching(screen, cell, sx, sy, kExactFirst);
          if (n * 100 >= int32_t(cell.size()) * kMatchPercent && n > bestMatching) {
            bestMatching = n;
            playerX = sx;
            playerY = sy;
          }
        }
      }
    }
  }
  if (bestMatching == 0) {
    std::printf("no cell of the player's sheet found on the screen\n");
    return 1;
  }
  std::printf("player %d %d scroll %d %d\n", playerX, playerY, scrollX, scrollY);
  return 0;
}

int CheckPopup(const Screen& screen, const olc::Sprite& popup) {
  long compared = 0;
  long differing = 0;
  for (int32_t y = 0; y < kScreenHeight; ++y) {
    for (int32_t x = 0; x < kScreenWidth; ++x) {
      const olc::Pixel p = popup.GetPixel(x, y);
      if (p.a != 255) continue;
      if (y >= kPopupTextTop && y < kPopupTextBottom) continue;
      if (x >= kCounterLeft && y < kCounterBottom) continue;
      ++compared;
      if (!SameColour(p, screen.At(x, y))) ++differing;
    }
  }
  if (compared == 0) {
    std::printf("Popup.png has no opaque pixel to compare\n");
    return 2;
  }
  if (differing > 0) {
    std::printf("popup: %ld of %ld pixels differ\n", differing, compared);
    return 1;
  }
  std::printf("popup: all %ld pixels on the screen\n", compared);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s player|popup SHOT SPRITE_DIR\n", argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  const olc::Sprite shot{std::string(argv[2])};
  const std::string dir = argv[3];
  if (shot.width != kScreenWidth * kPixelScale || shot.height != kScreenHeight * kPixelScale) {
    std::fprintf(stderr, "the shot is %d x %d, not %d x %d\n", shot.width, shot.height,
                 kScreenWidth * kPixelScale, kScreenHeight * kPixelScale);
    return 2;
  }
  const Screen screen(shot);
  if (what == "player") {
    const olc::Sprite sheet{dir + "/Sprite.png"};
    const olc::Sprite stone{dir + "/Stone.png"};
    if (sheet.width < kCell || stone.width < kCell) return 2;
    return FindPlayer(screen, sheet, stone);
  }
  if (what == "popup") {
    const olc::Sprite popup{dir + "/Popup.png"};
    if (popup.width == 0) return 2;
    return CheckPopup(screen, popup);
  }
  std::fprintf(stderr, "unknown check %s\n", what.c_str());
  return 2;
}
