// The player sheet row: walk cycle, idle pair, rising pose, timed by frame-persistent timers
// that keep their remainders.
#include "game/phases.h"
#include "game/timers.h"

namespace {
constexpr float kWalkSpeed = 0.2f;   // cells/s: at or beyond this on the ground is walking
constexpr float kWalkPeriod = 0.1f;  // s per walk row
constexpr int32_t kFirstWalkRow = 2;
constexpr int32_t kLastWalkRow = 8;
constexpr float kIdlePeriod = 1.0f;  // s per idle row
constexpr int32_t kLastIdleRow = 1;
constexpr float kRiseDelay = 0.4f;  // s of rising before the rising pose
constexpr int32_t kRisingRow = 11;

void StepWalkRow(int32_t& nRow, float& fTimer, float dt) {
  if (nRow > kLastWalkRow || nRow < kFirstWalkRow) nRow = kFirstWalkRow;
  if (PeriodPassed(fTimer, dt, kWalkPeriod)) {
    nRow = nRow + 1;
    if (nRow > kLastWalkRow) nRow = kFirstWalkRow;
  }
}
}  // namespace

void ChoosePlayerAnimationRow(GameState& s, float fElapsedTime) {
  const float dt = fElapsedTime;
  const float vx = s.fPlayerVelX;
  if (vx <= -kWalkSpeed && s.bPlayerOnGround) {
    StepWalkRow(s.nPlayerRow, s.fWalkLeftTimer, dt);
  } else if (vx >= kWalkSpeed && s.bPlayerOnGround) {
    StepWalkRow(s.nPlayerRow, s.fWalkRightTimer, dt);
  } else if (vx > -kWalkSpeed && vx < kWalkSpeed && s.bPlayerOnGround) {
    // No range test: a walk or jump row stays until the idle timer next passes its period.
    if (PeriodPassed(s.fIdleTimer, dt, kIdlePeriod)) {
      s.nPlayerRow = s.nPlayerRow + 1;
      if (s.nPlayerRow > kLastIdleRow) s.nPlayerRow = kFirstIdleRow;
    }
  } else if (s.fPlayerVelY < 0.0f && !s.bPlayerOnGround) {
    if (PeriodPassed(s.fAirTimer, dt, kRiseDelay)) {
      s.nPlayerRow = kRisingRow;
    }
  }
  if (s.bPlayerOnGround) s.fAirTimer = 0.0f;
}
