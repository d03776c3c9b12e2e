// The cells of the cave: rock and the things that stand in it.
#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "label_font.h"
#include "images.h"
#include "palette.h"
#include "world/level.h"
#include "world/tiles.h"

namespace spritegen {
namespace {

using layout::kCell;
using olc::Pixel;

constexpr uint32_t kRockSeed = 0x5CA77E11u;
constexpr int32_t kBoulders = 7;
constexpr int32_t kMinBoulderGap = 9;  // pixels between boulder centres
constexpr int32_t kShaftLeft = 6;      // first dark column of a shaft
constexpr int32_t kShaftRight = 25;    // last dark column of a shaft

int32_t ISqrt(int32_t v) {
  int32_t r = 0;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// Distance along one axis on a 32-pixel torus, so the rock wraps at the tile's edges.
int32_t WrapDelta(int32_t a, int32_t b) {
  const int32_t d = std::abs(a - b) % kCell;
  return std::min(d, kCell - d);
}

struct Boulders {
  int32_t x[kBoulders];
  int32_t y[kBoulders];
};

Boulders PlaceBoulders() {
  Boulders b{};
  Rng rng(kRockSeed);
  int32_t placed = 0;
  while (placed < kBoulders) {
    const int32_t x = rng.Range(0, kCell - 1), y = rng.Range(0, kCell - 1);
    bool clear = true;
    for (int32_t i = 0; i < placed; ++i) {
      const int32_t dx = WrapDelta(x, b.x[i]), dy = WrapDelta(y, b.y[i]);
      if (dx * dx + dy * dy < kMinBoulderGap * kMinBoulderGap) clear = false;
    }
    if (clear) {
      b.x[placed] = x;
      b.y[placed] = y;
      ++placed;
    }
  }
  return b;
}

// Which boulder a pixel belongs to, or -1 on the crack between two.
int32_t BoulderAt(const Boulders& b, int32_t x, int32_t y) {
  x = ((x % kCell) + kCell) % kCell;
  y = ((y % kCell) + kCell) % kCell;
  int32_t best = -1, d1 = 1 << 30, d2 = 1 << 30;
  for (int32_t i = 0; i < kBoulders; ++i) {
    const int32_t dx = WrapDelta(x, b.x[i]), dy = WrapDelta(y, b.y[i]);
    const int32_t d = dx * dx + dy * dy;
    if (d < d1) {
      d2 = d1;
      d1 = d;
      best = i;
    } else if (d < d2) {
      d2 = d;
    }
  }
  // Distances in sixteenths of a pixel: a crack is where two boulders are nearly as close.
  if (ISqrt(d2 * 256) - ISqrt(d1 * 256) < 14) return -1;
  return best;
}

// Rock columns from the stone tile and a dark shaft between them: a way down through the rock.
Canvas ShaftThroughRock() {
  Canvas c = DrawStone();
  for (int32_t y = 0; y < kCell; ++y) {
    for (int32_t x = kShaftLeft; x <= kShaftRight; ++x) {
      const int32_t fromWall = std::min(x - kShaftLeft, kShaftRight - x);
      Pixel p = Mix(pal::kRockHole, pal::kRockDeep, std::min(fromWall, 6), 6);
      if (Hash(x, y, 77) % 23 == 0) p = Shade(p, 10);
      c.Set(x, y, p);
    }
    // The walls of the shaft catch no light.
    c.Set(kShaftLeft - 1, y, Shade(c.Get(kShaftLeft - 1, y), -28));
    c.Set(kShaftRight + 1, y, Shade(c.Get(kShaftRight + 1, y), -28));
    c.Set(kShaftLeft, y, pal::kRockCrack);
    c.Set(kShaftRight, y, pal::kRockCrack);
  }
  return c;
}

// Vertical planks between x0 and x1, seams every 8 pixels.
void Planks(Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) {
      Pixel p = ((x - x0) % 8 == 7) ? pal::kWoodDark : pal::kWood;
      if ((x - x0) % 8 == 0) p = pal::kWoodLight;
      if (Hash(x, y / 3, 5) % 11 == 0 && p == pal::kWood) p = Shade(p, -12);
      c.Set(x, y, p);
    }
}

// The hatch in the shaft's floor, drawn lying flat as a little frame of its own: the ends of its
// boards face us, a batten runs under them, an iron strap runs from the hinge end and a bolt sits
// at the other. Shut, it rests on two notches cut into the rock either side of the hole; open, the
// same frame hangs turned down along the left wall.
constexpr int32_t kHatchLength = 24;            // pixels, from the hinge end to the bolt end
constexpr int32_t kHatchBoards = 7;             // pixels of board below its top face
constexpr int32_t kHatchThick = 9;              // boards and batten
constexpr int32_t kHatchLeft = kShaftLeft - 2;  // the left notch
constexpr int32_t kBoardWidth = 4;              // pixels a board end
constexpr int32_t kIronRow = 3;                 // hatch row of the strap and the bolt's bar
constexpr int32_t kStrapLength = 9;             // pixels
constexpr int32_t kBoltPlate = 15;              // hatch column where the bolt's plate starts
constexpr int32_t kBoltPlateLength = 5;         // pixels
constexpr int32_t kKeeperX = kShaftRight + 2;   // the keeper in the rock right of the hole

Canvas Hatch() {
  Canvas c(kHatchLength, kHatchThick);
  for (int32_t v = 0; v < kHatchBoards; ++v)
    for (int32_t u = 0; u < kHatchLength; ++u) {
      Pixel p = pal::kWood;
      if (u % kBoardWidth == kBoardWidth - 1)  // the gap between two boards
        p = pal::kWoodDark;
      else if (u % kBoardWidth == 0)
        p = pal::kWoodLight;
      if (v == kHatchBoards - 1) p = pal::kWoodDark;
      if (v == 0) p = pal::kWoodPale;  // the face the player stands on
      c.Set(u, v, p);
    }
  // The batten fits inside the hole, between the notches.
  const int32_t batten0 = kShaftLeft - kHatchLeft, batten1 = kShaftRight - kHatchLeft;
  FillRect(c, batten0, kHatchBoards, batten1 - batten0 + 1, 2, pal::kWoodDark);
  FillRect(c, batten0 + 1, kHatchBoards, batten1 - batten0 - 1, 1, pal::kWood);
  // The strap, narrowing to a point, with its nails.
  FillRect(c, 0, kIronRow - 1, kStrapLength, 2, pal::kIron);
  FillRect(c, 0, kIronRow - 1, kStrapLength, 1, pal::kIronLight);
  c.Set(kStrapLength, kIronRow - 1, pal::kIron);
  for (int32_t u : {3, 7}) c.Set(u, kIronRow, pal::kOutline);
  // The bolt's plate, its bar drawn back and its knob.
  FillRect(c, kBoltPlate, kIronRow - 2, kBoltPlateLength, 4, pal::kIron);
  DrawLine(c, kBoltPlate + 1, kIronRow, kBoltPlate + kBoltPlateLength, kIronRow, pal::kIronLight);
  c.Set(kBoltPlate + 2, kIronRow - 1, pal::kIronLight);
  return c;
}

// What stays in the rock when the hatch swings: the hinge's leaf with its pin, and the keeper
// the bolt slides into.
void HatchIronInRock(Canvas& c) {
  FillRect(c, 1, kIronRow - 1, kHatchLeft - 1, 2, pal::kIron);
  FillRect(c, 1, kIronRow - 1, kHatchLeft - 1, 1, pal::kIronLight);
  c.Set(2, kIronRow, pal::kOutline);  // its screw
  FillCircle(c, kHatchLeft, kIronRow, 1, pal::kIronLight);
  c.Set(kHatchLeft + 1, kIronRow + 1, pal::kIron);
  c.Set(kHatchLeft, kIronRow, pal::kOutline);
  FillRect(c, kKeeperX, kIronRow - 2, 3, 5, pal::kIron);
  FillRect(c, kKeeperX, kIronRow - 2, 3, 1, pal::kIronLight);
  c.Set(kKeeperX + 1, kIronRow, pal::kOutline);  // the slot the bar enters
}

void Rivet(Canvas& c, int32_t x, int32_t y) {
  c.Set(x, y, pal::kIronLight);
  c.Set(x + 1, y + 1, pal::kOutline);
}

void IronBand(Canvas& c, int32_t x0, int32_t x1, int32_t y) {
  FillRect(c, x0, y, x1 - x0 + 1, 3, pal::kIron);
  FillRect(c, x0, y, x1 - x0 + 1, 1, pal::kIronLight);
  for (int32_t x = x0 + 2; x < x1; x += 7) Rivet(c, x, y + 1);
}

void Keyhole(Canvas& c, int32_t x, int32_t y) {
  FillRect(c, x - 2, y - 3, 6, 8, pal::kGold);
  DrawRect(c, x - 2, y - 3, 6, 8, pal::kGoldDark);
  FillRect(c, x, y - 1, 2, 2, pal::kOutline);
  FillRect(c, x, y + 1, 2, 2, pal::kOutline);
}

void SignPost(Canvas& c, int32_t top) {
  FillRect(c, 14, top, 4, kCell - top, pal::kWood);
  FillRect(c, 14, top, 1, kCell - top, pal::kWoodLight);
  FillRect(c, 17, top, 1, kCell - top, pal::kWoodDark);
}

void SignBoard(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  FillRect(c, x, y, w, h, pal::kWoodPale);
  DrawRect(c, x, y, w, h, pal::kWoodDark);
  FillRect(c, x + 1, y + h - 2, w - 2, 1, pal::kWoodLight);
}

void DoorFrame(Canvas& c) {
  const Pixel frame = Pixel(128, 114, 98);
  FillRect(c, 2, 0, 28, 4, frame);
  FillRect(c, 2, 0, 4, kCell, frame);
  FillRect(c, 26, 0, 4, kCell, frame);
  for (int32_t y = 5; y < kCell; y += 7) {  // the joints of the cut stones
    DrawLine(c, 2, y, 5, y, Shade(frame, -40));
    DrawLine(c, 26, y + 3, 29, y + 3, Shade(frame, -40));
  }
  DrawLine(c, 13, 0, 13, 3, Shade(frame, -40));
  DrawLine(c, 2, 0, 29, 0, Shade(frame, 24));
}

}  // namespace

Canvas DrawStone() {
  Canvas c(kCell, kCell);
  const Boulders b = PlaceBoulders();
  for (int32_t y = 0; y < kCell; ++y)
    for (int32_t x = 0; x < kCell; ++x) {
      const int32_t id = BoulderAt(b, x, y);
      if (id < 0) {
        c.Set(x, y, pal::kRockCrack);
        continue;
      }
      Pixel p = pal::kRockBase[id % 5];
      const uint32_t n = Hash(x, y, kRockSeed);
      p = Shade(p, int32_t(n % 9) - 4);
      if (BoulderAt(b, x - 1, y - 1) != id)
        p = Shade(p, 22);  // lit from the upper left
      else if (BoulderAt(b, x + 1, y + 1) != id)
        p = Shade(p, -24);  // shadowed lower right
      if (n % 41 == 0) p = Shade(p, -18);
      c.Set(x, y, p);
    }
  return c;
}

Canvas DrawIndice() {
  // The rock, with a small arrow scratched into it that points down: the one spot that differs.
  Canvas c = DrawStone();
  const Pixel scratch = Shade(pal::kRockBase[2], 44);
  const Pixel shadow = pal::kRockCrack;
  const int32_t lines[3][4] = {{16, 11, 16, 21}, {12, 17, 16, 21}, {20, 17, 16, 21}};
  for (const auto& l : lines) DrawLine(c, l[0] + 1, l[1] + 1, l[2] + 1, l[3] + 1, shadow);
  for (const auto& l : lines) DrawLine(c, l[0], l[1], l[2], l[3], scratch);
  return c;
}

Canvas DrawFakeStone() {
  return ShaftThroughRock();
}

Canvas DrawHiddenTrapDoor() {
  // The top of the shaft, with the hatch that was hidden in the floor hanging open.
  Canvas c = ShaftThroughRock();
  FillRect(c, kShaftLeft - 2, 0, 2, 6, pal::kWoodDark);
  FillRect(c, kShaftRight + 1, 0, 2, 6, pal::kWoodDark);
  Planks(c, kShaftLeft + 1, 1, kShaftLeft + 4, 22);
  FillRect(c, kShaftLeft + 1, 22, 4, 1, pal::kWoodDark);
  FillRect(c, kShaftLeft, 2, 3, 2, pal::kIron);
  FillRect(c, kShaftLeft, 16, 3, 2, pal::kIron);
  return c;
}

Canvas DrawTrapdoor() {
  // The hatch shut over the shaft: hinged on the left, bolted into the rock on the right.
  Canvas c = ShaftThroughRock();
  // The shadow under the hatch.
  FillRect(c, kShaftLeft, 0, kShaftRight - kShaftLeft + 1, kHatchThick + 2, pal::kRockDeep);
  for (int32_t x : {kHatchLeft - 1, kShaftRight + 3})  // the cuts of the notches
    DrawLine(c, x, 0, x, kHatchBoards - 1, pal::kRockCrack);
  Blit(c, Hatch(), kHatchLeft, 0);
  HatchIronInRock(c);
  DrawLine(c, kHatchLeft + kBoltPlate + kBoltPlateLength, kIronRow, kKeeperX + 1, kIronRow,
           pal::kIronLight);  // the bar shot into the keeper
  return c;
}

Canvas DrawTrapdoorOpen() {
  // The same hatch, swung down on its hinge: it hangs along the left wall, the bolt drawn back.
  Canvas c = ShaftThroughRock();
  for (int32_t x : {kHatchLeft, kShaftRight + 1})  // the empty notches it rested on
    FillRect(c, x, 0, 2, kHatchBoards, pal::kRockHole);
  const int32_t top = kIronRow - 1;
  Blit(c, RotateClockwise(Hatch()), kShaftLeft, top);
  const int32_t strap = kShaftLeft + kHatchThick - 1 - kIronRow;  // the strap's column, turned
  FillRect(c, kHatchLeft, top, strap - kHatchLeft + 1, 2, pal::kIron);  // over the hinge's edge
  FillRect(c, kHatchLeft, top, strap - kHatchLeft + 1, 1, pal::kIronLight);
  HatchIronInRock(c);
  return c;
}

Canvas DrawChest() {
  Canvas c(kCell, 2 * kCell);
  for (int32_t row = 0; row < 2; ++row) {
    const int32_t oy = row * kCell;
    const bool open = row == 1;
    FillRect(c, 5, oy + 31, 22, 1, Pixel(46, 46, 46));  // shadow on the floor
    if (open) {  // the lid stands up behind, showing its inside
      FillRect(c, 5, oy + 5, 22, 11, pal::kWoodDark);
      FillRect(c, 6, oy + 4, 20, 1, pal::kWoodDark);
      FillRect(c, 8, oy + 5, 2, 11, pal::kIron);
      FillRect(c, 22, oy + 5, 2, 11, pal::kIron);
    } else {
      FillRect(c, 6, oy + 10, 20, 1, pal::kWood);
      FillRect(c, 5, oy + 11, 22, 1, pal::kWood);
      FillRect(c, 4, oy + 12, 24, 5, pal::kWood);
      FillRect(c, 6, oy + 10, 20, 1, pal::kWoodLight);
      FillRect(c, 4, oy + 16, 24, 1, pal::kWoodDark);
      FillRect(c, 8, oy + 10, 2, 7, pal::kIron);
      FillRect(c, 22, oy + 10, 2, 7, pal::kIron);
    }
    FillRect(c, 4, oy + 17, 24, 14, pal::kWood);
    for (int32_t y = oy + 21; y < oy + 31; y += 5) FillRect(c, 4, y, 24, 1, pal::kWoodDark);
    if (open) {
      FillRect(c, 4, oy + 17, 24, 3, Pixel(34, 22, 12));  // the empty inside
      FillRect(c, 4, oy + 16, 24, 1, pal::kWoodLight);
      c.Set(12, oy + 18, pal::kOrbLight);  // a last glint where the pensement lay
      c.Set(19, oy + 17, pal::kOrbLight);
    }
    FillRect(c, 8, oy + 17, 2, 14, pal::kIron);
    FillRect(c, 22, oy + 17, 2, 14, pal::kIron);
    if (!open)
      Keyhole(c, 15, oy + 17);
    else
      FillRect(c, 13, oy + 20, 6, 3, pal::kGold);  // the hasp, hanging free
    Outline(c, 0, oy, kCell, kCell, pal::kOutline);
  }
  return c;
}

Canvas DrawPensement() {
  Canvas c(kCell, kCell);
  FillCircle(c, 16, 16, 12, Pixel(70, 74, 86));  // its glow on the cave
  FillCircle(c, 16, 16, 9, Pixel(78, 92, 116));
  DrawOrb(c, 16, 16, 5);
  for (auto [x, y] : {std::pair{7, 8}, {24, 10}, {9, 24}, {25, 23}}) {  // sparkles
    c.Set(x, y, pal::kOrbLight);
    c.Set(x - 1, y, pal::kOrb);
    c.Set(x + 1, y, pal::kOrb);
    c.Set(x, y - 1, pal::kOrb);
    c.Set(x, y + 1, pal::kOrb);
  }
  return c;
}

Canvas DrawDoor0() {
  Canvas c(kCell, kCell);
  DoorFrame(c);
  Planks(c, 6, 4, 25, 31);
  IronBand(c, 6, 25, 8);
  IronBand(c, 6, 25, 24);
  DrawCircle(c, 21, 18, 2, pal::kIronLight);  // a ring to pull, but no keyhole
  c.Set(21, 15, pal::kIron);
  return c;
}

Canvas DrawDoor1() {
  Canvas c(kCell, kCell);
  DoorFrame(c);
  for (int32_t y = 4; y < kCell; ++y)
    for (int32_t x = 6; x <= 25; ++x)
      c.Set(x, y, Mix(pal::kRockHole, pal::kRockDeep, std::min(x - 6, 10), 10));
  Planks(c, 6, 4, 9, 31);  // the door, swung open towards us
  FillRect(c, 10, 4, 1, 28, pal::kWoodDark);
  return c;
}

Canvas DrawHintSign() {
  Canvas c(kCell, kCell);
  SignPost(c, 18);
  SignBoard(c, 4, 3, 24, 16);
  DrawTextCentred(c, Font::kRegular, 4, 3, 24, 16, "?", pal::kInkBrown);
  c.Set(6, 5, pal::kIron);
  c.Set(25, 5, pal::kIron);
  Outline(c, 0, 0, kCell, kCell, pal::kOutline);
  return c;
}

Canvas DrawDinoSign() {
  // The dinosaur of room 1 in miniature: one pixel per cell of the map.
  Canvas c(kCell, kCell);
  SignPost(c, 21);
  FillRect(c, 0, 4, kCell, 17, pal::kParchment);
  DrawRect(c, 0, 4, kCell, 17, pal::kWoodDark);
  for (int32_t y = 0; y < layout::kDinoRows; ++y)
    for (int32_t x = 0; x < kLevelWidth; ++x)
      if (kLevelRows[size_t(y)][size_t(x)] != kStone) c.Set(1 + x, 5 + y, pal::kDino);
  for (int32_t y = 0; y < layout::kDinoRows; ++y)
    for (int32_t x = 0; x < kLevelWidth; ++x)
      if (kLevelRows[size_t(y)][size_t(x)] == kHiddenSpot) c.Set(1 + x, 5 + y, pal::kOrbRim);
  Outline(c, 0, 0, kCell, kCell, pal::kOutline);
  return c;
}

Canvas DrawSoonSign(Language language) {
  Canvas c(kCell, kCell);
  FillRect(c, 5, 14, 2, 18, pal::kWood);  // legs
  FillRect(c, 25, 14, 2, 18, pal::kWood);
  SignBoard(c, 0, 4, kCell, 11);
  DrawTextCentred(c, Font::kTiny, 0, 4, kCell, 11, WordsOf(language).soon, pal::kInkBrown);
  for (int32_t y = 18; y <= 22; ++y)  // a barrier: the way goes on later
    for (int32_t x = 3; x <= 28; ++x) c.Set(x, y, ((x + y) / 3) % 2 ? pal::kHazard : pal::kOutline);
  Outline(c, 0, 0, kCell, kCell, pal::kOutline);
  return c;
}

Canvas DrawSky() {
  Canvas c(kCell, kCell);
  for (int32_t y = 0; y < kCell; ++y)
    for (int32_t x = 0; x < kCell; ++x) {
      Pixel p = Mix(Pixel(16, 20, 54), Pixel(52, 70, 120), y, kCell - 1);
      if (Hash(x, y, 31) % 61 == 0) p = Pixel(236, 236, 250);
      c.Set(x, y, p);
    }
  FillCircle(c, 23, 8, 4, Pixel(240, 232, 200));
  FillCircle(c, 25, 7, 3, Mix(Pixel(16, 20, 54), Pixel(52, 70, 120), 7, kCell - 1));
  return c;
}

Canvas DrawBalance() {
  Canvas c(kCell, kCell);
  FillRect(c, 9, 28, 14, 3, pal::kGoldDark);
  FillRect(c, 15, 8, 2, 20, pal::kGold);
  FillRect(c, 4, 7, 24, 2, pal::kGold);
  FillCircle(c, 16, 6, 2, pal::kGoldLight);
  for (int32_t side : {6, 25}) {
    DrawLine(c, side, 9, side - 3, 18, pal::kGoldDark);
    DrawLine(c, side, 9, side + 3, 18, pal::kGoldDark);
    FillRect(c, side - 4, 19, 9, 2, pal::kGold);
  }
  Outline(c, 0, 0, kCell, kCell, pal::kOutline);
  return c;
}

Canvas DrawBalancePuzzle() {
  // The balance, tipped by the heavier pan: two stones against one.
  Canvas c(2 * kCell, kCell);
  FillRect(c, 24, 28, 16, 3, pal::kGoldDark);
  FillRect(c, 31, 6, 2, 22, pal::kGold);
  DrawThickLine(c, 8, 10, 55, 4, 2, pal::kGold);
  const Pixel stone = pal::kRockBase[2];
  for (auto [x, y, stones] : {std::tuple{9, 11, 2}, {55, 5, 1}}) {
    DrawLine(c, x, y, x - 5, y + 13, pal::kGoldDark);
    DrawLine(c, x, y, x + 5, y + 13, pal::kGoldDark);
    FillRect(c, x - 6, y + 14, 13, 2, pal::kGold);
    for (int32_t s = 0; s < stones; ++s)
      FillCircle(c, x - 3 * (stones - 1) + 6 * s, y + 11, 2, stone);
  }
  Outline(c, 0, 0, 2 * kCell, kCell, pal::kOutline);
  return c;
}

void DrawOrb(Canvas& c, int32_t cx, int32_t cy, int32_t r) {
  FillCircle(c, cx, cy, r, pal::kOrbRim);
  FillCircle(c, cx, cy, r - 1, pal::kOrb);
  FillCircle(c, cx + r / 3, cy + r / 3, std::max(0, r / 2 - 1), Shade(pal::kOrb, -30));
  c.Set(cx - r / 2, cy - r / 2, pal::kOrbLight);
  c.Set(cx - r / 2 + 1, cy - r / 2, pal::kOrbLight);
  c.Set(cx - r / 2, cy - r / 2 + 1, pal::kOrbLight);
}

void DrawCoin(Canvas& c, int32_t cx, int32_t cy, int32_t r) {
  FillCircle(c, cx, cy, r, pal::kGoldDark);
  FillCircle(c, cx, cy, r - 1, pal::kGold);
  if (r >= 5) DrawCircle(c, cx, cy, r - 2, pal::kGoldDark);
  c.Set(cx - r / 2, cy - r / 2, pal::kGoldLight);
  c.Set(cx - r / 2 + 1, cy - r / 2, pal::kGoldLight);
}

}  // namespace spritegen
