// The lamp coins and the coin counter (the popup of the first lamp: tests/overlays).
#include <gtest/gtest.h>

#include <string>

#include "scene.h"

namespace {

using scene::ExpectedText;
using scene::HasRun;
using scene::Scene;

constexpr olc::Pixel kBrown(61, 36, 10);
// The counter's text is expected twice: in this colour at (231, 5), then in kBright one pixel up
// and to the left at (230, 4).
constexpr olc::Pixel kShadow(51, 29, 8);
constexpr olc::Pixel kBright(255, 178, 46);

class LampCoins : public Scene {};

// The two coordinates use different points of the player: the middle across, the top edge down.
// The zones are written the same way in the table below.
struct LampCase {
  int32_t nCellX;
  int32_t nCellY;
  float cx;  // centre x at the frame's start
  float y;   // top-left y
  bool bTaken;
};

// For each lamp, the taken rows stand at or just inside the borders and the refused ones on an
// open border or 0.01 past a closed one. Which borders are closed differs from lamp to lamp:
// centre x 5.0 still takes lamp 1, while 14.0 no longer takes lamp 2.
TEST_F(LampCoins, EachLampZoneHasItsOwnBorders) {
  const LampCase cases[] = {
      // Lamp 1: 4 <= x <= 5, 1 <= y <= 2.
      {4, 1, 4.0f, 1.0f, true},
      {4, 1, 5.0f, 2.0f, true},
      {4, 1, 3.99f, 1.5f, false},
      {4, 1, 5.01f, 1.5f, false},
      {4, 1, 4.5f, 0.99f, false},
      {4, 1, 4.5f, 2.01f, false},
      // Lamp 2: 12 <= x < 14, 3 < y < 5.
      {13, 4, 12.0f, 4.0f, true},
      {13, 4, 13.99f, 3.01f, true},
      {13, 4, 13.0f, 4.99f, true},
      {13, 4, 14.0f, 4.0f, false},
      {13, 4, 11.99f, 4.0f, false},
      {13, 4, 13.0f, 3.0f, false},
      {13, 4, 13.0f, 5.0f, false},
      // Lamp 3: 16 <= x < 17, 9 <= y < 10.
      {16, 9, 16.0f, 9.0f, true},
      {16, 9, 16.99f, 9.99f, true},
      {16, 9, 17.0f, 9.0f, false},
      {16, 9, 15.99f, 9.0f, false},
      {16, 9, 16.5f, 10.0f, false},
      {16, 9, 16.5f, 8.99f, false},
      // Lamp 4: 8 <= x <= 9, 22 <= y < 23.5.
      {8, 22, 9.0f, 22.0f, true},
      {8, 22, 8.0f, 23.49f, true},
      {8, 22, 8.5f, 23.5f, false},
      {8, 22, 9.01f, 22.0f, false},
      {8, 22, 7.99f, 22.0f, false},
      {8, 22, 8.5f, 21.99f, false},
      // Lamp 5: 16 <= x <= 17, 22 <= y <= 23.
      {16, 22, 17.0f, 23.0f, true},
      {16, 22, 16.0f, 22.0f, true},
      {16, 22, 17.01f, 22.0f, false},
      {16, 22, 16.5f, 23.01f, false},
      {16, 22, 15.99f, 22.0f, false},
      {16, 22, 16.5f, 21.99f, false},
  };
  for (const LampCase& c : cases) {
    SCOPED_TRACE("lamp (" + std::to_string(c.nCellX) + ", " + std::to_string(c.nCellY) +
                 "), centre x " + std::to_string(c.cx) + ", top-left y " + std::to_string(c.y));
    // One game serves all the rows, so a lamp spent by an earlier row has to be lit again and the
    // coins set back to 0.
    game.SetTile(c.nCellX, c.nCellY, kLitLamp);
    game.nCoins = 0;
    // Taking lamp 1 opens the popup, which must not stay open into the next row.
    game.bCoinPopupOpen = 0;
    game.nPlayMode = 0;  // the lamps ignore it; it keeps the player where it was put
    // Place wants the left edge, half a cell left of the centre: a centre of 3.99 becomes x 3.49.
    Place(c.cx - 0.5f, c.y);
    Tap(olc::Key::E);
    // The cell and the coin are checked together: a lamp that pays must also go out, and one out
    // of reach must do neither.
    EXPECT_EQ(game.GetTile(c.nCellX, c.nCellY), c.bTaken ? kSpentLamp : kLitLamp);
    EXPECT_EQ(game.nCoins, c.bTaken ? 1 : 0);
  }
}

TEST_F(LampCoins, OnlyTheFirstLampOpensThePopupAndShowsTheCounter) {
  struct Case {
    int32_t nCellX, nCellY;
    float cx, y;
    bool bFirst;
  };
  // One point well inside each zone. The lamps are not lit again here, as each is used once.
  const Case cases[] = {{4, 1, 4.5f, 1.0f, true},
                        {13, 4, 13.0f, 4.0f, false},
                        {16, 9, 16.5f, 9.0f, false},
                        {8, 22, 8.5f, 22.0f, false},
                        {16, 22, 16.5f, 22.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("lamp (" + std::to_string(c.nCellX) + ", " + std::to_string(c.nCellY) + ")");
    // Both flags are cleared for each lamp, or the 1 left by the first would show up under the
    // later ones.
    game.bCoinPopupOpen = 0;
    game.bCoinCounterShown = 0;
    game.nPlayMode = 0;
    Place(c.cx - 0.5f, c.y);
    Tap(olc::Key::E);
    // The lamp must really have been taken, otherwise flags that stay 0 would prove nothing about
    // it.
    ASSERT_EQ(game.GetTile(c.nCellX, c.nCellY), kSpentLamp);
    EXPECT_EQ(game.bCoinPopupOpen, c.bFirst ? 1 : 0);
    EXPECT_EQ(game.bCoinCounterShown, c.bFirst ? 1 : 0);
  }
}

TEST_F(LampCoins, SpentLampGivesNothing) {
  game.SetTile(4, 1, kSpentLamp);
  game.nPlayMode = 0;
  // The centre is at 4.5, inside lamp 1's zone, so only the spent cell can be the reason that no
  // coin comes.
  Place(4.0f, 1.0f);
  Tap(olc::Key::E);
  EXPECT_EQ(game.nCoins, 0);
  EXPECT_EQ(game.bCoinPopupOpen, 0);
}

// x is the centre before the move, y the corner after it.
TEST_F(LampCoins, ZoneSeesTheCentreBeforeAndTheCornerAfterTheMove) {
  struct Case {
    const char* what;
    float x, y, vx, vy;
    bool bTaken;
  };
  // Here x is the left edge, so the centre is at x + 0.5. Walking in starts with the centre at
  // 3.9, short of 4, and gets nothing although the move ends inside; walking out starts at 4.9 and
  // is paid. Down the other axis it is the reverse: from 0.9 the fall ends past 1 and pays, from
  // 1.9 it ends past 2 and does not.
  const Case cases[] = {
      {"walks into the zone", 3.4f, 1.0f, 6.0f, 0.0f, false},
      {"walks out of the zone", 4.4f, 1.0f, 6.0f, 0.0f, true},
      {"falls into the zone", 4.0f, 0.9f, 0.0f, 2.0f, true},
      {"falls out of the zone", 4.0f, 1.9f, 0.0f, 2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.SetTile(4, 1, kLitLamp);
    game.nCoins = 0;
    // Unlike the other tests, this one needs the player to move during the frame, which mode 0
    // would prevent.
    game.nPlayMode = 1;
    game.bCoinPopupOpen = 0;
    game.bPlayerOnGround = false;
    Place(c.x, c.y);
    game.fPlayerVelX = c.vx;
    game.fPlayerVelY = c.vy;
    Tap(olc::Key::E, 0.1f);
    EXPECT_EQ(game.nCoins, c.bTaken ? 1 : 0)
        << "moved to (" << game.fPlayerPosX << ", " << game.fPlayerPosY << ")";
  }
}

TEST_F(LampCoins, LaterLampsShowInTheCounterFromTheNextFrame) {
  // Lamp 2 does not switch the counter on, so the test does it.
  game.bCoinCounterShown = 1;
  game.nPlayMode = 0;
  Place(12.5f, 4.0f);  // lamp 2
  Tap(olc::Key::E);
  ASSERT_EQ(game.nCoins, 1);
  // The coin is already counted, yet this frame's text still shows the count from before the lamp
  // was taken.
  EXPECT_TRUE(
      HasRun(Texts(), {{"0", 231, 5, kShadow, 1.0f, 1.2f}, {"0", 230, 4, kBright, 1.0f, 1.2f}}));
  Frame();
  EXPECT_TRUE(
      HasRun(Texts(), {{"1", 231, 5, kShadow, 1.0f, 1.2f}, {"1", 230, 4, kBright, 1.0f, 1.2f}}));
}

TEST_F(LampCoins, CounterIsHiddenUntilSwitchedOn) {
  // A count of 3 gives a text to look for, so its absence comes from the switch and not from
  // having no coins.
  game.nCoins = 3;
  game.nPlayMode = 0;
  Frame();
  EXPECT_EQ(scene::FindText(Texts(), "3"), nullptr) << scene::DescribeAll(Texts());
  game.bCoinCounterShown = 1;
  Frame();
  EXPECT_TRUE(
      HasRun(Texts(), {{"3", 231, 5, kShadow, 1.0f, 1.2f}, {"3", 230, 4, kBright, 1.0f, 1.2f}}));
}

TEST_F(LampCoins, CounterShowsADebtOnceThenZero) {
  struct Case {
    int32_t nCoins;
    std::string sFirst;
    std::string sNext;
  };
  // A negative count is shown as it stands for one frame and as 0 in the next. The 12 stays 12 in
  // both, so the second frame changes debts and not counts in general.
  for (const Case& c : {Case{-2, "-2", "0"}, Case{-1, "-1", "0"}, Case{12, "12", "12"}}) {
    SCOPED_TRACE("nCoins " + std::to_string(c.nCoins));
    game.bCoinCounterShown = 1;
    game.nCoins = c.nCoins;
    game.nPlayMode = 0;
    Frame();
    EXPECT_TRUE(HasRun(Texts(), {{c.sFirst, 231, 5, kShadow, 1.0f, 1.2f},
                                 {c.sFirst, 230, 4, kBright, 1.0f, 1.2f}}));
    Frame();
    EXPECT_TRUE(HasRun(
        Texts(), {{c.sNext, 231, 5, kShadow, 1.0f, 1.2f}, {c.sNext, 230, 4, kBright, 1.0f, 1.2f}}));
  }
}

}  // namespace
