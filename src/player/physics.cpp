// The player step: centre snapshot, controls, gravity, drag, limits, tentative move and collision,
// and the commit. A frame that would move more than half a cell runs as a chain of short steps.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/phases.h"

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
void RaiseTakeOffAndLanding(const GameState& s, const FrameStart& start, float fNewPosY, Fall& fall,
                            GameEvents& events) {
  if (!start.bControl) return;
  if (start.bOnGround && start.fVelY == 0.0f && !s.bPlayerOnGround && s.fPlayerVelY < 0.0f) {
    events.Add(GameEvent::kJump);
  }
  // A player put somewhere from outside (a replay's set, a test's scene) starts his fall there.
  if (!StepState::SameBits(start.fPosY, fall.fLastY)) fall.fTop = start.fPosY;
  if (fNewPosY < fall.fTop) fall.fTop = fNewPosY;
  if (!start.bOnGround && s.bPlayerOnGround && fNewPosY - fall.fTop > kLandingFall) {
    events.Add(GameEvent::kLanding);
  }
  if (s.bPlayerOnGround) fall.fTop = fNewPosY;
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

void TakeCentreSnapshot(GameState& s) {
  s.fPlayerCenterX = s.fPlayerPosX + kCentreOffset;
  s.fPlayerCenterY = s.fPlayerPosY + kCentreOffset;
}

void ApplyPlayerForces(GameState& s, const Controls& controls, float dt) {
  const bool bControl = s.nPlayMode == kPlayerHasControl;
  if (controls.bFocused) {
    // The ground flag here is still the previous step's.
    if (bControl && controls.left.bHeld) {
      const float a = s.bPlayerOnGround ? -kGroundAccel : -kAirAccel;
      s.fPlayerVelX = (a * dt) + s.fPlayerVelX;
      s.nPlayerCol = s.nCarry + 1;
    }
    if (bControl && controls.right.bHeld) {
      const float a = s.bPlayerOnGround ? kGroundAccel : kAirAccel;
      s.fPlayerVelX = (a * dt) + s.fPlayerVelX;
      s.nPlayerCol = s.nCarry;
    }
    // Before gravity, so the step after a landing (vy exactly 0, on the ground) can jump.
    if (bControl && controls.jump.bHeld && s.fPlayerVelY == 0.0f && s.bPlayerOnGround) {
      s.nPlayerRow = kTakeOffRow;
      s.fPlayerVelY = kJumpVelocity;
    }
  }
  if (bControl) s.fPlayerVelY = (dt * kGravity) + s.fPlayerVelY;
  if (s.bPlayerOnGround) {
    // From 1/3 s on, vx − (vx × 3) × dt would throw the player backwards: stop instead.
    if (kGroundDrag * dt >= 1.0f) {
      s.fPlayerVelX = 0.0f;
    } else {
      s.fPlayerVelX = s.fPlayerVelX - (s.fPlayerVelX * kGroundDrag) * dt;
      if (std::fabs(s.fPlayerVelX) < kStopSpeed) s.fPlayerVelX = 0.0f;
    }
  }
  if (s.fPlayerVelX > kMaxSpeedX) {
    s.fPlayerVelX = kMaxSpeedX;
  } else if (s.fPlayerVelX < -kMaxSpeedX) {
    s.fPlayerVelX = -kMaxSpeedX;
  }
  if (s.fPlayerVelY > kMaxSpeedY) s.fPlayerVelY = kMaxSpeedY;
  if (s.fPlayerVelY < -kMaxSpeedY) s.fPlayerVelY = -kMaxSpeedY;
}

TentativePosition StepPlayerPhysics(GameState& s, const Controls& c, Fall& fall, GameEvents& events,
                                    float fElapsedTime) {
  const FrameStart start{s.nPlayMode == kPlayerHasControl, s.bPlayerOnGround, s.fPlayerPosY,
                         s.fPlayerVelY};
  const TentativePosition next = MovePlayer(s, c, fElapsedTime);
  RaiseTakeOffAndLanding(s, start, next.fNewPlayerPosY, fall, events);
  return next;
}

TentativePosition MovePlayer(GameState& s, const Controls& c, float fElapsedTime) {
  const float dt = PlayedFrameTime(fElapsedTime);
  const float fVelX = s.fPlayerVelX;
  const float fVelY = s.fPlayerVelY;
  const int32_t nCol = s.nPlayerCol;
  const int32_t nRow = s.nPlayerRow;

  ApplyPlayerForces(s, c, dt);
  const float fStepX = s.fPlayerVelX * dt;
  const float fStepY = s.fPlayerVelY * dt;
  if (!(std::fabs(fStepX) > kMaxStep || std::fabs(fStepY) > kMaxStep)) {
    TentativePosition next{s.fPlayerPosX + fStepX, s.fPlayerPosY + fStepY};
    ResolvePlayerCollision(s, s.fPlayerPosY, next);
    return next;
  }

  // Too long for one collision step: undo and run the frame as n short steps, each starting
  // where the last one was corrected to (or, while paused, where the player is stored, as a
  // chain of paused frames would). A chain that comes to rest stops there.
  s.fPlayerVelX = fVelX;
  s.fPlayerVelY = fVelY;
  s.nPlayerCol = nCol;
  s.nPlayerRow = nRow;
  const int32_t n = PlayerSubSteps(dt);
  const float fSubDt = dt / static_cast<float>(n);
  float fFromX = s.fPlayerPosX;
  float fFromY = s.fPlayerPosY;
  TentativePosition next{fFromX, fFromY};
  StepState before{fFromX,       fFromY,      s.fPlayerVelX, s.fPlayerVelY, s.bPlayerOnGround,
                   s.nPlayerCol, s.nPlayerRow};
  for (int32_t i = 0; i < n; ++i) {
    ApplyPlayerForces(s, c, fSubDt);
    next = {fFromX + s.fPlayerVelX * fSubDt, fFromY + s.fPlayerVelY * fSubDt};
    ResolvePlayerCollision(s, fFromY, next);
    if (s.nPlayMode == kPlayerHasControl) {
      fFromX = next.fNewPlayerPosX;
      fFromY = next.fNewPlayerPosY;
    }
    const StepState after{
        fFromX,       fFromY,      s.fPlayerVelX, s.fPlayerVelY, s.bPlayerOnGround,
        s.nPlayerCol, s.nPlayerRow};
    if (after.SameAs(before)) break;
    before = after;
  }
  return next;
}

void CommitPlayerPosition(GameState& s, const TentativePosition& next) {
  if (s.nPlayMode != kPlayerHasControl) return;
  s.fPlayerPosX = next.fNewPlayerPosX;
  s.fPlayerPosY = next.fNewPlayerPosY;
}
