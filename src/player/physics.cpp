// The player step: centre snapshot, controls, gravity, drag, limits, tentative move and collision,
// and the commit. A frame that would move more than half a cell runs as a chain of short steps.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/skarrow_cave.h"

namespace {
constexpr float kCentreOffset = 0.5f;    // cells from the top-left corner to the centre
constexpr float kGroundAccel = 25.0f;    // cells/s², a held direction key on the ground
constexpr float kAirAccel = 15.0f;       // cells/s², a held direction key in the air
constexpr float kGravity = 20.0f;        // cells/s², downward
constexpr float kJumpVelocity = -12.0f;  // cells/s, upward
constexpr int32_t kTakeOffRow = 8;       // player sheet row a jump sets
constexpr float kGroundDrag = 3.0f;      // 1/s: vx loses vx × 3 × dt per frame on the ground
constexpr float kStopSpeed = 0.01f;      // cells/s: slower than this on the ground is a stop
constexpr float kMaxSpeedX = 10.0f;      // cells/s
constexpr float kMaxSpeedY = 100.0f;     // cells/s
constexpr float kMaxStep = 0.5f;         // cells a single collision step may cover per axis
// The most collision steps a frame is cut into: some hundredths of a second of work, a few
// tenths under the sanitizers.
constexpr int32_t kMostSubSteps = 1 << 20;
// The longest frame the game plays, s (about 87 minutes): as many steps as the most, each of the
// longest a step may be at the speed limit. A longer frame (a machine woken from sleep) plays as
// this long: cut into longer steps it would carry the player through rock.
constexpr float kLongestFrame = static_cast<float>(kMostSubSteps) * (kMaxStep / kMaxSpeedY);
// A fall longer than this ends in a landing.
constexpr float kLandingFall = 1.0f;  // cells

// What the collision steps of a frame carry from one step to the next. Compared bit for bit:
// when one step ends as it began, every later step of the frame would too.
struct StepState {
  float fFromX, fFromY, fVelX, fVelY;
  bool bOnGround;
  int32_t nCol, nRow;

  bool SameAs(const StepState& o) const {
    return SameBits(fFromX, o.fFromX) && SameBits(fFromY, o.fFromY) && SameBits(fVelX, o.fVelX) &&
           SameBits(fVelY, o.fVelY) && bOnGround == o.bOnGround && nCol == o.nCol && nRow == o.nRow;
  }
  static bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

// The player as the frame found him, for the frame's take-off and landing.
struct FrameStart {
  bool bControl, bOnGround;
  float fPosY, fVelY;
};

// A jump sets the velocity upward from rest on the ground; a landing ends a fall of more than
// kLandingFall. Told from the whole frame, sub-steps and collision included, and only when the
// player had control (a paused frame leaves the ground flag false and the velocity as it was).
void RaiseTakeOffAndLanding(SkarrowCave& game, const FrameStart& start, float fNewPosY) {
  if (!start.bControl) return;
  if (start.bOnGround && start.fVelY == 0.0f && !game.bPlayerOnGround && game.fPlayerVelY < 0.0f) {
    game.events.Add(GameEvent::kJump);
  }
  SkarrowCave::Fall& fall = game.fall;
  // A player put somewhere from outside (a replay's set, a test's scene) starts his fall there.
  if (!StepState::SameBits(start.fPosY, fall.fLastY)) fall.fTop = start.fPosY;
  if (fNewPosY < fall.fTop) fall.fTop = fNewPosY;
  if (!start.bOnGround && game.bPlayerOnGround && fNewPosY - fall.fTop > kLandingFall) {
    game.events.Add(GameEvent::kLanding);
  }
  if (game.bPlayerOnGround) fall.fTop = fNewPosY;
  fall.fLastY = fNewPosY;  // the commit stores it: the player has control
}
}  // namespace

float PlayedFrameTime(float fElapsedTime) {
  return fElapsedTime > kLongestFrame ? kLongestFrame : fElapsedTime;
}

int32_t PlayerSubSteps(float fElapsedTime) {
  // Sized from the speed limit, since the velocity may grow within the frame.
  const double n =
      std::ceil(static_cast<double>(PlayedFrameTime(fElapsedTime)) * kMaxSpeedY / kMaxStep);
  if (n < 1.0) return 1;
  return n < kMostSubSteps ? static_cast<int32_t>(n) : kMostSubSteps;
}

void SkarrowCave::TakeCentreSnapshot() {
  fPlayerCenterX = fPlayerPosX + kCentreOffset;
  fPlayerCenterY = fPlayerPosY + kCentreOffset;
}

void SkarrowCave::ApplyPlayerForces(float dt) {
  const bool bControl = nPlayMode == kPlayerHasControl;
  if (controls.bFocused) {
    // The ground flag here is still the previous step's.
    if (bControl && controls.left.bHeld) {
      const float a = bPlayerOnGround ? -kGroundAccel : -kAirAccel;
      fPlayerVelX = (a * dt) + fPlayerVelX;
      nPlayerCol = nCarry + 1;
    }
    if (bControl && controls.right.bHeld) {
      const float a = bPlayerOnGround ? kGroundAccel : kAirAccel;
      fPlayerVelX = (a * dt) + fPlayerVelX;
      nPlayerCol = nCarry;
    }
    // Before gravity, so the step after a landing (vy exactly 0, on the ground) can jump.
    if (bControl && controls.jump.bHeld && fPlayerVelY == 0.0f && bPlayerOnGround) {
      nPlayerRow = kTakeOffRow;
      fPlayerVelY = kJumpVelocity;
    }
  }
  if (bControl) fPlayerVelY = (dt * kGravity) + fPlayerVelY;
  if (bPlayerOnGround) {
    // From 1/3 s on, vx − (vx × 3) × dt would throw the player backwards: stop instead.
    if (kGroundDrag * dt >= 1.0f) {
      fPlayerVelX = 0.0f;
    } else {
      fPlayerVelX = fPlayerVelX - (fPlayerVelX * kGroundDrag) * dt;
      if (std::fabs(fPlayerVelX) < kStopSpeed) fPlayerVelX = 0.0f;
    }
  }
  if (fPlayerVelX > kMaxSpeedX) {
    fPlayerVelX = kMaxSpeedX;
  } else if (fPlayerVelX < -kMaxSpeedX) {
    fPlayerVelX = -kMaxSpeedX;
  }
  if (fPlayerVelY > kMaxSpeedY) fPlayerVelY = kMaxSpeedY;
  if (fPlayerVelY < -kMaxSpeedY) fPlayerVelY = -kMaxSpeedY;
}

TentativePosition SkarrowCave::StepPlayerPhysics(float fElapsedTime) {
  const FrameStart start{nPlayMode == kPlayerHasControl, bPlayerOnGround, fPlayerPosY, fPlayerVelY};
  const TentativePosition next = MovePlayer(fElapsedTime);
  RaiseTakeOffAndLanding(*this, start, next.fNewPlayerPosY);
  return next;
}

TentativePosition SkarrowCave::MovePlayer(float fElapsedTime) {
  const float dt = PlayedFrameTime(fElapsedTime);
  const float fVelX = fPlayerVelX;
  const float fVelY = fPlayerVelY;
  const int32_t nCol = nPlayerCol;
  const int32_t nRow = nPlayerRow;

  ApplyPlayerForces(dt);
  const float fStepX = fPlayerVelX * dt;
  const float fStepY = fPlayerVelY * dt;
  if (!(std::fabs(fStepX) > kMaxStep || std::fabs(fStepY) > kMaxStep)) {
    TentativePosition next{fPlayerPosX + fStepX, fPlayerPosY + fStepY};
    ResolvePlayerCollision(fPlayerPosY, next);
    return next;
  }

  // Too long for one collision step: undo and run the frame as n short steps, each starting
  // where the last one was corrected to (or, while paused, where the player is stored, as a
  // chain of paused frames would). A chain that comes to rest stops there.
  fPlayerVelX = fVelX;
  fPlayerVelY = fVelY;
  nPlayerCol = nCol;
  nPlayerRow = nRow;
  const int32_t n = PlayerSubSteps(dt);
  const float fSubDt = dt / static_cast<float>(n);
  float fFromX = fPlayerPosX;
  float fFromY = fPlayerPosY;
  TentativePosition next{fFromX, fFromY};
  StepState before{fFromX,          fFromY,     fPlayerVelX, fPlayerVelY,
                   bPlayerOnGround, nPlayerCol, nPlayerRow};
  for (int32_t i = 0; i < n; ++i) {
    ApplyPlayerForces(fSubDt);
    next = {fFromX + fPlayerVelX * fSubDt, fFromY + fPlayerVelY * fSubDt};
    ResolvePlayerCollision(fFromY, next);
    if (nPlayMode == kPlayerHasControl) {
      fFromX = next.fNewPlayerPosX;
      fFromY = next.fNewPlayerPosY;
    }
    const StepState after{fFromX,          fFromY,     fPlayerVelX, fPlayerVelY,
                          bPlayerOnGround, nPlayerCol, nPlayerRow};
    if (after.SameAs(before)) break;
    before = after;
  }
  return next;
}

void SkarrowCave::CommitPlayerPosition(const TentativePosition& next) {
  if (nPlayMode != kPlayerHasControl) return;
  fPlayerPosX = next.fNewPlayerPosX;
  fPlayerPosY = next.fNewPlayerPosY;
}
