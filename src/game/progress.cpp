/*
 * Joins the progress fields and the map into one string, and tells progress by comparing it with a
 * fresh game's.
 */
#include "game/progress.h"

std::string ProgressKey(const GameState& game) {
  std::string key;
  for (const int32_t n : {game.nCoins, game.nRoom, game.nChestRow, game.nCarry, game.nHintsUnlocked,
                          game.bHintSignRead, game.bDinoSignRead, game.bCoinCounterShown}) {
    // The space keeps 1 and 12 apart from 11 and 2.
    key += std::to_string(n) + " ";
  }
  for (const char16_t c : game.sLevel) key += c < 0x80 ? static_cast<char>(c) : '?';
  return key;
}

bool HasProgress(const GameState& game) {
  static const std::string start = [] {
    GameState fresh;
    fresh.BuildLevelMap();
    return ProgressKey(fresh);
  }();
  return ProgressKey(game) != start;
}
