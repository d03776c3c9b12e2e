// The signs: a prompt near an unread sign, E opens its panel, E or Esc closes it after a second.
#include "overlays/signs.h"

#include "game/phases.h"
#include "overlays/texts.h"

using namespace overlays;

// Draws the blinking prompt, turns a use press inside a sign's zone into an open flag, then has
// ShowPage run each panel whose flag is set, in the same frame as the press. Opening needs player
// control; the call to ShowPage does not. The read flags only silence the prompt, so a read sign
// can be opened again.
void UpdateSigns(GameState& s, const Controls& c, GameEvents& events, Canvas& canvas,
                 float fElapsedTime) {
  const bool bControl = s.nPlayMode == kPlayerHasControl;
  const bool bAtHintSign = Contains(kHintSignZone, s.fPlayerCenterX, s.fPlayerCenterY);
  const bool bAtDinoPrompt = Contains(kDinoPromptZone, s.fPlayerCenterX, s.fPlayerCenterY);
  const bool bPrompt = (bAtHintSign && s.bHintSignRead == kFlagClear && bControl) ||
                       (bAtDinoPrompt && s.bDinoSignRead == kFlagClear && bControl);
  if (bPrompt) {
    // The two images are stacked vertically: frame 1 starts at pixel row 32.
    canvas.DrawPartialSprite(kEKeyPos.x, kEKeyPos.y, canvas.pictures.sprEKey, 0,
                             s.nEKeyFrame * kEKeyCell, kEKeyCell, kEKeyCell);
    if (PeriodPassed(s.fEKeyTimer, fElapsedTime, kEKeyBlinkSeconds)) {
      s.nEKeyFrame += 1;
      if (s.nEKeyFrame > kEKeyLastFrame) s.nEKeyFrame = 0;
    }
  }

  const bool bUse = c.use.bPressed;
  if (bAtHintSign && s.nPlayMode == kPlayerHasControl && bUse) {
    s.bHintSignRead = kFlagSet;
    s.bCoinCounterShown = kFlagSet;
    // Tested before the flag is set, so a press with the panel already open adds no second event.
    if (s.bHintPanelOpen != kFlagSet) events.Add(GameEvent::kPanelOpened);
    s.bHintPanelOpen = kFlagSet;
  }
  if (s.bHintPanelOpen == kFlagSet) {
    ShowPage(s, c, events, canvas, kHintPanel, 0, fElapsedTime, [&canvas] {
      DrawLines(canvas, TextsOf(canvas.language).hintPanel, kBlack, kNoticeScale);
    });
  }

  // At corner x 23.5 the centre is at 24.0, short of the prompt's 24.5, yet E already opens the
  // panel.
  if (Contains(kDinoOpenZone, s.fPlayerPosX, s.fPlayerPosY) && s.nPlayMode == kPlayerHasControl &&
      bUse) {
    s.bDinoSignRead = kFlagSet;
    if (s.bDinoPanelOpen != kFlagSet) events.Add(GameEvent::kPanelOpened);
    s.bDinoPanelOpen = kFlagSet;
  }
  if (s.bDinoPanelOpen == kFlagSet) {
    ShowPage(s, c, events, canvas, kDinoPanel, 0, fElapsedTime, [] {});
  }
}
