// Lamp coins. The lamps ignore the pause mode. The first one also opens the coin popup (an
// overlay) and shows the coin counter, through the state record.
#include "puzzles/lamp_coins.h"

#include "game/phases.h"
#include "game/state_values.h"
#include "world/tiles.h"

using namespace puzzles;

namespace {

// True when the lamp gave up its coin in this frame.
bool TakeLamp(GameState& s, const Controls& c, GameEvents& events, const Lamp& lamp) {
  if (!Contains(lamp.zone, s.fPlayerCenterX, s.fPlayerPosY)) return false;
  if (s.GetTile(lamp.cell.x, lamp.cell.y) != kLitLamp) return false;
  if (!c.use.bPressed) return false;
  s.SetTile(lamp.cell.x, lamp.cell.y, kSpentLamp);
  events.Add(GameEvent::kCoinTaken);
  s.nCoins += 1;
  return true;
}

}  // namespace

void TakeFirstLamp(GameState& s, const Controls& c, GameEvents& events) {
  if (TakeLamp(s, c, events, kFirstLamp)) {
    if (s.bCoinPopupOpen != kFlagSet) events.Add(GameEvent::kPopupOpened);
    s.bCoinPopupOpen = kFlagSet;
    s.nPlayMode = kOverlayHolds;
    s.bCoinCounterShown = kFlagSet;
  }
}

void UpdateOtherLamps(GameState& s, const Controls& c, GameEvents& events) {
  for (const Lamp& lamp : kOtherLamps) TakeLamp(s, c, events, lamp);
}
