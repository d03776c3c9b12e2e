// The popup that the first lamp coin opens, in the frame the coin is taken and after.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "scene.h"

namespace {

using scene::HasRun;
using scene::Scene;

constexpr olc::Pixel kBrown(61, 36, 10);
constexpr olc::Pixel kShadow(51, 29, 8);
constexpr olc::Pixel kBright(255, 178, 46);

class CoinPopup : public Scene {};

// The popup opens and is drawn within one frame, and the E that took the coin is still a fresh
// press in that frame. It does not close the popup because the timer has reached only 0.1 s, short
// of the one second a close needs.
TEST_F(CoinPopup, PopupIsDrawnInTheFrameTheCoinIsTaken) {
  Place(4.0f, 1.0f);
  game.nPlayMode = 0;
  Tap(olc::Key::E, 0.1f);
  EXPECT_EQ(game.nPlayMode, 0);
  EXPECT_EQ(game.bCoinPopupOpen, 1) << "the taking E does not close it";
  EXPECT_TRUE(HasRun(Texts(), {
                                  {"Vous avez trouve un Skarrow Coin!", 27, 99, kBrown, 0.7f, 0.9f},
                                  {"Pour ouvrir le menu,", 27, 112, kBrown, 0.7f, 0.9f},
                                  {"Appuyez sur la touche H ;)", 27, 124, kBrown, 0.7f, 0.9f},
                              }));
  EXPECT_TRUE(
      HasRun(Texts(), {{"1", 231, 5, kShadow, 1.0f, 1.2f}, {"1", 230, 4, kBright, 1.0f, 1.2f}}))
      << "the first coin shows in the same frame";
}

TEST_F(CoinPopup, PopupPictureCoversTheWorld) {
  // A colour of its own for the page, so that a world pixel showing through at a corner or near
  // the middle fails the comparison.
  const olc::Pixel kPage(9, 99, 199);
  scene::Paint(game.sprPopup, 256, 240, kPage);
  Place(4.0f, 1.0f);
  game.nPlayMode = 0;
  Tap(olc::Key::E, 0.1f);
  for (auto [x, y] : {std::pair{0, 0}, {255, 239}, {128, 112}}) {
    SCOPED_TRACE("screen (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    EXPECT_EQ(scene::Describe(ScreenAt(x, y)), scene::Describe(kPage));
  }
}

struct CloseCase {
  olc::Key key;
  const char* name;
};

// The close test is strictly more than one second. Steps of 0.25 are exact in binary floating
// point, so the fourth frame lands on 1.0 itself and its press is refused; the frame without a
// press brings 1.25, and the press at 1.5 closes. Closing hands control back and zeroes the timer.
TEST_F(CoinPopup, PopupClosesOnlyOnAPressAfterOneSecond) {
  for (CloseCase c : {CloseCase{olc::Key::E, "E"}, CloseCase{olc::Key::ESCAPE, "Esc"}}) {
    SCOPED_TRACE(c.name);
    game.bCoinPopupOpen = 1;
    game.nPlayMode = 0;
    game.fPopupTimer = 0.0f;
    // Away from (4, 1), the spot where E takes the coin in the tests above.
    Place(10.0f, 5.0f);
    Tap(c.key, 0.25f);  // 0.25 s
    Tap(c.key, 0.25f);  // 0.5 s
    Frame(0.25f);
    Tap(c.key, 0.25f);  // exactly 1.0 s: not yet
    ASSERT_EQ(game.bCoinPopupOpen, 1) << "within the first second, at " << game.fPopupTimer;
    Frame(0.25f);
    EXPECT_EQ(game.bCoinPopupOpen, 1) << "earlier presses are not remembered";
    Tap(c.key, 0.25f);
    EXPECT_EQ(game.bCoinPopupOpen, 0);
    EXPECT_EQ(game.nPlayMode, 1);
    EXPECT_EQ(game.fPopupTimer, 0.0f);
  }
}

// Eight frames of 0.25 s make 2 s, well past the limit, yet a key that stays down gives no new
// press. The frame after the release lets the next Tap count as one.
TEST_F(CoinPopup, HoldingAKeyDoesNotClosePopup) {
  game.bCoinPopupOpen = 1;
  game.nPlayMode = 0;
  twin.KeyDown(olc::Key::E);
  for (int i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_EQ(game.bCoinPopupOpen, 1);
  twin.KeyUp(olc::Key::E);
  Frame(0.25f);
  Tap(olc::Key::E, 0.25f);
  EXPECT_EQ(game.bCoinPopupOpen, 0);
}

// The popup's timer already counts the frame that opens it: 1.5 s is past the limit, so the same E
// press both takes the coin and closes the popup, all in one frame.
TEST_F(CoinPopup, OneLongFrameTakesTheLampAndClosesThePopup) {
  Place(4.0f, 1.0f);
  game.nPlayMode = 0;
  Tap(olc::Key::E, 1.5f);
  EXPECT_EQ(game.nCoins, 1);
  EXPECT_EQ(game.bCoinPopupOpen, 0);
  EXPECT_EQ(game.nPlayMode, 1);
  EXPECT_EQ(game.bCoinCounterShown, 1);
}

// Both keys go down in one frame. At 0.5 + 0.1 s the popup stays and H finds no control to take;
// at 1.5 + 0.1 s E closes the popup first, which sets nPlayMode to 1, and H then opens the menu
// and sets it back to 0. Handling the menu before the popup would break the second case.
TEST_F(CoinPopup, HintMenuStaysShutBehindThePopupButOpensAsItCloses) {
  struct Case {
    float fTimerBefore;
    bool bMenuOpens;
  };
  for (Case c : {Case{0.5f, false}, Case{1.5f, true}}) {
    SCOPED_TRACE("popup shown for " + std::to_string(c.fTimerBefore) + " s");
    game.bCoinPopupOpen = 1;
    game.bMenuOpen = 0;
    game.nPlayMode = 0;
    game.fPopupTimer = c.fTimerBefore;
    twin.KeyDown(olc::Key::E);
    twin.KeyDown(olc::Key::H);
    Frame(0.1f);
    twin.KeyUp(olc::Key::E);
    twin.KeyUp(olc::Key::H);
    EXPECT_EQ(game.bCoinPopupOpen, c.bMenuOpens ? 0 : 1);
    EXPECT_EQ(game.bMenuOpen, c.bMenuOpens ? 1 : 0);
    EXPECT_EQ(game.nPlayMode, 0) << "one overlay or the other holds the game";
    game.bMenuOpen = 0;
    // A frame with both keys up, so that the next pass starts with new presses.
    Frame();
  }
}

}  // namespace
