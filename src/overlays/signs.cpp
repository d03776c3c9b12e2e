// The signs: a prompt near an unread sign, E opens its panel, E or Esc closes it after a second.
#include "overlays/signs.h"

#include "game/skarrow_cave.h"
#include "game/states.h"

using namespace overlays;
using namespace puzzles;

namespace {

bool KeyClosesPanel(const SkarrowCave& game) {
  return game.controls.use.bPressed || game.controls.back.bPressed;
}

// One panel's frame: it holds the game, covers the screen and closes on a key after a second.
void ShowPanel(SkarrowCave& game, int32_t& bPanelOpen, const olc::Sprite* sprPanel,
               bool bWelcomeText, float fElapsedTime) {
  game.nPlayMode = kOverlayHolds;
  game.DrawPartialSprite(0, 0, sprPanel, 0, 0, kPageWidth, kPageHeight);
  if (bWelcomeText) DrawLines(game, kHintPanelLines, kBlack, kNoticeScale);
  game.fPopupTimer += fElapsedTime;
  if (game.fPopupTimer > kOverlayMinSeconds && KeyClosesPanel(game)) {
    bPanelOpen = kFlagClear;
    game.nPlayMode = kPlayerHasControl;
    game.fPopupTimer = 0.0f;
  }
}

}  // namespace

void SkarrowCave::UpdateSigns(float fElapsedTime) {
  const bool bControl = nPlayMode == kPlayerHasControl;
  const bool bAtHintSign = Contains(kHintSignZone, fPlayerCenterX, fPlayerCenterY);
  const bool bAtDinoPrompt = Contains(kDinoPromptZone, fPlayerCenterX, fPlayerCenterY);
  const bool bPrompt = (bAtHintSign && bHintSignRead == kFlagClear && bControl) ||
                       (bAtDinoPrompt && bDinoSignRead == kFlagClear && bControl);
  if (bPrompt) {
    DrawPartialSprite(kEKeyPos.x, kEKeyPos.y, sprEKey, 0, nEKeyFrame * kEKeyCell, kEKeyCell,
                      kEKeyCell);
    fEKeyTimer += fElapsedTime;
    if (fEKeyTimer > kEKeyBlinkSeconds) {
      nEKeyFrame += 1;
      fEKeyTimer -= kEKeyBlinkSeconds;
      if (nEKeyFrame > kEKeyLastFrame) nEKeyFrame = 0;
    }
  }

  const bool bUse = controls.use.bPressed;
  if (bAtHintSign && nPlayMode == kPlayerHasControl && bUse) {
    bHintSignRead = kFlagSet;
    bCoinCounterShown = kFlagSet;
    bHintPanelOpen = kFlagSet;
  }
  if (bHintPanelOpen == kFlagSet) {
    ShowPanel(*this, bHintPanelOpen, sprPanneauHintHUD, true, fElapsedTime);
  }

  if (Contains(kDinoOpenZone, fPlayerPosX, fPlayerPosY) && nPlayMode == kPlayerHasControl && bUse) {
    bDinoSignRead = kFlagSet;
    bDinoPanelOpen = kFlagSet;
  }
  if (bDinoPanelOpen == kFlagSet) {
    ShowPanel(*this, bDinoPanelOpen, sprPanneauDinoHUD, false, fElapsedTime);
  }
}
