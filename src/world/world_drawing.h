// The pieces of the world drawing that tests check on their own.
#pragma once

#include <cstdint>

#include "game/phases.h"

// The dark grey behind the cave: the fills of open cells and the whole-screen background.
constexpr olc::Pixel kBackgroundGrey(64, 64, 64);

// Where view cell (x, y) lands on the screen. The fill's width and height are the cell's far
// screen edges, not the cell size: fills in screen column or row 0 fall short of their cell and
// later ones reach over their neighbours, which are drawn after them.
struct CellPlacement {
  int32_t sx = 0;
  int32_t sy = 0;
  int32_t fillW = 0;
  int32_t fillH = 0;
};
CellPlacement PlaceViewCell(int32_t x, int32_t y, const View& view);

// How one map character is drawn: an optional grey fill, then an optional 32 x 32 sheet cell.
struct CellLook {
  bool fill = false;
  const olc::Sprite* sprite = nullptr;  // null: no sprite part
  int32_t sheetRow = 0;                 // sheet column is always 0
};
CellLook LookOfTile(char16_t c, const GameState& s, const Pictures& pictures);
