// The map storage: built once from the level rows, read and written through one bounds test.
#include "game/state.h"
#include "world/level.h"
#include "world/tiles.h"

void GameState::BuildLevelMap() {
  nLevelWidth = kLevelWidth;
  nLevelHeight = kLevelHeight;
  for (const std::u16string_view row : kLevelRows) sLevel.append(row);
}

bool GameState::InMap(int32_t x, int32_t y) const {
  // Also guards a map shorter than its sizes, so no read or write leaves sLevel.
  return x >= 0 && x < nLevelWidth && y >= 0 && y < nLevelHeight &&
         static_cast<size_t>(y) * static_cast<size_t>(nLevelWidth) + static_cast<size_t>(x) <
             sLevel.size();
}

char16_t GameState::GetTile(int32_t x, int32_t y) const {
  if (!InMap(x, y)) return kOutside;
  return sLevel[static_cast<size_t>(y) * static_cast<size_t>(nLevelWidth) + static_cast<size_t>(x)];
}

void GameState::SetTile(int32_t x, int32_t y, char16_t c) {
  if (!InMap(x, y)) return;
  sLevel[static_cast<size_t>(y) * static_cast<size_t>(nLevelWidth) + static_cast<size_t>(x)] = c;
}
