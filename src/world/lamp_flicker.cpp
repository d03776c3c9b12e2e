// The lit lamps cycle through their eight sheet rows, one row per period.
#include "game/skarrow_cave.h"
#include "game/timers.h"

namespace {
constexpr float kLampPeriod = 0.2f;  // s per flicker row
constexpr int32_t kLastLampRow = 7;  // rows 0 to 7 of the lamp sheet
}  // namespace

void SkarrowCave::AdvanceLampFlicker(float fElapsedTime) {
  // At most one row per frame: a long frame leaves the rest for the following frames.
  if (PeriodPassed(fLampTimer, fElapsedTime, kLampPeriod)) nLampFrame += 1;
  if (nLampFrame > kLastLampRow) nLampFrame = 0;
}
