// The coin counter in the top-right corner.
#include <string>

#include "game/phases.h"
#include "game/state_values.h"
#include "puzzles/lamp_coins.h"

using namespace puzzles;

void DrawCoinCounter(GameState& s, Canvas& canvas) {
  if (s.bCoinCounterShown != kFlagSet) return;
  if (canvas.Shown()) {
    canvas.DrawPartialSprite(kCoinIconPos.x, kCoinIconPos.y, canvas.pictures.sprCoinHUD, 0, 0,
                             kCoinIconSize.x, kCoinIconSize.y);
    const std::string sDigits = std::to_string(s.nCoins);
    canvas.DrawStringDecal(kCoinShadowPos, sDigits, kCoinShadowColour, kCoinDigitsScale);
    canvas.DrawStringDecal(kCoinDigitsPos, sDigits, kCoinDigitsColour, kCoinDigitsScale);
  }
  // A debt is shown once, then forgotten.
  if (s.nCoins < 0) s.nCoins = 0;
}
