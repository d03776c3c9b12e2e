/*
 * Checks which sprite row the player shows for a given velocity, ground contact and set of timers.
 * The first two tests set the state by hand and call ChoosePlayerAnimationRow directly; the last
 * two run whole frames with keys held, so that movement supplies the state. On the ground, walking
 * cycles through rows 2 to 8 and standing alternates 0 and 1; in the air, row 8 is the take-off
 * and row 11 the long rise. The row carries over from frame to frame, so what comes next depends
 * on the row already shown as well as on the timers.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_rig.h"

namespace {

TEST(Animation, RowFromVelocityGroundAndTimers) {
  // The state before the call, the length of the frame and the row expected after it. The four
  // timers stand in the order left, right, idle, air.
  struct Case {
    const char* what;
    int32_t row;
    float vx, vy;
    bool ground;
    float walkLeft, walkRight, idle, air;
    float dt;
    int32_t wantRow;
  };
  const Case cases[] = {
      {"walking right from idle row 0 starts the cycle", 0, 1.0f, 0.0f, true, 0, 0, 0, 0, 0.016f,
       2},
      {"walking right from idle row 1", 1, 1.0f, 0.0f, true, 0, 0, 0, 0, 0.016f, 2},
      {"walking left from the rising row", 11, -1.0f, 0.0f, true, 0, 0, 0, 0, 0.016f, 2},
      {"a kept remainder steps on the first frame", 0, 1.0f, 0.0f, true, 0, 0.09f, 0, 0, 0.02f, 3},
      {"exactly 0.1 s does not step", 4, 1.0f, 0.0f, true, 0, 0.05f, 0, 0, 0.05f, 4},
      {"row 8 steps round to 2", 8, 1.0f, 0.0f, true, 0, 0.09f, 0, 0, 0.02f, 2},
      {"the take-off row 8 goes on from 8", 8, 1.0f, 0.0f, true, 0, 0, 0, 0, 0.016f, 8},
      {"vx -0.2 exactly is walking left", 5, -0.2f, 0.0f, true, 0.09f, 0, 0, 0, 0.02f, 6},
      {"vx 0.2 exactly is walking right", 5, 0.2f, 0.0f, true, 0, 0.09f, 0, 0, 0.02f, 6},
      {"vx 0.19 is standing", 5, 0.19f, 0.0f, true, 0, 0.09f, 0.5f, 0, 0.02f, 5},
      {"standing keeps a walk row until the idle timer passes", 6, 0.0f, 0.0f, true, 0, 0, 0.5f, 0,
       0.1f, 6},
      {"then a walk row becomes idle row 0", 6, 0.0f, 0.0f, true, 0, 0, 0.99f, 0, 0.02f, 0},
      {"the rising row becomes idle row 0", 11, 0.0f, 0.0f, true, 0, 0, 0.99f, 0, 0.02f, 0},
      {"idle row 0 to 1", 0, 0.0f, 0.0f, true, 0, 0, 0.99f, 0, 0.02f, 1},
      {"idle row 1 to 0", 1, 0.0f, 0.0f, true, 0, 0, 0.99f, 0, 0.02f, 0},
      {"exactly 1.0 s of standing does not step", 0, 0.0f, 0.0f, true, 0, 0, 0.5f, 0, 0.5f, 0},
      {"rising past 0.4 s shows the rising row", 8, 0.0f, -3.0f, false, 0, 0, 0, 0.39f, 0.02f, 11},
      {"rising under 0.4 s keeps the take-off row", 8, 0.0f, -3.0f, false, 0, 0, 0, 0.3f, 0.02f, 8},
      {"falling keeps the row", 4, 2.0f, 3.0f, false, 0, 0, 0, 0.39f, 0.02f, 4},
      {"paused: vy 0 in the air keeps the row", 1, 0.0f, 0.0f, false, 0, 0, 0.99f, 0.39f, 0.02f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case keeps timers and rows from leaking into the next one.
    GameRig rig;
    rig.game.nPlayerRow = c.row;
    rig.game.fPlayerVelX = c.vx;
    rig.game.fPlayerVelY = c.vy;
    rig.game.bPlayerOnGround = c.ground;
    rig.game.fWalkLeftTimer = c.walkLeft;
    rig.game.fWalkRightTimer = c.walkRight;
    rig.game.fIdleTimer = c.idle;
    rig.game.fAirTimer = c.air;
    ChoosePlayerAnimationRow(rig.game.State(), c.dt);
    EXPECT_EQ(rig.game.nPlayerRow, c.wantRow);
    // Only the timer of the branch that ran moves; the air timer restarts on the ground.
    const bool walkingLeft = c.ground && c.vx <= -0.2f;
    // Both walking bounds include 0.2 itself, and any slower speed on the ground counts as
    // standing.
    const bool walkingRight = c.ground && c.vx >= 0.2f;
    const bool standing = c.ground && !walkingLeft && !walkingRight;
    const bool rising = !c.ground && c.vy < 0.0f;
    // A timer counts as having run when its value changed. A new case whose dt equals the step
    // limit could bring the timer back to its starting value and fail here although it ran.
    EXPECT_EQ(rig.game.fWalkLeftTimer != c.walkLeft, walkingLeft);
    EXPECT_EQ(rig.game.fWalkRightTimer != c.walkRight, walkingRight);
    EXPECT_EQ(rig.game.fIdleTimer != c.idle, standing);
    if (c.ground) {
      EXPECT_EQ(rig.game.fAirTimer, 0.0f);
    } else {
      // Only rising adds air time: falling, or a vertical speed of 0 in the air, leaves the timer
      // as it was.
      EXPECT_EQ(rig.game.fAirTimer != c.air, rising);
    }
  }
}

TEST(Animation, TimersKeepTheirRemainder) {
  GameRig rig;
  rig.game.nPlayerRow = 3;
  rig.game.fPlayerVelX = 1.0f;
  rig.game.bPlayerOnGround = true;
  rig.game.fWalkRightTimer = 0.09f;
  // 0.09 + 0.25 = 0.34 is over three times the 0.1 limit, yet the row moves only from 3 to 4 and
  // 0.24 stays on the timer.
  ChoosePlayerAnimationRow(rig.game.State(), 0.25f);  // a slow frame
  EXPECT_EQ(rig.game.nPlayerRow, 4);
  // The bits are compared, so the expected value must add and subtract in this same order; another
  // order could round differently.
  EXPECT_EQ(Bits(rig.game.fWalkRightTimer), Bits((0.09f + 0.25f) - 0.1f));
  // 0.24 s are left: one row per frame, however short the frames, until under 0.1 s.
  const int32_t want[] = {5, 6, 6, 6};
  // The frames add no time and only use up the remainder: 0.24 to 0.14 gives row 5, 0.14 to 0.04
  // gives row 6, and 0.04 is too little for another step.
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("frame of 0 s number " + std::to_string(i + 1));
    ChoosePlayerAnimationRow(rig.game.State(), 0.0f);
    EXPECT_EQ(rig.game.nPlayerRow, want[i]);
  }
}

// The rows of a whole jump: take-off, rising pose, the fall, the landing, then idle or walking.
TEST(Animation, RowsThroughAJumpAndTheLanding) {
  const float dt = 1.0f / 60.0f;
  GameRig rig;
  // Two seconds of frames let the player settle on the floor before the jump.
  rig.Frames(120, dt);
  ASSERT_TRUE(rig.game.bPlayerOnGround);
  // Cleared so that the idle timer cannot pass 1.0 s on the landing frame, which would turn row 11
  // into 0 while the fall loop still expects 11.
  rig.game.fIdleTimer = 0.0f;
  rig.h.KeyDown(olc::Key::SPACE);
  rig.Frames(1, dt);
  // The key is released after one frame, since holding it would start another jump on landing.
  rig.h.KeyUp(olc::Key::SPACE);
  EXPECT_EQ(rig.game.nPlayerRow, 8) << "take-off";
  EXPECT_LT(rig.game.fPlayerVelY, 0.0f);
  int frames = 1;
  // The condition works out the air timer of the coming frame, so the loop stops just before the
  // frame that passes 0.4 s. The cap of 60 ends it if the timer never moves.
  while (rig.game.fAirTimer + dt <= 0.4f && frames < 60) {
    rig.Frames(1, dt);
    ++frames;
    EXPECT_EQ(rig.game.nPlayerRow, 8) << "still under 0.4 s of rising after " << frames;
  }
  rig.Frames(1, dt);
  EXPECT_LT(rig.game.fPlayerVelY, 0.0f);
  EXPECT_EQ(rig.game.nPlayerRow, 11) << "rising for more than 0.4 s";
  for (int i = 0; i < 120 && !rig.game.bPlayerOnGround; ++i) {
    rig.Frames(1, dt);
    EXPECT_EQ(rig.game.nPlayerRow, 11) << "the rising row stays through the fall";
  }
  ASSERT_TRUE(rig.game.bPlayerOnGround);
  EXPECT_EQ(rig.game.fPlayerPosY, 5.0f);
  // Standing keeps row 11 until the idle timer next passes 1.0 s.
  rig.game.fIdleTimer = 0.5f;
  rig.Frames(1, dt);
  EXPECT_EQ(rig.game.nPlayerRow, 11);
  // 0.99 + 1/60 is about 1.007, just past the limit.
  rig.game.fIdleTimer = 0.99f;
  rig.Frames(1, dt);
  EXPECT_EQ(rig.game.nPlayerRow, 0);
  // Walking from row 11 starts the cycle at 2 at once.
  rig.game.nPlayerRow = 11;
  // From 0 the 0.05 s frame stays under the 0.1 s limit, so row 2 comes from entering the cycle
  // and not from a step.
  rig.game.fWalkRightTimer = 0.0f;
  rig.h.KeyDown(olc::Key::D);
  rig.Frames(1, 0.05f);  // fast enough on the first frame to count as walking
  EXPECT_GE(rig.game.fPlayerVelX, 0.2f);
  EXPECT_EQ(rig.game.nPlayerRow, 2);
}

// Jumping needs the key to be down, not newly pressed, so one long hold gives jump after jump.
TEST(Animation, HoldingJumpJumpsAgainRightAfterEachLanding) {
  const float dt = 1.0f / 60.0f;
  GameRig rig;
  rig.Frames(120, dt);
  rig.h.KeyDown(olc::Key::SPACE);
  int landings = 0;
  for (int i = 0; i < 200 && landings < 2; ++i) {
    rig.Frames(1, dt);
    if (rig.game.bPlayerOnGround) {
      ++landings;
      // This extra frame puts the player back in the air, so the next pass of the loop does not
      // count the same landing twice.
      rig.Frames(1, dt);
      EXPECT_EQ(rig.game.nPlayerRow, 8) << "jumped again on the frame after landing " << landings;
      EXPECT_LT(rig.game.fPlayerVelY, 0.0f);
    }
  }
  EXPECT_EQ(landings, 2) << "the jumps should land";
}

}  // namespace
