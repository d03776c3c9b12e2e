// The five checks that solve the three rooms, as data the tests can read.
#pragma once

#include <cstdint>

#include "world/zone.h"

namespace puzzles {

struct Cell {
  int32_t x;
  int32_t y;
};

// The chest is opened from (fPlayerPosX - kChestOriginX, fPlayerPosY - kChestOriginY) in this
// zone, facing left.
constexpr float kChestOriginX = 2.0f;   // cells
constexpr float kChestOriginY = 10.0f;  // cells
constexpr Zone kChestReach = {Closed(-1.0f, 1.0f), Closed(-1.0f, 1.0f)};

// Tested against the top-left corner.
constexpr Zone kTrapdoorZone = {Closed(4.0f, 6.0f), Closed(14.0f, 16.0f)};
constexpr Cell kTrapdoorCell = {5, 15};

// G opens the door once (fPlayerPosY - kDoorLevelY) reaches kDoorReach.
constexpr float kDoorLevelY = 18.0f;  // cells
constexpr float kDoorReach = 1.0f;    // cells
constexpr Cell kDoorCell = {11, 25};

// The clue stone opens these many cells below the player, the first as a hidden trapdoor.
constexpr int32_t kPassageDepth = 4;  // cells

}  // namespace puzzles
