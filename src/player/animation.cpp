// The player sheet row: walk cycle, idle pair, rising pose, timed by frame-persistent timers
// that keep their remainders.
#include "game/skarrow_cave.h"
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

void SkarrowCave::ChoosePlayerAnimationRow(float fElapsedTime) {
  const float dt = fElapsedTime;
  const float vx = fPlayerVelX;
  if (vx <= -kWalkSpeed && bPlayerOnGround) {
    StepWalkRow(nPlayerRow, fWalkLeftTimer, dt);
  } else if (vx >= kWalkSpeed && bPlayerOnGround) {
    StepWalkRow(nPlayerRow, fWalkRightTimer, dt);
  } else if (vx > -kWalkSpeed && vx < kWalkSpeed && bPlayerOnGround) {
    // No range test: a walk or jump row stays until the idle timer next passes its period.
    if (PeriodPassed(fIdleTimer, dt, kIdlePeriod)) {
      nPlayerRow = nPlayerRow + 1;
      if (nPlayerRow > kLastIdleRow) nPlayerRow = kFirstIdleRow;
    }
  } else if (fPlayerVelY < 0.0f && !bPlayerOnGround) {
    if (PeriodPassed(fAirTimer, dt, kRiseDelay)) {
      nPlayerRow = kRisingRow;
    }
  }
  if (bPlayerOnGround) fAirTimer = 0.0f;
}
