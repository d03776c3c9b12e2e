// The tile collision: horizontal first at the rows where the step began, then vertical at the
// corrected x. A blocked axis snaps flush against the blocking cell and loses its velocity.
#include "game/phases.h"
#include "world/cells.h"
#include "world/tiles.h"

namespace {
// The probe box inside the player's one-cell square, cells from its top-left corner.
constexpr float kSideLeft = 0.2f;    // left side, horizontal test and floor/ceiling probes
constexpr float kSideRight = 0.8f;   // right side, horizontal test
constexpr float kFootRight = 0.7f;   // right probe of the floor and ceiling tests
constexpr float kBodyLow = 0.9f;     // lowest row the horizontal test covers
constexpr float kBodyHeight = 1.0f;  // the floor lies one cell below the top
}  // namespace

bool GameState::IsSolidCell(int32_t x, int32_t y) const {
  return !IsPassable(GetTile(x, y));
}

void ResolvePlayerCollision(GameState& s, float fFromY, TentativePosition& next) {
  float& x = next.fNewPlayerPosX;
  float& y = next.fNewPlayerPosY;

  const int32_t rTop = Trunc(fFromY);
  const int32_t rBottom = Trunc(fFromY + kBodyLow);
  if (s.fPlayerVelX <= 0.0f) {  // standing still tests the left side
    const int32_t c = Trunc(x + kSideLeft);
    if (s.IsSolidCell(c, rTop) || s.IsSolidCell(c, rBottom)) {
      x = static_cast<float>(Trunc(x)) + kSideRight;
      s.fPlayerVelX = 0.0f;
    }
  } else {
    const int32_t c = Trunc(x + kSideRight);
    if (s.IsSolidCell(c, rTop) || s.IsSolidCell(c, rBottom)) {
      x = static_cast<float>(Trunc(x)) + kSideLeft;
      s.fPlayerVelX = 0.0f;
    }
  }

  s.bPlayerOnGround = false;
  const int32_t c1 = Trunc(x + kSideLeft);
  const int32_t c2 = Trunc(x + kFootRight);
  if (s.fPlayerVelY <= 0.0f) {  // a vertical velocity of 0 tests the ceiling
    const int32_t r = Trunc(y);
    if (s.IsSolidCell(c1, r) || s.IsSolidCell(c2, r)) {
      y = static_cast<float>(Trunc(y)) + kBodyHeight;
      s.fPlayerVelY = 0.0f;
    }
  } else {
    const int32_t r = Trunc(y + kBodyHeight);
    if (s.IsSolidCell(c1, r) || s.IsSolidCell(c2, r)) {
      y = static_cast<float>(Trunc(y));
      s.fPlayerVelY = 0.0f;
      s.bPlayerOnGround = true;
    }
  }
}
