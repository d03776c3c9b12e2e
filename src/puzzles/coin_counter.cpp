// The coin counter in the top-right corner.
#include <string>

#include "game/skarrow_cave.h"
#include "game/state_values.h"
#include "puzzles/lamp_coins.h"

using namespace puzzles;

void SkarrowCave::DrawCoinCounter() {
  if (bCoinCounterShown != kFlagSet) return;
  DrawPartialSprite(kCoinIconPos.x, kCoinIconPos.y, sprCoinHUD, 0, 0, kCoinIconSize.x,
                    kCoinIconSize.y);
  const std::string sDigits = std::to_string(nCoins);
  DrawStringDecal(kCoinShadowPos, sDigits, kCoinShadowColour, kCoinDigitsScale);
  DrawStringDecal(kCoinDigitsPos, sDigits, kCoinDigitsColour, kCoinDigitsScale);
  // A debt is shown once, then forgotten.
  if (nCoins < 0) nCoins = 0;
}
