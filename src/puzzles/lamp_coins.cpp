// Lamp coins and the popup that the first one opens. The lamps ignore the pause mode.
#include "puzzles/lamp_coins.h"

#include "game/skarrow_cave.h"
#include "game/states.h"
#include "world/tiles.h"

using namespace puzzles;

namespace {

// True when the lamp gave up its coin in this frame.
bool TakeLamp(SkarrowCave& game, const Lamp& lamp) {
  if (!Contains(lamp.zone, game.fPlayerCenterX, game.fPlayerPosY)) return false;
  if (game.GetTile(lamp.cell.x, lamp.cell.y) != kLitLamp) return false;
  if (!game.controls.use.bPressed) return false;
  game.SetTile(lamp.cell.x, lamp.cell.y, kSpentLamp);
  game.nCoins += 1;
  return true;
}

}  // namespace

void SkarrowCave::UpdateFirstLampAndPopup(float fElapsedTime) {
  if (TakeLamp(*this, kFirstLamp)) {
    bCoinPopupOpen = kFlagSet;
    nPlayMode = kOverlayHolds;
    bCoinCounterShown = kFlagSet;
  }
  if (bCoinPopupOpen != kFlagSet) return;

  nPlayMode = kOverlayHolds;
  DrawPartialSprite(0, 0, sprPopup, 0, 0, overlays::kPageWidth, overlays::kPageHeight);
  overlays::DrawLines(*this, kPopupLines, overlays::kBrown, overlays::kNoticeScale);
  fPopupTimer += fElapsedTime;
  if (fPopupTimer > kOverlayMinSeconds && (controls.use.bPressed || controls.back.bPressed)) {
    bCoinPopupOpen = kFlagClear;
    nPlayMode = kPlayerHasControl;
    fPopupTimer = 0.0f;
  }
}

void SkarrowCave::UpdateOtherLamps() {
  for (const Lamp& lamp : kOtherLamps) TakeLamp(*this, lamp);
}
