// The signs: a prompt near an unread sign, E opens its panel, E or Esc closes it after a second.
#include "overlays/signs.h"

#include "overlays/texts.h"

using namespace overlays;

// Draws one shared prompt near either unread sign, then handles each sign in turn: use inside its
// zone sets the read and open flags, and the open flag shows the panel. The flag is tested after
// the press, so a panel appears in the frame that opens it.
void SkarrowCave::UpdateSigns(float fElapsedTime) {
  const bool bControl = nPlayMode == kPlayerHasControl;
  const bool bAtHintSign = Contains(kHintSignZone, fPlayerCenterX, fPlayerCenterY);
  const bool bAtDinoPrompt = Contains(kDinoPromptZone, fPlayerCenterX, fPlayerCenterY);
  const bool bPrompt = (bAtHintSign && bHintSignRead == kFlagClear && bControl) ||
                       (bAtDinoPrompt && bDinoSignRead == kFlagClear && bControl);
  if (bPrompt) {
    DrawPartialSprite(kEKeyPos.x, kEKeyPos.y, sprEKey, 0, nEKeyFrame * kEKeyCell, kEKeyCell,
                      kEKeyCell);
    if (PeriodPassed(fEKeyTimer, fElapsedTime, kEKeyBlinkSeconds)) {
      nEKeyFrame += 1;
      if (nEKeyFrame > kEKeyLastFrame) nEKeyFrame = 0;
    }
  }

  // Read once, so both signs test the same press whatever showing the first panel does.
  const bool bUse = controls.use.bPressed;
  if (bAtHintSign && nPlayMode == kPlayerHasControl && bUse) {
    bHintSignRead = kFlagSet;
    bCoinCounterShown = kFlagSet;
    if (bHintPanelOpen != kFlagSet) events.Add(GameEvent::kPanelOpened);
    bHintPanelOpen = kFlagSet;
  }
  if (bHintPanelOpen == kFlagSet) {
    ShowPage(*this, kHintPanel, 0, fElapsedTime,
             [this] { DrawLines(*this, TextsOf(language).hintPanel, kBlack, kNoticeScale); });
  }

  if (Contains(kDinoOpenZone, fPlayerPosX, fPlayerPosY) && nPlayMode == kPlayerHasControl && bUse) {
    bDinoSignRead = kFlagSet;
    // Reported only on the change from closed to open; use pressed again over an open panel adds
    // no second event.
    if (bDinoPanelOpen != kFlagSet) events.Add(GameEvent::kPanelOpened);
    bDinoPanelOpen = kFlagSet;
  }
  if (bDinoPanelOpen == kFlagSet) {
    ShowPage(*this, kDinoPanel, 0, fElapsedTime, [] {});
  }
}
