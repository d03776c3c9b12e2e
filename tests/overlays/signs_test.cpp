// The two signs: the blinking prompt, the zones that open them and the panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene.h"

namespace {

using scene::ExpectedText;
using scene::HasRun;
using scene::Scene;

constexpr olc::Pixel kBlack(0, 0, 0);
// Each picture has its own flat colour, so reading one screen pixel tells which of them was drawn
// there.
constexpr olc::Pixel kPromptFrame0(1, 2, 3);
constexpr olc::Pixel kPromptFrame1(4, 5, 6);
constexpr olc::Pixel kHintPanel(7, 170, 9);
constexpr olc::Pixel kDinoPanel(170, 7, 9);

class Signs : public Scene {
 protected:
  // The base SetUp runs first because the sprites painted here are reached through game. The
  // prompt sheet is rebuilt as two 32 by 32 frames, one above the other.
  void SetUp() override {
    Scene::SetUp();
    // The next line writes through this pointer, so a null one has to end the set-up here.
    ASSERT_NE(game.sprEKey, nullptr);
    *game.sprEKey = olc::Sprite(32, 64);
    // Rows 0 to 31 hold frame 0 and rows 32 to 63 hold frame 1.
    for (int32_t y = 0; y < 64; ++y) {
      for (int32_t x = 0; x < 32; ++x) {
        game.sprEKey->SetPixel(x, y, y < 32 ? kPromptFrame0 : kPromptFrame1);
      }
    }
    scene::Paint(game.sprPanneauHintHUD, 256, 240, kHintPanel);
    scene::Paint(game.sprPanneauDinoHUD, 256, 240, kDinoPanel);
    // Rock drawn solid, so that a frame drawn around the corridor covers the prompt's spot.
    scene::Paint(game.sprStone, 32, 32, olc::Pixel(90, 90, 90));
  }

  // Which frame of the prompt the last frame drew at its spot; -1 for none.
  int32_t PromptShown() const {
    // The two pixels read are opposite corners of the 32 by 32 prompt: 122 + 31 = 153 and 150 + 31
    // = 181. Both must match, so a prompt that is shifted or partly covered counts as not shown.
    const olc::Pixel p = ScreenAt(122, 150);
    if (p == kPromptFrame0 && ScreenAt(153, 181) == kPromptFrame0) return 0;
    if (p == kPromptFrame1 && ScreenAt(153, 181) == kPromptFrame1) return 1;
    return -1;
  }

  // A still frame at the centre (cx, cy): no time passes, so nothing moves.
  void StillAtCentre(float cx, float cy, bool bPressE = false) {
    // Place takes the top-left corner and the player is one tile wide and high, so centre (4.5,
    // 5.5) becomes (4.0, 5.0).
    Place(cx - 0.5f, cy - 0.5f);
    if (bPressE) {
      Tap(olc::Key::E);
    } else {
      Frame();
    }
  }
};

// One player centre with the state of both signs. Where bShown is true the test expects frame 0,
// since no time passes and the blink cannot step.
struct PromptCase {
  float cx;
  float cy;
  int32_t bHintRead;
  int32_t bDinoRead;
  int32_t nPlayMode;
  bool bShown;
};

// Each side of a zone is tried on its bound, which still counts as inside, and 0.01 beyond it. A
// read sign hides its own prompt but not the other sign's.
TEST_F(Signs, PromptShowsInAZoneOfAnUnreadSignWhileThePlayerHasControl) {
  const PromptCase cases[] = {
      // Hint sign: 3.5 <= x <= 5.5, 3.0 <= y <= 8.0.
      {3.5f, 5.5f, 0, 0, 1, true},
      {5.5f, 5.5f, 0, 0, 1, true},
      {4.5f, 3.0f, 0, 0, 1, true},
      {4.5f, 8.0f, 0, 0, 1, true},
      {3.49f, 5.5f, 0, 0, 1, false},
      {5.51f, 5.5f, 0, 0, 1, false},
      {4.5f, 2.99f, 0, 0, 1, false},
      {4.5f, 8.01f, 0, 0, 1, false},
      {4.5f, 5.5f, 1, 0, 1, false},
      {4.5f, 5.5f, 0, 1, 1, true},
      {4.5f, 5.5f, 0, 0, 0, false},
      // Dinosaur sign: 24.5 <= x <= 25.5, 9.5 <= y <= 11.5.
      {24.5f, 9.5f, 0, 0, 1, true},
      {25.5f, 11.5f, 0, 0, 1, true},
      {24.49f, 10.0f, 0, 0, 1, false},
      {25.51f, 10.0f, 0, 0, 1, false},
      {25.0f, 9.49f, 0, 0, 1, false},
      {25.0f, 11.51f, 0, 0, 1, false},
      {25.0f, 10.0f, 0, 1, 1, false},
      {25.0f, 10.0f, 1, 0, 1, true},
      {25.0f, 10.0f, 0, 0, 0, false},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE("centre (" + std::to_string(c.cx) + ", " + std::to_string(c.cy) + "), read " +
                 std::to_string(c.bHintRead) + "/" + std::to_string(c.bDinoRead) + ", nPlayMode " +
                 std::to_string(c.nPlayMode));
    game.bHintSignRead = c.bHintRead;
    game.bDinoSignRead = c.bDinoRead;
    game.nPlayMode = c.nPlayMode;
    // Paint the prompt's spot over so that a prompt missing from this frame shows.
    Place(10.0f, 30.0f);
    // With nPlayMode 0 no prompt is drawn, so this frame leaves the spot without one. The case's
    // own value has to be back before the frame under test.
    game.nPlayMode = 0;
    Frame();
    game.nPlayMode = c.nPlayMode;
    StillAtCentre(c.cx, c.cy);
    EXPECT_EQ(PromptShown(), c.bShown ? 0 : -1);
  }
}

// The timer runs only while the prompt shows, and the frame flips once the timer is strictly above
// one second. One second is then taken off, so the remainder counts towards the next flip.
TEST_F(Signs, PromptBlinksOnlyWhileShown) {
  constexpr float kDt = 0.125f;  // s: eight frames make exactly one second
  // At rest on the floor of row 6 under the hint sign.
  Place(4.0f, 5.0f);
  // 0.125 is exact in binary, so eight additions give exactly 1.0 and the strict comparison can be
  // tested without rounding.
  for (int i = 0; i < 8; ++i) Frame(kDt);
  EXPECT_EQ(game.nEKeyFrame, 0) << "exactly one second: no step yet";
  EXPECT_EQ(PromptShown(), 0);
  // The ninth frame brings the timer to 1.125, which flips to frame 1 and leaves 0.125.
  Frame(kDt);
  EXPECT_EQ(game.nEKeyFrame, 1);
  EXPECT_EQ(game.fEKeyTimer, kDt);
  // The flip came after the drawing, so frame 1 reaches the screen only now. The timer stands at
  // 0.25.
  Frame(kDt);
  EXPECT_EQ(PromptShown(), 1);
  // Away from the signs the blink stops where it was.
  Place(7.0f, 13.0f);
  for (int i = 0; i < 20; ++i) Frame(kDt);
  EXPECT_EQ(PromptShown(), -1);
  EXPECT_EQ(game.nEKeyFrame, 1);
  // The frame number alone would not prove the pause: 2.5 s more would flip twice and end on frame
  // 1 again, but with 0.75 on the timer instead of 0.25.
  EXPECT_EQ(game.fEKeyTimer, 2 * kDt);
  Place(4.0f, 5.0f);
  Frame(kDt);
  EXPECT_EQ(PromptShown(), 1) << "back in the zone it goes on from the same frame";
  // The timer goes from 0.375 to exactly 1.0 here, so it takes one more frame to flip.
  for (int i = 0; i < 5; ++i) Frame(kDt);
  EXPECT_EQ(game.nEKeyFrame, 1) << "at " << game.fEKeyTimer << " s";
  Frame(kDt);
  EXPECT_EQ(game.nEKeyFrame, 0) << "frames alternate 0, 1, 0";
  EXPECT_EQ(PromptShown(), 1) << "the step comes after this frame's drawing";
}

// A position and whether E opens the sign there. The dinosaur test reads x and y as the top-left
// corner, the hint test as the centre.
struct OpenCase {
  float x;
  float y;
  bool bOpens;
};

TEST_F(Signs, DinosaurSignOpensFromAWiderZoneThanItsPrompt) {
  const OpenCase cases[] = {
      {23.5f, 10.0f, true},  {23.01f, 9.0f, true}, {25.99f, 9.0f, true},
      {24.0f, 8.01f, true},  {24.0f, 11.0f, true}, {23.0f, 10.0f, false},
      {26.0f, 10.0f, false}, {24.0f, 8.0f, false}, {24.0f, 11.01f, false},
  };
  Carve(20, 6, 28, 13);
  for (const OpenCase& c : cases) {
    SCOPED_TRACE("top-left (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    // Opening sets nPlayMode to 0 and leaves the panel open, so both are put back before each
    // case.
    game.bDinoPanelOpen = 0;
    game.nPlayMode = 1;
    Place(c.x, c.y);
    Tap(olc::Key::E);
    EXPECT_EQ(game.bDinoPanelOpen, c.bOpens ? 1 : 0);
    EXPECT_EQ(game.bDinoSignRead, c.bOpens ? 1 : 0);
    EXPECT_EQ(game.nPlayMode, c.bOpens ? 0 : 1);
    game.bDinoSignRead = 0;
  }
}

// Top-left 23.5 is centre 24.0: left of the prompt's zone, which starts at 24.5, but inside the
// opening zone, which starts just past top-left 23.
TEST_F(Signs, DinosaurSignOpensWhereNoPromptShows) {
  Carve(20, 6, 28, 13);
  Place(23.5f, 10.0f);
  Frame();
  EXPECT_EQ(PromptShown(), -1);
  Tap(olc::Key::E);
  EXPECT_EQ(game.bDinoPanelOpen, 1);
  EXPECT_EQ(scene::Describe(ScreenAt(0, 0)), scene::Describe(kDinoPanel));
  EXPECT_EQ(game.bCoinCounterShown, 0) << "only the hint sign switches the counter on";
  EXPECT_TRUE(Texts().empty()) << scene::DescribeAll(Texts());
}

// Unlike the dinosaur sign, this one opens on the same inclusive bounds as its prompt, measured at
// the centre.
TEST_F(Signs, HintSignOpensInItsZone) {
  const OpenCase cases[] = {
      {3.5f, 5.5f, true},   {5.5f, 3.0f, true},   {4.5f, 8.0f, true},
      {3.49f, 5.5f, false}, {4.5f, 8.01f, false}, {4.5f, 2.99f, false},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE("centre (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    // All these flags outlast a case. Without the reset, a case that must not open would still see
    // the 1s of an earlier one.
    game.bHintPanelOpen = 0;
    game.bHintSignRead = 0;
    game.bCoinCounterShown = 0;
    game.nPlayMode = 1;
    StillAtCentre(c.x, c.y, true);
    EXPECT_EQ(game.bHintPanelOpen, c.bOpens ? 1 : 0);
    EXPECT_EQ(game.bHintSignRead, c.bOpens ? 1 : 0);
    EXPECT_EQ(game.bCoinCounterShown, c.bOpens ? 1 : 0);
  }
}

TEST_F(Signs, HintPanelShowsTheWelcomeText) {
  StillAtCentre(4.5f, 5.5f, true);
  // The last pixel of the 256 by 240 screen shows that the panel reaches the far corner.
  EXPECT_EQ(scene::Describe(ScreenAt(255, 239)), scene::Describe(kHintPanel));
  const std::vector<ExpectedText> lines = {
      {"Bienvenue dans Skarrow Cave.", 30, 34, kBlack, 0.7f, 0.9f},
      {"Votre but est, comme le nom du jeu", 30, 50, kBlack, 0.7f, 0.9f},
      {"l'indique, de vous echapper de la", 29, 60, kBlack, 0.7f, 0.9f},
      {"grotte. Pour ce faire, vous devrez", 29, 70, kBlack, 0.7f, 0.9f},
      {"resoudre l'enigme de chaque salle.", 29, 80, kBlack, 0.7f, 0.9f},
      {"Si vous etes perdu,", 30, 96, kBlack, 0.7f, 0.9f},
      {"vous pouvez a tout moment demander", 29, 106, kBlack, 0.7f, 0.9f},
      {"un indice a l'aide d'un Skarrow Coin.", 29, 116, kBlack, 0.7f, 0.9f},
      {"Regardez au-dessus de votre tete.", 30, 126, kBlack, 0.7f, 0.9f},
      {"Comme vous venez de constater,", 30, 142, kBlack, 0.7f, 0.9f},
      {"La touche 'utiliser' est E.", 29, 152, kBlack, 0.7f, 0.9f},
  };
  EXPECT_TRUE(HasRun(Texts(), lines));
  EXPECT_EQ(scene::FindText(Texts(), "0"), nullptr) << "the counter starts with the next frame";
  Frame();
  EXPECT_TRUE(HasRun(Texts(), lines));
  EXPECT_NE(scene::FindText(Texts(), "0"), nullptr) << scene::DescribeAll(Texts());
}

struct CloseCase {
  olc::Key key;
  const char* name;
};

// A panel closes on a fresh press of E or Esc once fPopupTimer is strictly above 1.0 s. The steps
// are quarters and halves of a second, so the sums are exact.
TEST_F(Signs, PanelsCloseOnlyOnAPressAfterOneSecond) {
  Carve(20, 6, 28, 13);
  struct Sign {
    const char* name;
    float x, y;
    // A pointer to the member lets the same steps run on either sign's open flag.
    int32_t GameState::*bOpen;
  };
  for (Sign s : {Sign{"hint", 4.0f, 5.0f, &GameState::bHintPanelOpen},
                 Sign{"dinosaur", 24.0f, 10.0f, &GameState::bDinoPanelOpen}}) {
    for (CloseCase c : {CloseCase{olc::Key::E, "E"}, CloseCase{olc::Key::ESCAPE, "Esc"}}) {
      SCOPED_TRACE(std::string(s.name) + " sign, " + c.name);
      // Opened in a frame of no time, so that nothing moves before the panel holds the game.
      game.nPlayMode = 1;
      Place(s.x, s.y);
      Tap(olc::Key::E);
      ASSERT_EQ(game.State().*s.bOpen, 1);
      Tap(c.key, 0.25f);  // 0.25 s
      Frame(0.25f);
      Tap(c.key, 0.5f);  // exactly 1.0 s
      ASSERT_EQ(game.State().*s.bOpen, 1) << "at " << game.fPopupTimer << " s";
      // The timer is at 1.25 s with no key pressed, so a press kept from the first second would
      // close the panel here.
      Frame(0.25f);
      EXPECT_EQ(game.State().*s.bOpen, 1) << "earlier presses are not remembered";
      Tap(c.key, 0.25f);
      EXPECT_EQ(game.State().*s.bOpen, 0);
      EXPECT_EQ(game.nPlayMode, 1);
      // Closing clears the timer, so the next opening has to wait its full second again.
      EXPECT_EQ(game.fPopupTimer, 0.0f);
      EXPECT_EQ(game.fPlayerPosX, s.x);
      EXPECT_EQ(game.fPlayerPosY, s.y) << "the player stayed put while the panel was open";

      // A key that went down within the first second and is still held does not close it.
      game.nPlayMode = 1;
      Place(s.x, s.y);
      Tap(olc::Key::E);
      ASSERT_EQ(game.State().*s.bOpen, 1);
      // The press falls in the frame that ends at 0.5 s, too early to count. Holding the key on to
      // 1.75 s makes no new press.
      twin.KeyDown(c.key);
      Frame(0.5f);
      Frame(0.75f);
      Frame(0.5f);
      twin.KeyUp(c.key);
      EXPECT_EQ(game.State().*s.bOpen, 1) << "held through " << game.fPopupTimer << " s";
      // A frame with the key up comes between, so the following tap is a new press.
      Frame(0.25f);
      Tap(c.key, 0.25f);
      EXPECT_EQ(game.State().*s.bOpen, 0);
    }
  }
}

TEST_F(Signs, ReadSignsReopenWithoutAPrompt) {
  game.bHintSignRead = 1;
  Place(4.0f, 5.0f);
  Frame(0.1f);
  EXPECT_EQ(PromptShown(), -1);
  Tap(olc::Key::E, 0.1f);
  EXPECT_EQ(game.bHintPanelOpen, 1);
  // Setting the timer past one second lets the next E close the panel without running the frames
  // in between.
  game.fPopupTimer = 2.0f;
  Tap(olc::Key::E, 0.1f);
  ASSERT_EQ(game.bHintPanelOpen, 0) << "the closing E does not reopen it";
  Tap(olc::Key::E, 0.1f);
  EXPECT_EQ(game.bHintPanelOpen, 1);
}

// Within a frame the opening is handled first, then the timer advances and the closing is checked.
// At 1.5 s the same E press therefore does both, and the read flag is what remains of the opening.
TEST_F(Signs, OneLongFrameOpensAndClosesAPanel) {
  Place(4.0f, 5.0f);
  Tap(olc::Key::E, 1.5f);
  EXPECT_EQ(game.bHintSignRead, 1);
  EXPECT_EQ(game.bHintPanelOpen, 0);
  EXPECT_EQ(game.nPlayMode, 1);
}

TEST_F(Signs, OpenPanelBlocksTheMenuAndTheKeys) {
  Place(4.0f, 5.0f);
  Tap(olc::Key::E, 0.1f);
  ASSERT_EQ(game.bHintPanelOpen, 1);
  Tap(olc::Key::H, 0.1f);
  EXPECT_EQ(game.bMenuOpen, 0);
  // D is held during the tap of Space, so one frame tries both walking and jumping.
  twin.KeyDown(olc::Key::D);
  Tap(olc::Key::SPACE, 0.1f);
  twin.KeyUp(olc::Key::D);
  EXPECT_EQ(game.fPlayerPosX, 4.0f);
  EXPECT_EQ(game.fPlayerPosY, 5.0f);
}

// Text lies above every image: the counter's digits stay readable over a panel that covers its
// icon.
TEST_F(Signs, CounterDigitsLieAbovePanelThatCoversItsIcon) {
  constexpr olc::Pixel kIcon(3, 3, 250);
  scene::Paint(game.sprCoinHUD, 24, 17, kIcon);
  // The counter is switched on beforehand because opening the hint sign shows it only from the
  // next frame.
  game.bCoinCounterShown = 1;
  game.nCoins = 8;
  Place(4.0f, 5.0f);
  Tap(olc::Key::E, 0.1f);
  ASSERT_EQ(game.bHintPanelOpen, 1);
  EXPECT_EQ(scene::Describe(ScreenAt(230, 2)), scene::Describe(kHintPanel)) << "icon covered";
  ASSERT_NE(scene::FindText(Texts(), "8"), nullptr) << scene::DescribeAll(Texts());
  // In the composed picture the bright digit shows inside the counter's text box.
  const olc::Pixel kBright(255, 178, 46);
  bool bDigitSeen = false;
  // The composed picture has four pixels per screen pixel each way, stored row by row, so a row is
  // 1024 long. The search covers screen columns 230 to 237 and rows 4 to 13, starting at index 16
  // * 1024 + 920 = 17304.
  const int32_t w = 256 * 4;
  for (int32_t y = 4 * 4; y < (4 + 10) * 4 && !bDigitSeen; ++y) {
    for (int32_t x = 230 * 4; x < (230 + 8) * 4 && !bDigitSeen; ++x) {
      bDigitSeen = twin.Picture()[size_t(y * w + x)] == kBright;
    }
  }
  EXPECT_TRUE(bDigitSeen);
}

}  // namespace
