// The values each number of the state record may be given from outside the game (the replay
// tool's `set`): those the game itself gives it, with room around the continuous ones. Within
// them none of the game's arithmetic can overflow; the game's code needs no guard of its own.
#pragma once

#include <cstddef>

#include "game/pictures.h"
#include "game/state_values.h"
#include "overlays/hint_menu.h"
#include "overlays/signs.h"
#include "world/cells.h"
#include "world/level.h"

struct FieldRange {
  double lo;
  double hi;
};

namespace field_ranges {

// The rows of a picture that is a sheet of cells, counted from 0.
constexpr double LastSheetRow(Picture p) {
  return kPictures[static_cast<size_t>(p)].h / kCellPixels - 1;
}
constexpr double LastSheetColumn(Picture p) {
  return kPictures[static_cast<size_t>(p)].w / kCellPixels - 1;
}

constexpr FieldRange kMapColumns{0, kLevelWidth};  // cells
constexpr FieldRange kMapRows{0, kLevelHeight};    // cells
constexpr FieldRange kMapX{0, kLevelWidth};        // cells, a point across the map
constexpr FieldRange kMapY{0, kLevelHeight};       // cells, a point down the map
// cells: the top-left corner of a one-cell square inside the map
constexpr FieldRange kSquareX{0, kLevelWidth - 1};
constexpr FieldRange kSquareY{0, kLevelHeight - 1};
// cells/s: a hundred times the walking limit, ten times the falling one
constexpr FieldRange kSpeed{-1000, 1000};
constexpr FieldRange kTimer{0, 1e9};  // s: some thirty years
constexpr FieldRange kPlayerColumn{0, LastSheetColumn(Picture::sprPlayer)};
constexpr FieldRange kPlayerRow{0, LastSheetRow(Picture::sprPlayer)};
constexpr FieldRange kChestRow{kChestClosed, kChestOpen};
constexpr FieldRange kCarry{kCarryNothing, kCarrySecondItem};
constexpr FieldRange kPlayMode{kOverlayHolds, kPlayerHasControl};
constexpr FieldRange kEKeyFrame{0, overlays::kEKeyLastFrame};
// Far more than the cave's lamps give; the counter's digits still fit on the screen. A negative
// count is the game's own case too: the counter shows it once and then clears it.
constexpr FieldRange kCoins{-999, 999};
constexpr FieldRange kLampFrame{0, LastSheetRow(Picture::sprLampCoin)};
constexpr FieldRange kHintsUnlocked{0, overlays::kTabCount};
constexpr FieldRange kMenuTab{0, overlays::kTabCount - 1};
constexpr FieldRange kRoom{kUpperRoom, kClueRoom};
constexpr FieldRange kFlag{kFlagClear, kFlagSet};

}  // namespace field_ranges
