// The hint menu, opened with H while the player has control and worked with the mouse.
#include "overlays/hint_menu.h"

#include <string>

#include "game/skarrow_cave.h"
#include "game/state_values.h"
#include "overlays/texts.h"

using namespace overlays;

namespace {

// The no-coin line, the offer with its buttons, or the locked lines of tabs 0 to 2. The general
// tab is never for sale, so it has none of them.
void UpdatePurchaseArea(SkarrowCave& game, bool bClick, int32_t nMouseX, int32_t nMouseY) {
  if (game.nMenuTab == kGeneralTab) return;
  const GameTexts& texts = TextsOf(game.language);
  if (game.nCoins == 0 && game.nMenuTab >= game.nHintsUnlocked) {
    DrawLine(game, texts.noCoin, kBrown, kNoticeScale);
    // Where Oui stands with coins, or on the line that says there are none (the French line's
    // box in either language, so that a run sounds the same in both).
    if (bClick && (Contains(kOuiBox, nMouseX, nMouseY) || Contains(kNoCoinBox, nMouseX, nMouseY))) {
      game.events.Add(GameEvent::kPurchaseRefused);
    }
  } else if (game.nMenuTab == game.nHintsUnlocked) {
    game.DrawPartialSprite(kOuiPos.x, kOuiPos.y, game.sprBoutonOui, 0, 0, kButtonSize.x,
                           kButtonSize.y);
    game.DrawPartialSprite(kNonPos.x, kNonPos.y, game.sprBoutonNon, 0, 0, kButtonSize.x,
                           kButtonSize.y);
    DrawLines(game, texts.offer, kBrown, kNoticeScale);
    if (bClick && Contains(kOuiBox, nMouseX, nMouseY) && game.nCoins > 0) {
      game.nCoins -= 1;
      game.nHintsUnlocked += 1;
      game.events.Add(GameEvent::kHintBought);
    }
    // Non closes at once; the rest of the frame still runs over the page already drawn.
    if (bClick && Contains(kNonBox, nMouseX, nMouseY)) GiveBack(game, kHintMenu);
  } else if (game.nMenuTab > game.nHintsUnlocked) {
    const std::string sNext = std::string(texts.lockedHint.sText) +
                              std::to_string(game.nHintsUnlocked + 1) +
                              std::string(texts.lockedHintEnd);
    DrawLine(game, texts.locked, kBrown, kNoticeScale);
    game.DrawStringDecal(texts.lockedHint.pos, sNext, kBrown, kNoticeScale);
  }
}

void DrawHints(SkarrowCave& game) {
  const bool bGeneral = game.nMenuTab == kGeneralTab;
  if (!bGeneral && game.nHintsUnlocked < game.nMenuTab + 1) return;
  const olc::Pixel colour = bGeneral ? kGeneralTextColour : kBrown;
  for (const HintLine& hint : TextsOf(game.language).hints) {
    if (hint.nTab != game.nMenuTab) continue;
    if (hint.nRoom != kAnyRoom && hint.nRoom != game.nRoom) continue;
    DrawLine(game, hint.line, colour, kHintScale);
  }
}

}  // namespace

void SkarrowCave::UpdateHintMenu(float fElapsedTime) {
  if (controls.menu.bPressed && nPlayMode == kPlayerHasControl) {
    if (bMenuOpen != kFlagSet) events.Add(GameEvent::kMenuOpened);
    bMenuOpen = kFlagSet;
    fMenuTimer = 0.0f;
  }
  if (bMenuOpen != kFlagSet) return;

  const bool bClick = controls.pointer.bPressed;
  const int32_t nMouseX = controls.nPointerX;
  const int32_t nMouseY = controls.nPointerY;
  ShowPage(*this, kHintMenu, nMenuTab, fElapsedTime, [&] {
    UpdatePurchaseArea(*this, bClick, nMouseX, nMouseY);
    // The page drawn above is the old tab's; the hints below already follow the click.
    if (bClick) {
      for (int32_t k = 0; k < kTabCount; ++k) {
        if (!Contains(kTabBoxes[k], nMouseX, nMouseY)) continue;
        if (nMenuTab != k) events.Add(GameEvent::kTabChosen);
        nMenuTab = k;
      }
    }
    DrawHints(*this);
  });
}
