// The world drawing: the background, then the cells column by column, then the player.
#include "world/world_drawing.h"

#include "world/cells.h"
#include "world/tiles.h"

CellPlacement PlaceViewCell(int32_t x, int32_t y, const View& view) {
  CellPlacement p;
  p.sx = Trunc(static_cast<float>(x * kCellPixels) - view.fPixelShiftX);
  p.sy = Trunc(static_cast<float>(y * kCellPixels) - view.fPixelShiftY);
  p.fillW = Trunc(static_cast<float>((x + 1) * kCellPixels) - view.fPixelShiftX);
  p.fillH = Trunc(static_cast<float>((y + 1) * kCellPixels) - view.fPixelShiftY);
  return p;
}

CellLook LookOfTile(char16_t c, const SkarrowCave& game) {
  switch (c) {
    case kStone:
      return {false, game.sprStone, 0};
    case kEmpty:
      return {true, nullptr, 0};
    case kLitLamp:
      return {false, game.sprLampCoin, game.nLampFrame};
    case kSpentLamp:
      return {false, game.sprLampCoinOff, 0};
    case kPlacedPensement:
      return {false, game.sprPensement, 0};
    case kHintSign:
      return {true, game.sprHintSign, 0};
    case kChest:
      return {true, game.sprChest, game.nChestRow};
    case kDinoSign:
      return {true, game.sprDinoSign, 0};
    case kClosedTrapdoor:
      return {false, game.sprTrapdoor, 0};
    case kOpenTrapdoor:
      return {false, game.sprTrapdoorOpen, 0};
    case kClosedDoor:
      return {true, game.sprDoor0, 0};
    case kOpenDoor:
      return {true, game.sprDoor1, 0};
    case kClueStone:
      return {false, game.sprIndice, 0};
    case kHiddenTrapdoor:
      return {false, game.sprHiddenTrapDoor, 0};
    case kFakeStone:
      return {false, game.sprFakeStone, 0};
    case kSoonSign:
      return {true, game.sprSoonSign, 0};
    default:  // the hidden spot, the outside and anything unknown: nothing at all
      return {};
  }
}

void SkarrowCave::DrawWorldCells(const View& view) {
  // Without this, what the cell rules leave undrawn (the short fills of screen column and row 0,
  // cells drawn as nothing) would keep the previous frame's picture.
  FillRect(0, 0, ScreenWidth(), ScreenHeight(), kBackgroundGrey);

  // One extra cell on every side: the partly visible ones right and below, and column and row
  // -1, which always lie off the screen.
  for (int32_t x = -1; x <= view.nViewCols; ++x) {
    for (int32_t y = -1; y <= view.nViewRows; ++y) {
      const char16_t c = GetTile(Trunc(static_cast<float>(x) + view.fViewLeft),
                                 Trunc(static_cast<float>(y) + view.fViewTop));
      const CellLook look = LookOfTile(c, *this);
      const CellPlacement at = PlaceViewCell(x, y, view);
      if (look.fill) FillRect(at.sx, at.sy, at.fillW, at.fillH, kBackgroundGrey);
      if (look.sprite != nullptr) {
        DrawPartialSprite(at.sx, at.sy, look.sprite, 0, look.sheetRow * kCellPixels, kCellPixels,
                          kCellPixels);
      }
    }
  }
}

void SkarrowCave::DrawPlayerSprite(const View& view) {
  const int32_t sx = Trunc((fPlayerPosX - view.fViewLeft) * kCellPixelsF);
  const int32_t sy = Trunc((fPlayerPosY - view.fViewTop) * kCellPixelsF);
  if (sprPlayer == nullptr) return;
  DrawPartialSprite(sx, sy, sprPlayer, nPlayerCol * kCellPixels, nPlayerRow * kCellPixels,
                    kCellPixels, kCellPixels);
}
