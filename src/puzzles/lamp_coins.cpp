// Lamp coins. The lamps ignore the pause mode. The first one also opens the coin popup (an
// overlay) and shows the coin counter, through the state record.
#include "puzzles/lamp_coins.h"

#include "game/skarrow_cave.h"
#include "game/state_values.h"
#include "world/tiles.h"

using namespace puzzles;

namespace {

// True when the lamp gave up its coin in this frame.
bool TakeLamp(SkarrowCave& game, const Lamp& lamp) {
  if (!Contains(lamp.zone, game.fPlayerCenterX, game.fPlayerPosY)) return false;
  if (game.GetTile(lamp.cell.x, lamp.cell.y) != kLitLamp) return false;
  if (!game.controls.use.bPressed) return false;
  game.SetTile(lamp.cell.x, lamp.cell.y, kSpentLamp);
  game.events.Add(GameEvent::kCoinTaken);
  game.nCoins += 1;
  return true;
}

}  // namespace

void SkarrowCave::TakeFirstLamp() {
  if (TakeLamp(*this, kFirstLamp)) {
    if (bCoinPopupOpen != kFlagSet) events.Add(GameEvent::kPopupOpened);
    bCoinPopupOpen = kFlagSet;
    nPlayMode = kOverlayHolds;
    bCoinCounterShown = kFlagSet;
  }
}

void SkarrowCave::UpdateOtherLamps() {
  for (const Lamp& lamp : kOtherLamps) TakeLamp(*this, lamp);
}
