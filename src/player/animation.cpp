// The player sheet row: walk cycle, idle pair, rising pose, timed by frame-persistent timers
// that keep their remainders.
#include "game/skarrow_cave.h"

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
  fTimer = fTimer + dt;
  if (fTimer > kWalkPeriod) {
    fTimer = fTimer - kWalkPeriod;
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
    fIdleTimer = fIdleTimer + dt;
    if (fIdleTimer > kIdlePeriod) {
      nPlayerRow = nPlayerRow + 1;
      fIdleTimer = fIdleTimer - kIdlePeriod;
      if (nPlayerRow > kLastIdleRow) nPlayerRow = kFirstIdleRow;
    }
  } else if (fPlayerVelY < 0.0f && !bPlayerOnGround) {
    fAirTimer = fAirTimer + dt;
    if (fAirTimer > kRiseDelay) {
      fAirTimer = fAirTimer - kRiseDelay;
      nPlayerRow = kRisingRow;
    }
  }
  if (bPlayerOnGround) fAirTimer = 0.0f;
}
