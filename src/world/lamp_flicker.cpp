// The lit lamps cycle through their eight sheet rows, one row per period.
#include "game/phases.h"
#include "game/timers.h"

namespace {
constexpr float kLampPeriod = 0.2f;  // s per flicker row
constexpr int32_t kLastLampRow = 7;  // rows 0 to 7 of the lamp sheet
}  // namespace

void AdvanceLampFlicker(GameState& s, float fElapsedTime) {
  // At most one row per frame: a long frame leaves the rest for the following frames.
  if (PeriodPassed(s.fLampTimer, fElapsedTime, kLampPeriod)) s.nLampFrame += 1;
  if (s.nLampFrame > kLastLampRow) s.nLampFrame = 0;
}
