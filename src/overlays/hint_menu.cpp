// The hint menu, opened with H while the player has control and worked with the mouse.
#include "overlays/hint_menu.h"

#include <string>

#include "game/phases.h"
#include "game/state_values.h"
#include "overlays/texts.h"

using namespace overlays;

namespace {

// The no-coin line, the offer with its buttons, or the locked lines of tabs 0 to 2. The general
// tab is never for sale, so it has none of them.
void UpdatePurchaseArea(GameState& s, GameEvents& events, Canvas& canvas, bool bClick,
                        int32_t nMouseX, int32_t nMouseY) {
  if (s.nMenuTab == kGeneralTab) return;
  const GameTexts& texts = TextsOf(canvas.language);
  if (s.nCoins == 0 && s.nMenuTab >= s.nHintsUnlocked) {
    DrawLine(canvas, texts.noCoin, kBrown, kNoticeScale);
    // Where Oui stands with coins, or on the line that says there are none (the French line's
    // box in either language, so that a run sounds the same in both).
    if (bClick && (Contains(kOuiBox, nMouseX, nMouseY) || Contains(kNoCoinBox, nMouseX, nMouseY))) {
      events.Add(GameEvent::kPurchaseRefused);
    }
  } else if (s.nMenuTab == s.nHintsUnlocked) {
    canvas.DrawPartialSprite(kOuiPos.x, kOuiPos.y, canvas.pictures.sprBoutonOui, 0, 0,
                             kButtonSize.x, kButtonSize.y);
    canvas.DrawPartialSprite(kNonPos.x, kNonPos.y, canvas.pictures.sprBoutonNon, 0, 0,
                             kButtonSize.x, kButtonSize.y);
    DrawLines(canvas, texts.offer, kBrown, kNoticeScale);
    if (bClick && Contains(kOuiBox, nMouseX, nMouseY) && s.nCoins > 0) {
      s.nCoins -= 1;
      s.nHintsUnlocked += 1;
      events.Add(GameEvent::kHintBought);
    }
    // Non closes at once; the rest of the frame still runs over the page already drawn.
    if (bClick && Contains(kNonBox, nMouseX, nMouseY)) GiveBack(s, events, kHintMenu);
  } else if (s.nMenuTab > s.nHintsUnlocked && canvas.Shown()) {
    const std::string sNext = std::string(texts.lockedHint.sText) +
                              std::to_string(s.nHintsUnlocked + 1) +
                              std::string(texts.lockedHintEnd);
    DrawLine(canvas, texts.locked, kBrown, kNoticeScale);
    canvas.DrawStringDecal(texts.lockedHint.pos, sNext, kBrown, kNoticeScale);
  }
}

void DrawHints(const GameState& s, Canvas& canvas) {
  if (!canvas.Shown()) return;
  const bool bGeneral = s.nMenuTab == kGeneralTab;
  if (!bGeneral && s.nHintsUnlocked < s.nMenuTab + 1) return;
  const olc::Pixel colour = bGeneral ? kGeneralTextColour : kBrown;
  for (const HintLine& hint : TextsOf(canvas.language).hints) {
    if (hint.nTab != s.nMenuTab) continue;
    if (hint.nRoom != kAnyRoom && hint.nRoom != s.nRoom) continue;
    DrawLine(canvas, hint.line, colour, kHintScale);
  }
}

}  // namespace

void UpdateHintMenu(GameState& s, const Controls& c, GameEvents& events, Canvas& canvas,
                    float fElapsedTime) {
  if (c.menu.bPressed && s.nPlayMode == kPlayerHasControl) {
    if (s.bMenuOpen != kFlagSet) events.Add(GameEvent::kMenuOpened);
    s.bMenuOpen = kFlagSet;
    s.fMenuTimer = 0.0f;
  }
  if (s.bMenuOpen != kFlagSet) return;

  const bool bClick = c.pointer.bPressed;
  const int32_t nMouseX = c.nPointerX;
  const int32_t nMouseY = c.nPointerY;
  ShowPage(s, c, events, canvas, kHintMenu, s.nMenuTab, fElapsedTime, [&] {
    UpdatePurchaseArea(s, events, canvas, bClick, nMouseX, nMouseY);
    // The page drawn above is the old tab's; the hints below already follow the click.
    if (bClick) {
      for (int32_t k = 0; k < kTabCount; ++k) {
        if (!Contains(kTabBoxes[k], nMouseX, nMouseY)) continue;
        if (s.nMenuTab != k) events.Add(GameEvent::kTabChosen);
        s.nMenuTab = k;
      }
    }
    DrawHints(s, canvas);
  });
}
