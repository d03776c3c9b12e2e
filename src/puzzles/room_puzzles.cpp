// The room checks. They ignore the pause mode: a use that closes an overlay also reaches them.
#include "puzzles/room_puzzles.h"

#include "game/skarrow_cave.h"
#include "game/state_values.h"
#include "world/cells.h"
#include "world/tiles.h"

using namespace puzzles;

void SkarrowCave::UpdateRoomPuzzles() {
  const bool bUse = controls.use.bPressed;

  // Chest: opened facing left from beside it; the player takes the pensement.
  if (Contains(kChestReach, fPlayerPosX - kChestOriginX, fPlayerPosY - kChestOriginY) &&
      nPlayerCol == nCarry + 1 && nChestRow == kChestClosed && bUse) {
    nChestRow = kChestOpen;
    events.Add(GameEvent::kChestOpened);
    nCarry = kCarryPensement;
    nPlayerCol = kCarryPensement + 1;
  }

  // The pensement goes where the centre stands, and only onto the hidden spot.
  const int32_t nCentreCol = Trunc(fPlayerCenterX);
  const int32_t nCentreRow = Trunc(fPlayerCenterY);
  if (nCarry == kCarryPensement && bUse && GetTile(nCentreCol, nCentreRow) == kHiddenSpot) {
    SetTile(nCentreCol, nCentreRow, kPlacedPensement);
    events.Add(GameEvent::kPensementPlaced);
    nCarry = kCarrySecondItem;
    nPlayerCol = kCarrySecondItem;
  }

  if (nCarry == kCarrySecondItem && Contains(kTrapdoorZone, fPlayerPosX, fPlayerPosY) &&
      GetTile(kTrapdoorCell.x, kTrapdoorCell.y) == kClosedTrapdoor && bUse) {
    SetTile(kTrapdoorCell.x, kTrapdoorCell.y, kOpenTrapdoor);
    events.Add(GameEvent::kTrapdoorOpened);
    nCarry = kCarryNothing;
    nPlayerRow = kFirstIdleRow;
    nPlayerCol = kCarryNothing;
    nRoom = kShaftRoom;
    nHintsUnlocked = 0;
  }

  // Only the room behind the door may be entered this way: once in it, G must not take back
  // the hints bought there.
  if (nRoom == kShaftRoom && fPlayerPosY - kDoorLevelY >= kDoorReach && controls.door.bHeld) {
    if (GetTile(kDoorCell.x, kDoorCell.y) == kClosedDoor) events.Add(GameEvent::kDoorOpened);
    SetTile(kDoorCell.x, kDoorCell.y, kOpenDoor);
    nRoom = kClueRoom;
    nHintsUnlocked = 0;
  }

  // Clue stone: each row below is its own float sum, truncated.
  const int32_t nCol = Trunc(fPlayerPosX);
  if (bUse && GetTile(nCol, Trunc(fPlayerPosY)) == kClueStone) {
    for (int32_t n = 1; n <= kPassageDepth; ++n) {
      const int32_t nRow = Trunc(fPlayerPosY + float(n));
      const char16_t cPassage = n == 1 ? kHiddenTrapdoor : kFakeStone;
      // Heard once the passage changes, not when the stone is used again.
      if (InMap(nCol, nRow) && GetTile(nCol, nRow) != cPassage) {
        events.Add(GameEvent::kPassageOpened);
      }
      SetTile(nCol, nRow, cPassage);
    }
  }
}
