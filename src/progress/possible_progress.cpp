#include "progress/possible_progress.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/state_values.h"
#include "puzzles/room_puzzles.h"
#include "world/level.h"
#include "world/tiles.h"

namespace {

char16_t StartTile(int32_t x, int32_t y) {
  return kLevelRows[size_t(y)][size_t(x)];
}

// What play rewrites a cell of the start map to: a lamp spent, the pensement placed, the
// trapdoor and the door opened, the passage under the clue stone (a hidden trapdoor, then fake
// stones); 0 for a cell nothing rewrites.
char16_t Rewritten(int32_t x, int32_t y) {
  switch (StartTile(x, y)) {
    case kLitLamp:
      return kSpentLamp;
    case kHiddenSpot:
      return kPlacedPensement;
    case kClosedTrapdoor:
      return kOpenTrapdoor;
    case kClosedDoor:
      return kOpenDoor;
    default:
      break;
  }
  for (int32_t depth = 1; depth <= puzzles::kPassageDepth && depth <= y; ++depth) {
    if (StartTile(x, y - depth) == kClueStone) return depth == 1 ? kHiddenTrapdoor : kFakeStone;
  }
  return 0;
}

std::string CellText(int32_t x, int32_t y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool IsOpen(const GameState& game, puzzles::Cell cell) {
  return game.GetTile(cell.x, cell.y) == Rewritten(cell.x, cell.y);
}

// The cells joined to the explorer's start through cells it may stand in, on the map as it is
// now. The map only ever opens, so a cell play reached is joined to the start on it.
std::vector<bool> JoinedToTheStart(const GameState& game) {
  static const GameState fresh;
  const int32_t w = kLevelWidth;
  const int32_t h = kLevelHeight;
  std::vector<bool> joined(size_t(w) * size_t(h), false);
  std::vector<puzzles::Cell> next = {{int32_t(fresh.fPlayerPosX), int32_t(fresh.fPlayerPosY)}};
  while (!next.empty()) {
    const puzzles::Cell c = next.back();
    next.pop_back();
    if (c.x < 0 || c.y < 0 || c.x >= w || c.y >= h) continue;
    const size_t i = size_t(c.y) * size_t(w) + size_t(c.x);
    if (joined[i] || !IsPassable(game.GetTile(c.x, c.y))) continue;
    joined[i] = true;
    next.insert(next.end(), {{c.x + 1, c.y}, {c.x - 1, c.y}, {c.x, c.y + 1}, {c.x, c.y - 1}});
  }
  return joined;
}

bool Fail(std::string* why, const std::string& what) {
  *why = "an impossible state: " + what;
  return false;
}

}  // namespace

bool IsPossibleProgress(const GameState& game, std::string* why) {
  if (game.nLevelWidth != kLevelWidth || game.nLevelHeight != kLevelHeight) {
    return Fail(why, "a map of another size");
  }
  // Every cell as the start map has it or as play rewrites it; the passage opens whole.
  int32_t nLampsTaken = 0;
  int32_t nPassageOpen = 0;
  int32_t nPassageCells = 0;
  std::vector<puzzles::Cell> spentLamps;
  for (int32_t y = 0; y < kLevelHeight; ++y) {
    for (int32_t x = 0; x < kLevelWidth; ++x) {
      const char16_t c = game.GetTile(x, y);
      const char16_t rewritten = Rewritten(x, y);
      if (c != StartTile(x, y) && c != rewritten) {
        const char shown = c > 0x20 && c < 0x7F ? char(c) : '?';
        return Fail(why, "the cell " + CellText(x, y) + " holds '" + std::string(1, shown) +
                             "', which nothing in the game writes there");
      }
      if (rewritten == kSpentLamp && c == kSpentLamp) {
        ++nLampsTaken;
        spentLamps.push_back({x, y});
      }
      if (rewritten == kHiddenTrapdoor || rewritten == kFakeStone) {
        ++nPassageCells;
        nPassageOpen += c == rewritten;
      }
    }
  }
  if (nPassageOpen != 0 && nPassageOpen != nPassageCells) {
    return Fail(why, "the passage under the clue stone open in part");
  }

  // Each coin comes from a lamp, and each hint of this room was bought with one.
  const int32_t nCoins = std::max(game.nCoins, 0);
  if (nCoins + game.nHintsUnlocked > nLampsTaken) {
    return Fail(why, "nCoins " + std::to_string(game.nCoins) + " and nHintsUnlocked " +
                         std::to_string(game.nHintsUnlocked) + " need more coins than the " +
                         std::to_string(nLampsTaken) + " lamps taken give");
  }

  // The room is the puzzles solved: the trapdoor leads to the second, the door to the third.
  const bool bTrapdoor = IsOpen(game, puzzles::kTrapdoorCell);
  const bool bDoor = IsOpen(game, puzzles::kDoorCell);
  const std::string room = "nRoom " + std::to_string(game.nRoom);
  if (bTrapdoor != (game.nRoom >= kShaftRoom)) {
    return Fail(why, room + " with the trapdoor " + (bTrapdoor ? "open" : "closed"));
  }
  if (bDoor != (game.nRoom == kClueRoom)) {
    return Fail(why, room + " with the door " + (bDoor ? "open" : "closed"));
  }
  if (nPassageOpen != 0 && game.nRoom != kClueRoom) {
    return Fail(why, room + " with the passage under the clue stone open");
  }
  // In the first room the chest gives the pensement, which the hidden spot takes for the second
  // item, which the trapdoor takes.
  int32_t nPlaced = 0;
  for (int32_t y = 0; y < kLevelHeight; ++y) {
    for (int32_t x = 0; x < kLevelWidth; ++x) {
      nPlaced += StartTile(x, y) == kHiddenSpot && game.GetTile(x, y) == kPlacedPensement;
    }
  }
  const bool bChestOpen = game.nChestRow == kChestOpen;
  const bool bStage = game.nRoom == kUpperRoom
                          ? (game.nCarry == kCarryNothing && !bChestOpen && nPlaced == 0) ||
                                (game.nCarry == kCarryPensement && bChestOpen && nPlaced == 0) ||
                                (game.nCarry == kCarrySecondItem && bChestOpen && nPlaced == 1)
                          : game.nCarry == kCarryNothing && bChestOpen && nPlaced == 1;
  if (!bStage) {
    return Fail(why, room + " with nCarry " + std::to_string(game.nCarry) + ", nChestRow " +
                         std::to_string(game.nChestRow) + " and the pensement " +
                         (nPlaced != 0 ? "placed" : "not placed"));
  }
  // A lamp is taken from within its reach: none beyond a puzzle not solved.
  const std::vector<bool> joined = JoinedToTheStart(game);
  for (const puzzles::Cell& lamp : spentLamps) {
    if (!joined[size_t(lamp.y) * size_t(kLevelWidth) + size_t(lamp.x)]) {
      return Fail(why, "the lamp at " + CellText(lamp.x, lamp.y) +
                           " taken, where no way leads with these puzzles solved");
    }
  }
  return true;
}
