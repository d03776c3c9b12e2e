// The explorer: a sheet of six columns (three carried items, each facing right then left) and
// twelve rows of poses.
#include "images.h"
#include "palette.h"

namespace spritegen {
namespace {

using layout::kCell;

enum class Item { kNone, kPensement, kKey };

struct Pose {
  int32_t swing = 0;  // how far the front foot is ahead of the hips, pixels
  int32_t dy = 0;     // how far the upper body sinks, pixels
  bool airborne = false;
};

constexpr int32_t kSheetCols = 6;
constexpr int32_t kSheetRows = 12;
constexpr int32_t kWalkFirstRow = 2;
constexpr int32_t kWalkFrames = 7;
// One stride sampled seven times (a sine of amplitude 4), so that the last frame leads back into
// the first.
constexpr int32_t kWalkSwing[kWalkFrames] = {0, 3, 4, 2, -2, -4, -3};
constexpr int32_t kFirstJumpRow = 9;

Pose PoseForRow(int32_t row) {
  if (row == 1) return {0, 1, false};  // idle: a breath
  if (row >= kWalkFirstRow && row < kWalkFirstRow + kWalkFrames) {
    const int32_t s = kWalkSwing[row - kWalkFirstRow];
    return {s, (s >= 3 || s <= -3) ? 1 : 0, false};  // the body dips on the long strides
  }
  if (row >= kFirstJumpRow) return {0, 0, true};
  return {};
}

void Leg(Canvas& c, int32_t hipX, int32_t hipY, int32_t footX, int32_t footY, olc::Pixel cloth,
         olc::Pixel boot) {
  DrawThickLine(c, hipX, hipY, footX, footY - 3, 3, cloth);
  FillRect(c, footX, footY, 4, 3, boot);
  c.Set(footX + 4, footY + 1, boot);
  c.Set(footX + 4, footY + 2, boot);
}

void HeldItem(Canvas& c, Item item, int32_t x, int32_t y) {
  if (item == Item::kPensement) {
    DrawOrb(c, x + 2, y, 3);
  } else if (item == Item::kKey) {
    DrawCircle(c, x + 1, y, 2, pal::kGold);
    FillRect(c, x + 3, y, 6, 1, pal::kGold);
    FillRect(c, x + 3, y + 1, 6, 1, pal::kGoldDark);
    FillRect(c, x + 6, y + 2, 1, 2, pal::kGold);
    FillRect(c, x + 8, y + 2, 1, 2, pal::kGold);
  }
}

// One cell, facing right.
Canvas ExplorerCell(const Pose& p, Item item) {
  Canvas c(kCell, kCell);
  const int32_t dy = p.dy;

  if (p.airborne) {  // the back arm reaches up behind the head
    DrawThickLine(c, 13, 13, 10, 4, 2, pal::kShirtShade);
    FillRect(c, 9, 2, 2, 2, pal::kSkinShade);
  }
  if (p.airborne) {
    Leg(c, 13, 22, 11, 29, pal::kTrousersShade, pal::kBoot);
    Leg(c, 16, 22, 19, 26, pal::kTrousers, pal::kBoot);
  } else {
    Leg(c, 13, 22 + dy, 13 - p.swing, 29, pal::kTrousersShade, Shade(pal::kBoot, -10));
  }
  FillRect(c, 8, 14 + dy, 4, 7, pal::kPack);  // backpack
  FillRect(c, 8, 14 + dy, 4, 2, Shade(pal::kPack, 20));
  FillRect(c, 12, 13 + dy, 8, 8, pal::kShirt);
  FillRect(c, 12, 13 + dy, 1, 8, pal::kShirtShade);
  FillRect(c, 13, 13 + dy, 1, 8, pal::kPack);     // the pack's strap
  FillRect(c, 12, 21 + dy, 8, 1, pal::kHatBand);  // belt
  c.Set(17, 21 + dy, pal::kGold);
  if (!p.airborne) Leg(c, 16, 22 + dy, 16 + p.swing, 29, pal::kTrousers, pal::kBoot);

  FillRect(c, 12, 6 + dy, 8, 7, pal::kSkin);  // head
  FillRect(c, 12, 12 + dy, 8, 1, pal::kSkinShade);
  FillRect(c, 12, 6 + dy, 2, 4, pal::kHair);
  FillRect(c, 17, 8 + dy, 1, 2, pal::kEye);
  c.Set(20, 9 + dy, pal::kSkin);  // nose
  c.Set(18, 11 + dy, pal::kSkinShade);
  FillRect(c, 13, 2 + dy, 6, 1, pal::kHat);  // hat
  FillRect(c, 12, 3 + dy, 8, 1, pal::kHat);
  FillRect(c, 12, 4 + dy, 8, 1, pal::kHatBand);
  FillRect(c, 10, 5 + dy, 13, 1, pal::kHat);
  c.Set(14, 2 + dy, Shade(pal::kHat, 28));

  if (p.airborne) {  // front arm up
    DrawThickLine(c, 16, 13, 20, 5, 2, pal::kShirtShade);
    FillRect(c, 20, 3, 2, 2, pal::kSkin);
    HeldItem(c, item, 21, 3);
  } else if (item != Item::kNone) {  // front arm holds the item out
    DrawThickLine(c, 16, 15 + dy, 19, 17 + dy, 2, pal::kShirtShade);
    FillRect(c, 20, 17 + dy, 2, 2, pal::kSkin);
    HeldItem(c, item, 21, 17 + dy);
  } else {  // front arm swings against the front leg
    const int32_t hand = 16 - p.swing;
    DrawThickLine(c, 16, 14 + dy, hand, 18 + dy, 2, pal::kShirtShade);
    FillRect(c, hand, 19 + dy, 2, 2, pal::kSkin);
  }
  Outline(c, 0, 0, kCell, kCell, pal::kOutline);
  return c;
}

}  // namespace

Canvas DrawPlayerSheet() {
  Canvas sheet(kSheetCols * kCell, kSheetRows * kCell);
  const Item items[3] = {Item::kNone, Item::kPensement, Item::kKey};
  for (int32_t row = 0; row < kSheetRows; ++row)
    for (int32_t k = 0; k < 3; ++k) {
      const Canvas right = ExplorerCell(PoseForRow(row), items[k]);
      Blit(sheet, right, 2 * k * kCell, row * kCell);
      Blit(sheet, MirrorX(right), (2 * k + 1) * kCell, row * kCell);
    }
  return sheet;
}

Canvas DrawJumping() {
  return ExplorerCell(PoseForRow(kFirstJumpRow), Item::kNone);
}

}  // namespace spritegen
