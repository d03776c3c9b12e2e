// The room checks. They ignore the pause mode: a use that closes an overlay also reaches them.
#include "puzzles/room_puzzles.h"

#include "game/phases.h"
#include "game/state_values.h"
#include "world/cells.h"
#include "world/tiles.h"

using namespace puzzles;

void UpdateRoomPuzzles(GameState& s, const Controls& c, GameEvents& events) {
  const bool bUse = c.use.bPressed;

  // Chest: opened facing left from beside it; the player takes the pensement.
  if (Contains(kChestReach, s.fPlayerPosX - kChestOriginX, s.fPlayerPosY - kChestOriginY) &&
      s.nPlayerCol == s.nCarry + 1 && s.nChestRow == kChestClosed && bUse) {
    s.nChestRow = kChestOpen;
    events.Add(GameEvent::kChestOpened);
    s.nCarry = kCarryPensement;
    s.nPlayerCol = kCarryPensement + 1;
  }

  // The pensement goes where the centre stands, and only onto the hidden spot.
  const int32_t nCentreCol = Trunc(s.fPlayerCenterX);
  const int32_t nCentreRow = Trunc(s.fPlayerCenterY);
  if (s.nCarry == kCarryPensement && bUse && s.GetTile(nCentreCol, nCentreRow) == kHiddenSpot) {
    s.SetTile(nCentreCol, nCentreRow, kPlacedPensement);
    events.Add(GameEvent::kPensementPlaced);
    s.nCarry = kCarrySecondItem;
    s.nPlayerCol = kCarrySecondItem;
  }

  if (s.nCarry == kCarrySecondItem && Contains(kTrapdoorZone, s.fPlayerPosX, s.fPlayerPosY) &&
      s.GetTile(kTrapdoorCell.x, kTrapdoorCell.y) == kClosedTrapdoor && bUse) {
    s.SetTile(kTrapdoorCell.x, kTrapdoorCell.y, kOpenTrapdoor);
    events.Add(GameEvent::kTrapdoorOpened);
    s.nCarry = kCarryNothing;
    s.nPlayerRow = kFirstIdleRow;
    s.nPlayerCol = kCarryNothing;
    s.nRoom = kShaftRoom;
    s.nHintsUnlocked = 0;
  }

  // Only the room behind the door may be entered this way: once in it, G must not take back
  // the hints bought there.
  if (s.nRoom == kShaftRoom && s.fPlayerPosY - kDoorLevelY >= kDoorReach && c.door.bHeld) {
    if (s.GetTile(kDoorCell.x, kDoorCell.y) == kClosedDoor) events.Add(GameEvent::kDoorOpened);
    s.SetTile(kDoorCell.x, kDoorCell.y, kOpenDoor);
    s.nRoom = kClueRoom;
    s.nHintsUnlocked = 0;
  }

  // Clue stone: each row below is its own float sum, truncated.
  const int32_t nCol = Trunc(s.fPlayerPosX);
  if (bUse && s.GetTile(nCol, Trunc(s.fPlayerPosY)) == kClueStone) {
    for (int32_t n = 1; n <= kPassageDepth; ++n) {
      const int32_t nRow = Trunc(s.fPlayerPosY + float(n));
      const char16_t cPassage = n == 1 ? kHiddenTrapdoor : kFakeStone;
      // Heard once the passage changes, not when the stone is used again.
      if (s.InMap(nCol, nRow) && s.GetTile(nCol, nRow) != cPassage) {
        events.Add(GameEvent::kPassageOpened);
      }
      s.SetTile(nCol, nRow, cPassage);
    }
  }
}
