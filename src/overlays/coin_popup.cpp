// The coin popup: opened by the first lamp (src/puzzles) through bCoinPopupOpen, closed here.
#include "overlays/coin_popup.h"

#include "game/phases.h"
#include "overlays/texts.h"

using namespace overlays;

void UpdateCoinPopup(GameState& s, const Controls& c, GameEvents& events, Canvas& canvas,
                     float fElapsedTime) {
  if (s.bCoinPopupOpen != kFlagSet) return;
  ShowPage(s, c, events, canvas, kCoinPopup, 0, fElapsedTime,
           [&canvas] { DrawLines(canvas, TextsOf(canvas.language).popup, kBrown, kNoticeScale); });
}
