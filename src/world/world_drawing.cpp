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

CellLook LookOfTile(char16_t c, const GameState& s, const Pictures& pictures) {
  switch (c) {
    case kStone:
      return {false, pictures.sprStone, 0};
    case kEmpty:
      return {true, nullptr, 0};
    case kLitLamp:
      return {false, pictures.sprLampCoin, s.nLampFrame};
    case kSpentLamp:
      return {false, pictures.sprLampCoinOff, 0};
    case kPlacedPensement:
      return {false, pictures.sprPensement, 0};
    case kHintSign:
      return {true, pictures.sprHintSign, 0};
    case kChest:
      return {true, pictures.sprChest, s.nChestRow};
    case kDinoSign:
      return {true, pictures.sprDinoSign, 0};
    case kClosedTrapdoor:
      return {false, pictures.sprTrapdoor, 0};
    case kOpenTrapdoor:
      return {false, pictures.sprTrapdoorOpen, 0};
    case kClosedDoor:
      return {true, pictures.sprDoor0, 0};
    case kOpenDoor:
      return {true, pictures.sprDoor1, 0};
    case kClueStone:
      return {false, pictures.sprIndice, 0};
    case kHiddenTrapdoor:
      return {false, pictures.sprHiddenTrapDoor, 0};
    case kFakeStone:
      return {false, pictures.sprFakeStone, 0};
    case kSoonSign:
      return {true, pictures.sprSoonSign, 0};
    default:  // the hidden spot, the outside and anything unknown: nothing at all
      return {};
  }
}

void DrawWorldCells(const GameState& s, const View& view, Canvas& canvas) {
  if (!canvas.Shown()) return;
  // Without this, what the cell rules leave undrawn (the short fills of screen column and row 0,
  // cells drawn as nothing) would keep the previous frame's picture.
  canvas.FillRect(0, 0, canvas.ScreenWidth(), canvas.ScreenHeight(), kBackgroundGrey);

  // One extra cell on every side: the partly visible ones right and below, and column and row
  // -1, which always lie off the screen.
  for (int32_t x = -1; x <= view.nViewCols; ++x) {
    for (int32_t y = -1; y <= view.nViewRows; ++y) {
      const char16_t c = s.GetTile(Trunc(static_cast<float>(x) + view.fViewLeft),
                                   Trunc(static_cast<float>(y) + view.fViewTop));
      const CellLook look = LookOfTile(c, s, canvas.pictures);
      const CellPlacement at = PlaceViewCell(x, y, view);
      if (look.fill) canvas.FillRect(at.sx, at.sy, at.fillW, at.fillH, kBackgroundGrey);
      if (look.sprite != nullptr) {
        canvas.DrawPartialSprite(at.sx, at.sy, look.sprite, 0, look.sheetRow * kCellPixels,
                                 kCellPixels, kCellPixels);
      }
    }
  }
}

void DrawPlayerSprite(const GameState& s, const View& view, Canvas& canvas) {
  const int32_t sx = Trunc((s.fPlayerPosX - view.fViewLeft) * kCellPixelsF);
  const int32_t sy = Trunc((s.fPlayerPosY - view.fViewTop) * kCellPixelsF);
  const olc::Sprite* sheet = canvas.pictures.sprPlayer;
  if (sheet == nullptr) return;
  canvas.DrawPartialSprite(sx, sy, sheet, s.nPlayerCol * kCellPixels, s.nPlayerRow * kCellPixels,
                           kCellPixels, kCellPixels);
}
