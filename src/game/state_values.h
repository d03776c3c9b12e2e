// Names for the values that the state record's integer fields take, shared by the player, the
// puzzles and the overlays.
#pragma once

#include <cstdint>

// Flags hold exactly these two values.
constexpr int32_t kFlagClear = 0;
constexpr int32_t kFlagSet = 1;

// nPlayMode: who holds the game.
constexpr int32_t kOverlayHolds = 0;      // an overlay page holds the game
constexpr int32_t kPlayerHasControl = 1;  // the player has control

// nRoom
constexpr int32_t kUpperRoom = 1;
constexpr int32_t kShaftRoom = 2;
constexpr int32_t kClueRoom = 3;

// nCarry, which is also the base column of the player sheet.
constexpr int32_t kCarryNothing = 0;
constexpr int32_t kCarryPensement = 2;
constexpr int32_t kCarrySecondItem = 4;

// nChestRow
constexpr int32_t kChestClosed = 0;
constexpr int32_t kChestOpen = 1;

// nPlayerRow: the first idle frame, also where the trapdoor leaves the player.
constexpr int32_t kFirstIdleRow = 0;
