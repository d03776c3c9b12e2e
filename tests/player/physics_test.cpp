/*
 * Puts the player into a set state, runs frames of chosen lengths and checks the resulting
 * position, speed and ground flag, often to the exact float bits. GameRig carries whole frames;
 * two tests call StepPlayerPhysics directly, and one of them passes its result to
 * CommitPlayerPosition, so that computing a move and storing it stay separate steps. Expected
 * floats are written in a fixed order of operations, because another grouping can round to
 * different bits. The numbers rest on y growing downward, gravity of 20 cells/s², ground drag of 3
 * per second, and speed limits of 10 sideways and 100 vertically.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game_rig.h"
#include "world/cells.h"

namespace {

constexpr float kFrame60 = 1.0f / 60.0f;  // s

// Both coordinates go through Bits, so comparing two of these strings allows no tolerance, and a
// failed check prints x and y together.
std::string Pos(const SkarrowCave& g) {
  return "(" + Bits(g.fPlayerPosX) + ", " + Bits(g.fPlayerPosY) + ")";
}

// The cells the player's probe box covers: columns at 0.2 and 0.7, rows at 0 and 0.9 of its
// square. A player whose box touches a solid cell is inside rock.
bool InsideRock(const SkarrowCave& g) {
  // At x = 10.2 the probes are 10.4 and 10.9, both column 10; at x = 10.4 the right one is 11.1
  // and reaches into column 11.
  const int32_t cols[] = {Trunc(g.fPlayerPosX + 0.2f), Trunc(g.fPlayerPosX + 0.7f)};
  // The lower probe stops at 0.9 so that standing on a floor does not count as being in it: at y =
  // 5 the rows are 5 and 5.9, both row 5, and the solid row 6 is not touched.
  const int32_t rows[] = {Trunc(g.fPlayerPosY), Trunc(g.fPlayerPosY + 0.9f)};
  for (const int32_t c : cols)
    for (const int32_t r : rows)
      if (g.IsSolidCell(c, r)) return true;
  return false;
}

// A fall of 5 cells at 20 cells/s² takes about 0.71 s, so even the shortest total here, one frame
// of 1 s, is enough to land. The first six cases cover 3 s or less in very different slices, yet
// all must end on the same bits.
TEST(Physics, FallsFromTheStartOntoTheFloorOfRow6) {
  struct Case {
    float dt;
    int frames;
  };
  // Short frames as the Parts state them, and long ones that would drop through the floor.
  const Case cases[] = {{kFrame60, 180},    {1.0f / 144.0f, 432},
                        {1.0f / 30.0f, 90}, {0.25f, 12},
                        {0.5f, 6},          {1.0f, 1},
                        {2.0f, 1},          {5.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("dt " + std::to_string(c.dt) + " x " + std::to_string(c.frames));
    GameRig rig;
    rig.Frames(c.frames, c.dt);
    EXPECT_EQ(Pos(rig.game), "(" + Bits(2.0f) + ", " + Bits(5.0f) + ")");
    EXPECT_EQ(rig.game.fPlayerVelY, 0.0f);
    EXPECT_TRUE(rig.game.bPlayerOnGround);
  }
}

// The start is (2, 0), so the centre of (2.5, 0.5) is the old position plus half a cell, although
// y has already grown by the end of the frame. Code that reads the centre sees it one move behind
// the position.
TEST(Physics, FirstFrameCentreIsTakenBeforeTheMove) {
  GameRig rig;
  rig.Frames(1, kFrame60);
  EXPECT_EQ(rig.game.fPlayerCenterX, 2.5f);
  EXPECT_EQ(rig.game.fPlayerCenterY, 0.5f);
  EXPECT_GT(rig.game.fPlayerPosY, 0.0f);
}

TEST(Physics, WalkingAlongRow25StopsFlushWithTheWalls) {
  struct Case {
    olc::Key key;
    float dt;
    int frames;
    float wantX;
  };
  // The 60 Hz cases and the 0.5 s cases both last 4 s; the single frame of 3 s must reach the same
  // x, so a stall cannot carry the player through the wall or leave a gap before it.
  const Case cases[] = {
      {olc::Key::D, kFrame60, 240, 10.2f},   {olc::Key::RIGHT, kFrame60, 240, 10.2f},
      {olc::Key::A, kFrame60, 240, 4.8f},    {olc::Key::Q, kFrame60, 240, 4.8f},
      {olc::Key::LEFT, kFrame60, 240, 4.8f}, {olc::Key::D, 0.5f, 8, 10.2f},
      {olc::Key::A, 0.5f, 8, 4.8f},          {olc::Key::D, 3.0f, 1, 10.2f},
      {olc::Key::A, 3.0f, 1, 4.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(olc::KeyName(c.key)) + " at dt " + std::to_string(c.dt));
    GameRig rig;
    rig.Place(6.0f, 25.0f, 0.0f, 0.0f, false);
    rig.h.KeyDown(c.key);
    rig.Frames(c.frames, c.dt);
    EXPECT_EQ(Bits(rig.game.fPlayerPosX), Bits(c.wantX));
    EXPECT_EQ(Bits(rig.game.fPlayerPosY), Bits(25.0f));
    EXPECT_EQ(rig.game.fPlayerVelX, 0.0f) << "the wall takes the horizontal speed";
    EXPECT_TRUE(rig.game.bPlayerOnGround);
  }
}

// One step from a set state with held keys: what the keys, gravity, drag and limits give.
TEST(Physics, KeysGravityDragAndLimits) {
  const float dt = kFrame60;
  struct Case {
    const char* what;
    std::vector<olc::Key> keys;
    int32_t playMode, carry;
    GameRig::Player start;
    float wantVx, wantVy;
    // The expected column is nCarry when facing right and nCarry + 1 when facing left: carrying 2
    // gives 2 or 3, carrying 4 and facing right gives 4. A taken jump sets row 8; the other cases
    // keep the row they started with.
    int32_t wantCol, wantRow;
  };
  // A jump sets the speed to -12 and gravity still acts in the same step: 20/60 - 12 is about
  // -11.67. Expecting plain -12 would fail.
  const float jumpVy = (dt * 20.0f) + -12.0f;
  // clang-format off
  const Case cases[] = {
      {"jump with Space from the floor", {olc::Key::SPACE}, 1, 0,
       {2.0f, 5.0f, 0.0f, 0.0f, true, 0, 0}, 0.0f, jumpVy, 0, 8},
      {"jump with Z", {olc::Key::Z}, 1, 0,
       {2.0f, 5.0f, 0.0f, 0.0f, true, 0, 1}, 0.0f, jumpVy, 0, 8},
      {"jump with Up", {olc::Key::UP}, 1, 0,
       {2.0f, 5.0f, 0.0f, 0.0f, true, 0, 1}, 0.0f, jumpVy, 0, 8},
      {"no jump in the air", {olc::Key::SPACE}, 1, 0,
       {10.0f, 9.0f, 0.0f, 0.0f, false, 0, 3}, 0.0f, dt * 20.0f, 0, 3},
      {"no jump unless vy is exactly 0", {olc::Key::SPACE}, 1, 0,
       {10.0f, 9.0f, 0.0f, 0.001f, true, 0, 3}, 0.0f, (dt * 20.0f) + 0.001f, 0, 3},
      {"no jump while paused", {olc::Key::SPACE}, 0, 0,
       {2.0f, 5.0f, 0.0f, 0.0f, true, 0, 1}, 0.0f, 0.0f, 0, 1},
      {"left and right cancel and face right", {olc::Key::A, olc::Key::D}, 1, 2,
       {2.0f, 5.0f, 0.0f, 0.0f, true, 3, 0}, 0.0f, 0.0f, 2, 0},
      {"left faces left with the item", {olc::Key::LEFT}, 1, 2,
       {10.0f, 9.0f, 0.0f, 0.0f, false, 2, 0}, -15.0f * dt, dt * 20.0f, 3, 0},
      {"right in the air", {olc::Key::RIGHT}, 1, 4,
       {10.0f, 9.0f, 0.0f, 0.0f, false, 5, 0}, 15.0f * dt, dt * 20.0f, 4, 0},
      {"a direction key while paused does nothing", {olc::Key::D}, 0, 0,
       {10.0f, 9.0f, 0.0f, 0.0f, false, 1, 0}, 0.0f, 0.0f, 1, 0},
      {"vx 15 is cut to 10", {}, 1, 0,
       {10.0f, 9.0f, 15.0f, 0.0f, false, 0, 0}, 10.0f, dt * 20.0f, 0, 0},
      {"vx -15 is cut to -10", {}, 1, 0,
       {12.0f, 9.0f, -15.0f, 0.0f, false, 0, 0}, -10.0f, dt * 20.0f, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig rig;
    rig.HoldOnly(c.keys);
    rig.Restore(c.start);
    rig.game.nPlayMode = c.playMode;
    rig.game.nCarry = c.carry;
    // The returned move is dropped here, since just the speeds and the sprite cell are checked.
    // Cases that test sideways speed start in the air, where drag does not blur the result: -15 *
    // dt is exactly what one step of the left key adds.
    StepPlayerPhysics(rig.game.State(), rig.game.controls, rig.game.fall, rig.game.events, dt);
    EXPECT_EQ(Bits(rig.game.fPlayerVelX), Bits(c.wantVx));
    EXPECT_EQ(Bits(rig.game.fPlayerVelY), Bits(c.wantVy));
    EXPECT_EQ(rig.game.nPlayerCol, c.wantCol);
    EXPECT_EQ(rig.game.nPlayerRow, c.wantRow);
  }
}

// The cut happens before the move: a short frame moves by the limited speed.
TEST(Physics, LimitedVelocitiesMoveThePlayer) {
  // Gravity adds 0.02 in this frame, so 150 becomes 150.02 and is cut to 100. The move is then 100
  // * 0.001 = 0.1 cells, giving y = 9.1; moving before the cut would give about 9.15.
  struct Case {
    float y, vy, wantVy, wantY;
  };
  const float dt = 0.001f;
  const Case cases[] = {{9.0f, 150.0f, 100.0f, 9.0f + 100.0f * dt},
                        {13.0f, -150.0f, -100.0f, 13.0f + -100.0f * dt}};
  for (const Case& c : cases) {
    SCOPED_TRACE("vy " + std::to_string(c.vy));
    GameRig rig;
    rig.Place(10.0f, c.y, 0.0f, c.vy, false);
    rig.Frame(dt);
    EXPECT_EQ(Bits(rig.game.fPlayerVelY), Bits(c.wantVy));
    EXPECT_EQ(Bits(rig.game.fPlayerPosY), Bits(c.wantY));
  }
}

// Each frame keeps 97 % of the speed, so it would approach zero without ever arriving. Speeds
// under 0.01 are therefore set to exactly 0, which happens after about 152 frames.
TEST(Physics, GroundDragDecaysToExactlyZero) {
  GameRig rig;
  rig.Place(2.0f, 5.0f, 1.0f, 0.0f, true);
  const float dt = 0.01f;
  rig.Frame(dt);
  EXPECT_EQ(Bits(rig.game.fPlayerVelX), Bits(0.97f));
  float last = rig.game.fPlayerVelX;
  // The cap of 1000 frames ends the loop if the speed never reaches zero; the check after the loop
  // then fails instead of the test hanging.
  for (int i = 0; i < 1000 && rig.game.fPlayerVelX != 0.0f; ++i) {
    rig.Frame(dt);
    SCOPED_TRACE("vx went from " + Bits(last) + " to " + Bits(rig.game.fPlayerVelX));
    ASSERT_GE(rig.game.fPlayerVelX, 0.0f);
    ASSERT_LT(rig.game.fPlayerVelX, last);
    if (rig.game.fPlayerVelX != 0.0f) {
      EXPECT_EQ(Bits(rig.game.fPlayerVelX), Bits(last - (last * 3.0f) * dt));
      EXPECT_GE(rig.game.fPlayerVelX, 0.01f) << "below 0.01 it must be exactly 0";
    }
    last = rig.game.fPlayerVelX;
  }
  EXPECT_EQ(rig.game.fPlayerVelX, 0.0f);
  EXPECT_TRUE(rig.game.bPlayerOnGround);
}

TEST(Physics, PauseKeepsThePositionAndResumesFromIt) {
  GameRig rig;
  rig.Place(10.0f, 9.0f, 3.0f, 2.0f, false);
  // Half a second at 3 cells/s would shift x by 1.5 cells if the pause let motion through. Gravity
  // rests as well, so the player hangs in the air with both speeds kept for the resume.
  rig.game.nPlayMode = kOverlayHolds;
  rig.h.KeyDown(olc::Key::D);
  rig.Frames(30, kFrame60);
  EXPECT_EQ(Pos(rig.game), "(" + Bits(10.0f) + ", " + Bits(9.0f) + ")");
  EXPECT_EQ(rig.game.fPlayerVelX, 3.0f) << "no drag in the air, no key while paused";
  rig.game.nPlayMode = kPlayerHasControl;
  rig.Frames(1, kFrame60);
  EXPECT_GT(rig.game.fPlayerPosX, 10.0f);
  EXPECT_GT(rig.game.fPlayerPosY, 9.0f);
}

// Keys, drag, gravity and movement all scale with dt, so a zero-length frame must add nothing even
// with speed 4 and a key held.
TEST(Physics, AFrameOfZeroSecondsDoesNotMove) {
  GameRig rig;
  rig.Place(3.0f, 5.0f, 4.0f, 0.0f, true);
  rig.h.KeyDown(olc::Key::D);
  rig.Frames(3, 0.0f);
  EXPECT_EQ(Pos(rig.game), "(" + Bits(3.0f) + ", " + Bits(5.0f) + ")");
}

// Losing focus differs from the pause: the held key is ignored, but the fall continues and vy
// becomes 20/60, about 0.33.
TEST(Physics, WithoutFocusNoKeyActsButGravityGoesOn) {
  GameRig rig;
  rig.Place(10.0f, 9.0f, 0.0f, 0.0f, false);
  rig.h.SetFocus(false);
  rig.h.KeyDown(olc::Key::D);
  rig.Frames(1, kFrame60);
  EXPECT_EQ(rig.game.fPlayerVelX, 0.0f);
  EXPECT_EQ(Bits(rig.game.fPlayerVelY), Bits(kFrame60 * 20.0f));
  EXPECT_GT(rig.game.fPlayerPosY, 9.0f);
}

// Short frames follow the stated arithmetic to the bit.
TEST(Physics, ShortFramesAreExactlyTheStatedArithmetic) {
  struct Case {
    const char* what;
    float x, y, vx, vy;
    bool ground;
    float dt;
  };
  // The expected values below come from one undivided step, so a case added here must have a frame
  // short enough not to be split; a chain of steps gives different results.
  const Case cases[] = {
      {"mid-air at 60 Hz", 10.3f, 9.25f, 2.0f, 3.0f, false, kFrame60},
      {"mid-air at 30 Hz", 10.3f, 9.25f, -2.5f, -4.0f, false, 1.0f / 30.0f},
      {"mid-air, 0.1 s", 10.7f, 9.1f, 1.0f, -3.0f, false, 0.1f},
      {"sliding on the floor, 0.1 s", 2.0f, 5.0f, 4.0f, 0.0f, true, 0.1f},
      {"sliding on the floor, 0.15 s", 2.0f, 5.0f, 3.0f, 0.0f, true, 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig rig;
    rig.Place(c.x, c.y, c.vx, c.vy, c.ground);
    float vx = c.vx;
    // Speed is updated first and the new speed moves the player. For the 60 Hz case vy becomes
    // 3.33 and y becomes 9.25 + 3.33/60, about 9.306; moving with the old speed would give 9.3.
    float vy = (c.dt * 20.0f) + c.vy;
    if (c.ground) {
      // Drag applies on the ground alone: from 4 over 0.1 s it leaves 4 - 12 * 0.1 = 2.8, and x
      // moves by 0.28.
      vx = vx - (vx * 3.0f) * c.dt;
      if (std::fabs(vx) < 0.01f) vx = 0.0f;
    }
    const float wantX = c.x + vx * c.dt;
    float wantY = c.y + vy * c.dt;
    if (c.ground) {
      // Gravity also pulls at a standing player: over 0.1 s it would sink y by 0.2 into the floor.
      // The collision undoes this, so both y and vy return to their resting values.
      wantY = 5.0f;  // back on the floor of row 6
      vy = 0.0f;
    }
    rig.Frame(c.dt);
    EXPECT_EQ(Bits(rig.game.fPlayerPosX), Bits(wantX));
    EXPECT_EQ(Bits(rig.game.fPlayerPosY), Bits(wantY));
    EXPECT_EQ(Bits(rig.game.fPlayerVelX), Bits(vx));
    EXPECT_EQ(Bits(rig.game.fPlayerVelY), Bits(vy));
    EXPECT_EQ(rig.game.bPlayerOnGround, c.ground);
  }
}

// A long frame ends where the chain of short steps it is cut into ends, to the bit, playing or
// paused.
TEST(Physics, ALongFrameEndsLikeTheChainOfShortSteps) {
  struct Case {
    const char* what;
    std::vector<olc::Key> keys;
    int32_t playMode;
    GameRig::Player start;
    float dt;
  };
  const Case cases[] = {
      {"falling from the start", {}, 1, {2.0f, 0.0f, 0.0f, 0.0f, false, 0, 0}, 2.0f},
      {"walking right into the door",
       {olc::Key::D},
       1,
       {6.0f, 25.0f, 0.0f, 0.0f, true, 0, 0},
       1.5f},
      {"jumping left in room 1",
       {olc::Key::A, olc::Key::SPACE},
       1,
       {9.0f, 5.0f, 0.0f, 0.0f, true, 0, 0},
       0.9f},
      {"holding jump through several landings",
       {olc::Key::SPACE},
       1,
       {2.0f, 5.0f, 0.0f, 0.0f, true, 0, 0},
       4.0f},
      {"flying up into the ceiling", {}, 1, {10.0f, 13.0f, 0.0f, -100.0f, false, 0, 0}, 0.2f},
      {"paused while sliding fast", {}, 0, {6.0f, 25.0f, 10.0f, 0.0f, true, 0, 0}, 0.16f},
      {"paused in the air", {}, 0, {10.0f, 9.0f, 6.0f, 90.0f, false, 0, 0}, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig longFrame;
    longFrame.HoldOnly(c.keys);
    longFrame.Restore(c.start);
    longFrame.game.nPlayMode = c.playMode;
    // The long frame gets one call for the step and one for the commit, with the slicing left to
    // StepPlayerPhysics. The chain below does that slicing by hand, and the two must agree.
    CommitPlayerPosition(longFrame.game.State(),
                         StepPlayerPhysics(longFrame.game.State(), longFrame.game.controls,
                                           longFrame.game.fall, longFrame.game.events, c.dt));

    GameRig chain;
    chain.HoldOnly(c.keys);
    chain.Restore(c.start);
    chain.game.nPlayMode = c.playMode;
    const int32_t n = PlayerSubSteps(c.dt);
    // Dividing the frame by the step count, as opposed to using a fixed step length, makes the
    // steps add up to the whole frame.
    const float sub = c.dt / static_cast<float>(n);
    // Each step is committed before the next begins, because the next one starts from the stored
    // position. Held keys act in every step, which is how one frame can contain several jumps.
    for (int32_t i = 0; i < n; ++i) {
      CommitPlayerPosition(chain.game.State(),
                           StepPlayerPhysics(chain.game.State(), chain.game.controls,
                                             chain.game.fall, chain.game.events, sub));
    }

    EXPECT_EQ(Pos(longFrame.game), Pos(chain.game));
    EXPECT_EQ(Bits(longFrame.game.fPlayerVelX), Bits(chain.game.fPlayerVelX));
    EXPECT_EQ(Bits(longFrame.game.fPlayerVelY), Bits(chain.game.fPlayerVelY));
    EXPECT_EQ(longFrame.game.bPlayerOnGround, chain.game.bPlayerOnGround);
  }
}

TEST(Physics, FastMovesStopAtTheFirstSolidCell) {
  struct Case {
    const char* what;
    GameRig::Player start;
    float dt;
    float wantX;
    int32_t wantRow;
  };
  const Case cases[] = {
      // One frame would cover 10 cells and leave the player below the floor.
      {"falling at the limit", {2.0f, 0.0f, 0.0f, 100.0f, false, 0, 0}, 0.1f, 2.0f, 5},
      // One frame would end at y = -7, above the map in the outside; the ceiling of row 0 stops
      // the rise, and gravity then pulls the player back down within row 1.
      {"rising at the limit", {10.0f, 13.0f, 0.0f, -100.0f, false, 0, 0}, 0.2f, 10.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig rig;
    rig.Restore(c.start);
    rig.Frame(c.dt);
    EXPECT_EQ(Bits(rig.game.fPlayerPosX), Bits(c.wantX));
    EXPECT_GE(rig.game.fPlayerPosY, static_cast<float>(c.wantRow)) << Pos(rig.game);
    // Half a cell of room is enough for the rising case: reaching the ceiling takes about 0.12 s
    // at 100 cells/s, and the remaining 0.08 s of falling from rest covers roughly 0.06 cells.
    EXPECT_LT(rig.game.fPlayerPosY, static_cast<float>(c.wantRow) + 0.5f) << Pos(rig.game);
    EXPECT_GE(rig.game.fPlayerVelY, 0.0f) << "the blocking cell took the speed";
  }
}

// A stall on the ground used to reverse the motion through the drag; now it stops it.
TEST(Physics, DragOfALongPausedFrameStopsInsteadOfReversing) {
  struct Case {
    float dt;
    float wantVx;
  };
  // Drag removes 3 * dt of the speed: 0.3 s leaves 0.1, 1/3 s takes all of it, and 0.5 s would
  // give 1 - 1.5 = -0.5, a reversal that must end as 0.
  const Case cases[] = {
      {0.3f, 1.0f - (1.0f * 3.0f) * 0.3f}, {1.0f / 3.0f, 0.0f}, {0.5f, 0.0f}, {2.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("dt " + Bits(c.dt));
    GameRig rig;
    rig.Place(2.0f, 5.0f, 1.0f, 0.0f, true);
    rig.game.nPlayMode = kOverlayHolds;
    rig.Frame(c.dt);
    EXPECT_EQ(Bits(rig.game.fPlayerVelX), Bits(c.wantVx));
  }
}

// Undivided drag over 0.4 s would turn a speed of 5 into 5 - 6 = -1. Zero is accepted as well as
// positive speed, since a wall on the right may have stopped the player.
TEST(Physics, HoldingRightThroughAStallNeverThrowsThePlayerBack) {
  const float dts[] = {0.4f, 1.0f, 2.5f};
  for (const float dt : dts) {
    SCOPED_TRACE("dt " + std::to_string(dt));
    GameRig rig;
    rig.Place(6.0f, 13.0f, 5.0f, 0.0f, true);
    rig.h.KeyDown(olc::Key::D);
    rig.Frames(1, dt);
    EXPECT_GE(rig.game.fPlayerVelX, 0.0f);
    EXPECT_GT(rig.game.fPlayerPosX, 6.0f);
  }
}

// From every open cell of the cave, with every way of holding the keys, no frame up to 5 s
// leaves the player's box in rock.
TEST(Physics, NoFrameLeavesThePlayerInsideRock) {
  const float dts[] = {kFrame60, 0.2f, 0.45f, 1.3f, 5.0f};
  const std::vector<std::vector<olc::Key>> holds = {{},
                                                    {olc::Key::D},
                                                    {olc::Key::A},
                                                    {olc::Key::D, olc::Key::SPACE},
                                                    {olc::Key::A, olc::Key::SPACE}};
  const olc::Key all[] = {olc::Key::D, olc::Key::A, olc::Key::SPACE};
  // One rig serves all combinations, so whatever a run may change has to be put back before the
  // next: keys, map, play mode and player.
  GameRig rig;
  const std::u16string cave = rig.game.sLevel;
  for (int32_t y = 0; y < rig.game.nLevelHeight; ++y) {
    for (int32_t x = 0; x < rig.game.nLevelWidth; ++x) {
      if (rig.game.IsSolidCell(x, y)) continue;
      for (const float dt : dts) {
        for (const auto& keys : holds) {
          for (const olc::Key k : all) rig.h.KeyUp(k);
          for (const olc::Key k : keys) rig.h.KeyDown(k);
          // The map is restored from the copy because play can change tiles, and the list of open
          // start cells must hold for each run.
          rig.game.sLevel = cave;
          rig.game.nPlayMode = kPlayerHasControl;
          // A whole-number position keeps all four probes within cell (x, y), which was just found
          // open, so a failure comes from the frames and not from the placement.
          rig.Place(static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, false);
          // Later frames start from wherever the earlier one ended, including fractional positions
          // against walls that placement on whole cells never produces.
          for (int f = 0; f < 3; ++f) {
            rig.Frames(1, dt);
            if (InsideRock(rig.game)) {
              ADD_FAILURE() << "from cell (" << x << "," << y << "), dt " << dt << ", "
                            << keys.size() << " keys, frame " << f + 1 << ": inside rock at "
                            << Pos(rig.game);
              // The first failure ends the test, as one broken rule could otherwise report
              // thousands of positions.
              return;
            }
          }
        }
      }
    }
  }
}

}  // namespace
