// The coin popup: opened by the first lamp (src/puzzles) through bCoinPopupOpen, closed here.
#include "overlays/coin_popup.h"

#include "overlays/texts.h"

using namespace overlays;

void SkarrowCave::UpdateCoinPopup(float fElapsedTime) {
  if (bCoinPopupOpen != kFlagSet) return;
  ShowPage(*this, kCoinPopup, 0, fElapsedTime,
           [this] { DrawLines(*this, TextsOf(language).popup, kBrown, kNoticeScale); });
}
