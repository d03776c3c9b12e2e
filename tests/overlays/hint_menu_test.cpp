// The hint menu: opening and closing, the hit boxes, buying hints in order and the texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene.h"

namespace {

using scene::ExpectedText;
using scene::HasRun;
using scene::Scene;

constexpr olc::Pixel kBrown(61, 36, 10);
constexpr olc::Pixel kGeneral(193, 155, 100);
// One colour per page of the menu image, and one per button.
constexpr olc::Pixel kPageColours[4] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}};
// The button colours differ from the four page colours, so one pixel tells whether a button or the
// bare page is there.
constexpr olc::Pixel kOuiColour(10, 250, 10);
constexpr olc::Pixel kNonColour(250, 10, 10);

const std::vector<ExpectedText> kNoCoin = {
    {"Vous n'avez pas d'Skarrow Coin.", 27, 99, kBrown, 0.7f, 0.9f}};
const std::vector<ExpectedText> kOffer = {{"Voulez-vous utiliser un", 27, 99, kBrown, 0.7f, 0.9f},
                                          {"Skarrow Coin?", 27, 109, kBrown, 0.7f, 0.9f}};
// n is the hint that has to be bought next, counted from 1: with nothing bought, tabs 1 and 2 both
// name hint 1.
std::vector<ExpectedText> Locked(int32_t n) {
  return {{"Vous devez d'abord deverouiller", 27, 99, kBrown, 0.7f, 0.9f},
          {"l'indice " + std::to_string(n) + "!", 26, 109, kBrown, 0.7f, 0.9f}};
}
const std::vector<ExpectedText> kGeneralText = {
    {"Repensez a tous les indices en ", 27, 99, kGeneral, 0.7f, 0.8f},
    {"meme temps.", 26, 109, kGeneral, 0.7f, 0.8f},
    {"Si vous n'arrivez toujours pas", 27, 119, kGeneral, 0.7f, 0.8f},
    {"a trouver, rendez-vous sur le site", 26, 129, kGeneral, 0.7f, 0.8f},
    {"web puis dans l'onglet Solution.", 26, 139, kGeneral, 0.7f, 0.8f},
};

// Replaces the menu's pictures with flat colours, so the tests can read from single screen pixels
// which page and which buttons were drawn. The tests then set the game's fields directly and run
// frames through the helpers below.
class HintMenu : public Scene {
 protected:
  void SetUp() override {
    Scene::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the sheet is not written
    // through a null pointer.
    ASSERT_NE(game.sprMenu, nullptr);
    *game.sprMenu = olc::Sprite(256, 960);
    for (int32_t y = 0; y < 960; ++y) {
      // The sheet holds four pages of 256 by 240, one above the other: rows 0 to 239 are page 0,
      // and rows 720 to 959 are page 3.
      for (int32_t x = 0; x < 256; ++x) game.sprMenu->SetPixel(x, y, kPageColours[y / 240]);
    }
    scene::Paint(game.sprBoutonOui, 62, 29, kOuiColour);
    scene::Paint(game.sprBoutonNon, 62, 29, kNonColour);
    // At rest on the floor of row 6, left of the hint sign's zone.
    Place(2.0f, 5.0f);
    Frame(1.0f / 60.0f);
  }

  // Opens the menu and lets more than a second pass, so that H and Esc close it.
  void Open(int32_t nTab, int32_t nCoins, int32_t nUnlocked, int32_t nRoom = 1) {
    // The menu must be shut and nPlayMode 1 before the Tap, because H opens the menu only while
    // the player has control. This also lets a test call Open again while the menu from its last
    // case is still up.
    game.bMenuOpen = 0;
    game.nPlayMode = 1;
    game.nMenuTab = nTab;
    game.nCoins = nCoins;
    game.nHintsUnlocked = nUnlocked;
    game.nRoom = nRoom;
    // (0, 0) lies outside every tab and button box, so the pointer rests on nothing until the test
    // clicks.
    twin.MouseMove(0, 0);
    Tap(olc::Key::H, 1.0f / 60.0f);
    ASSERT_EQ(game.bMenuOpen, 1);
  }

  std::string PixelAt(int32_t x, int32_t y) const { return scene::Describe(ScreenAt(x, y)); }
  // Samples one pixel in each button's picture and is true only when both are drawn. A false
  // result alone does not say which one is absent.
  bool ButtonsShown() const {
    return ScreenAt(60, 151) == kOuiColour && ScreenAt(137, 151) == kNonColour;
  }
  bool Shows(const std::vector<ExpectedText>& run) const { return bool(HasRun(Texts(), run)); }
};

// nPlayMode ends at 0 in both passes for different reasons: from 1, opening the menu takes control
// away; from 0, H is ignored and the value stays as it was.
TEST_F(HintMenu, HOpensOnlyWhileThePlayerHasControl) {
  for (int32_t nMode : {1, 0}) {
    SCOPED_TRACE("nPlayMode " + std::to_string(nMode));
    game.bMenuOpen = 0;
    game.nPlayMode = nMode;
    Tap(olc::Key::H);
    EXPECT_EQ(game.bMenuOpen, nMode == 1 ? 1 : 0);
    EXPECT_EQ(game.nPlayMode, 0);
  }
}

TEST_F(HintMenu, OpeningFrameDrawsThePageAndKeepsTheMenuOpen) {
  game.nMenuTab = 2;
  game.nCoins = 1;
  game.nHintsUnlocked = 2;
  // If the old 5 s were kept, the timer would already be past the closing limit in the frame that
  // opens the menu.
  game.fMenuTimer = 5.0f;  // left over from an earlier opening
  Tap(olc::Key::H, 0.5f);
  EXPECT_EQ(game.bMenuOpen, 1);
  EXPECT_EQ(game.nPlayMode, 0);
  EXPECT_EQ(game.fMenuTimer, 0.5f) << "only the opening frame's time";
  EXPECT_EQ(PixelAt(5, 5), scene::Describe(kPageColours[2]));
  // With two hints bought, tab 2 holds the next one for sale, so a coin brings up the offer and
  // both buttons.
  EXPECT_TRUE(ButtonsShown());
  EXPECT_TRUE(HasRun(Texts(), kOffer));
}

// The opening frame counts towards the second. Four steps of 0.25 s reach exactly 1.0, which is
// not yet enough, and the frame after it passes without a press. The press at 1.5 s closes the
// menu, returns control and zeroes the timer.
TEST_F(HintMenu, HOrEscCloseOnlyAfterOneSecond) {
  for (olc::Key key : {olc::Key::H, olc::Key::ESCAPE}) {
    SCOPED_TRACE(key == olc::Key::H ? "H" : "Esc");
    game.bMenuOpen = 0;
    game.nPlayMode = 1;
    Tap(olc::Key::H, 0.25f);  // opens; 0.25 s
    Tap(key, 0.25f);          // 0.5 s
    Frame(0.25f);
    Tap(key, 0.25f);  // exactly 1.0 s
    ASSERT_EQ(game.bMenuOpen, 1) << "at " << game.fMenuTimer << " s";
    Frame(0.25f);
    EXPECT_EQ(game.bMenuOpen, 1) << "earlier presses are not remembered";
    Tap(key, 0.25f);
    EXPECT_EQ(game.bMenuOpen, 0);
    EXPECT_EQ(game.nPlayMode, 1);
    EXPECT_EQ(game.fMenuTimer, 0.0f);
  }
}

struct ClickCase {
  int32_t x;
  int32_t y;
  const char* hits;  // "Oui", "Non" or "nothing"
};

// The edges are inclusive: Oui answers for x 59 to 121 and Non for x 136 to 198, both for y 150 to
// 179. The pictures are 62 by 29, so each box is one pixel wider and taller, and the extra pixel
// is on the left and top.
TEST_F(HintMenu, ButtonBoxesReachOnePixelPastTheImages) {
  const ClickCase cases[] = {
      {121, 179, "Oui"},     {59, 150, "Oui"},     {90, 165, "Oui"},      {122, 150, "nothing"},
      {58, 165, "nothing"},  {90, 149, "nothing"}, {90, 180, "nothing"},  {136, 150, "Non"},
      {198, 165, "Non"},     {198, 179, "Non"},    {135, 165, "nothing"}, {199, 165, "nothing"},
      {160, 180, "nothing"},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE("click at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    // Two coins tell the outcomes apart: Oui leaves one coin and one hint, while Non and a miss
    // leave both coins. Non is then known by the menu closing.
    Open(0, 2, 0);
    Click(c.x, c.y);
    const std::string hits = c.hits;
    EXPECT_EQ(game.nCoins, hits == "Oui" ? 1 : 2);
    EXPECT_EQ(game.nHintsUnlocked, hits == "Oui" ? 1 : 0);
    EXPECT_EQ(game.bMenuOpen, hits == "Non" ? 0 : 1);
    EXPECT_EQ(game.nPlayMode, hits == "Non" ? 1 : 0);
  }
}

struct TabCase {
  int32_t x;
  int32_t y;
  int32_t nTabAfter;  // the menu starts on tab 1
};

// The boxes are inclusive, with y from 61 to 84: tab 0 has x 10 to 69, tab 1 has 71 to 130, tab 2
// has 132 to 191 and tab 3 has 199 to 249. A click in a gap, such as x 70 or 192 to 198, leaves
// the menu on tab 1.
TEST_F(HintMenu, TabBoxesSelectTheirTab) {
  const TabCase cases[] = {
      {10, 61, 0},  {69, 84, 0},  {70, 70, 1},  {71, 61, 1},  {130, 84, 1}, {131, 70, 1},
      {132, 61, 2}, {191, 84, 2}, {192, 70, 1}, {198, 70, 1}, {199, 61, 3}, {249, 84, 3},
      {250, 70, 1}, {40, 60, 1},  {40, 85, 1},  {9, 70, 1},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE("click at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    Open(1, 0, 0);
    Click(c.x, c.y);
    EXPECT_EQ(game.nMenuTab, c.nTabAfter);
    EXPECT_EQ(game.bMenuOpen, 1);
  }
}

// This fixes the order within a frame: the page and the purchase area are drawn for the old tab,
// then the click changes the tab, then the hint text is drawn for the new one. The click frame
// therefore mixes tab 0's page with tab 3's text, and the next frame shows tab 3 throughout.
TEST_F(HintMenu, NewTabTextsComeAtOnceAndItsPageFromTheNextFrame) {
  Open(0, 0, 0);
  Click(220, 70);
  EXPECT_EQ(game.nMenuTab, 3);
  EXPECT_EQ(PixelAt(5, 5), scene::Describe(kPageColours[0])) << "the old page in the click frame";
  EXPECT_TRUE(HasRun(Texts(), kNoCoin)) << "purchase area of the old tab";
  EXPECT_TRUE(HasRun(Texts(), kGeneralText));
  Frame();
  EXPECT_EQ(PixelAt(5, 5), scene::Describe(kPageColours[3]));
}

// Three coins would pay for more, so a purchase repeated on each of the five held frames would
// show in both counts.
TEST_F(HintMenu, OneHintPerClickHoweverLongTheButtonIsHeld) {
  Open(0, 3, 0);
  twin.MouseMove(90, 165);
  twin.MouseDown(0);
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  twin.MouseUp(0);
  Frame(0.1f);
  EXPECT_EQ(game.nHintsUnlocked, 1);
  EXPECT_EQ(game.nCoins, 2);
}

TEST_F(HintMenu, BoughtHintIsShownInTheFrameOfTheClick) {
  Open(0, 1, 0);
  Click(90, 165);
  EXPECT_EQ(game.nHintsUnlocked, 1);
  EXPECT_EQ(game.nCoins, 0);
  EXPECT_TRUE(HasRun(Texts(), {{"Il faut utiliser tous les elements", 27, 99, kBrown, 0.7f, 0.8f},
                               {"de la salle. Rien n'est inutile.", 26, 109, kBrown, 0.7f, 0.8f}}));
  // The click frame holds both texts, because the hint is drawn after the purchase and the offer
  // before it.
  EXPECT_TRUE(HasRun(Texts(), kOffer)) << "the offer was drawn before the purchase";
  Frame();
  EXPECT_FALSE(Shows(kOffer));
  EXPECT_FALSE(ButtonsShown()) << "a bought tab has no purchase area";
}

// Only the tab whose number equals nHintsUnlocked sells. Tab 2 is locked at first; in the loop
// each purchase raises the count by one and so puts the next tab on sale, while the coins go from
// 3 to 2, 1 and 0.
TEST_F(HintMenu, HintsAreBoughtInOrder) {
  // Tab 2 with nothing bought: locked, and its Oui spot buys nothing.
  Open(2, 3, 0);
  EXPECT_TRUE(HasRun(Texts(), Locked(1)));
  EXPECT_FALSE(ButtonsShown());
  Click(90, 165);
  EXPECT_EQ(game.nHintsUnlocked, 0);
  EXPECT_EQ(game.nCoins, 3);
  // Tab 0, then tab 1, then tab 2.
  for (int32_t nTab = 0; nTab < 3; ++nTab) {
    SCOPED_TRACE("tab " + std::to_string(nTab));
    game.nMenuTab = nTab;
    Frame();
    EXPECT_TRUE(HasRun(Texts(), kOffer));
    EXPECT_TRUE(ButtonsShown());
    Click(90, 165);
    EXPECT_EQ(game.nHintsUnlocked, nTab + 1);
    EXPECT_EQ(game.nCoins, 2 - nTab);
  }
}

struct AreaCase {
  int32_t nTab;
  int32_t nCoins;
  int32_t nUnlocked;
  std::vector<ExpectedText> lines;  // empty: no purchase line
  bool bButtons;
};

// The cases follow one order of tests. A tab below nHintsUnlocked is bought and shows no purchase
// line; otherwise zero coins give the no-coin line; otherwise the tab equal to nHintsUnlocked gets
// the offer, and a later tab names the hint to buy first. With 2 coins and 1 bought, tab 0 shows
// none, tab 1 the offer and tab 2 hint 2. A count of -1 is not zero, so it still gets the offer.
TEST_F(HintMenu, PurchaseAreaOfEachCase) {
  const AreaCase cases[] = {
      {0, 0, 0, kNoCoin, false},   {1, 0, 0, kNoCoin, false}, {2, 0, 0, kNoCoin, false},
      {2, 0, 1, kNoCoin, false},   {0, 2, 0, kOffer, true},   {1, 2, 0, Locked(1), false},
      {2, 2, 1, Locked(2), false}, {1, 2, 1, kOffer, true},   {0, 2, 1, {}, false},
      {0, 0, 2, {}, false},        {1, -1, 1, kOffer, true},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.nTab) + ", coins " + std::to_string(c.nCoins) +
                 ", bought " + std::to_string(c.nUnlocked));
    Open(c.nTab, c.nCoins, c.nUnlocked);
    if (!c.lines.empty()) {
      EXPECT_TRUE(HasRun(Texts(), c.lines));
    }
    // Each of the three possible lines, apart from the one this case expects, must be absent. The
    // first line of a text is enough to identify it.
    for (const auto& other : {kNoCoin, kOffer, Locked(c.nUnlocked + 1)}) {
      if (other.front().text == (c.lines.empty() ? "" : c.lines.front().text)) continue;
      EXPECT_EQ(scene::FindText(Texts(), other.front().text), nullptr)
          << "unexpected purchase line:" << scene::DescribeAll(Texts());
    }
    EXPECT_EQ(ButtonsShown(), c.bButtons);
  }
}

// The offer appears at -1 coins, but the click on Oui must still buy nothing.
TEST_F(HintMenu, OuiNeedsACoin) {
  Open(0, -1, 0);
  Click(90, 165);
  EXPECT_EQ(game.nHintsUnlocked, 0);
}

struct HintCase {
  int32_t nRoom;
  int32_t nTab;
  std::vector<ExpectedText> lines;
};

TEST_F(HintMenu, EachRoomHasItsOwnHints) {
  const HintCase cases[] = {
      {1,
       0,
       {{"Il faut utiliser tous les elements", 27, 99, kBrown, 0.7f, 0.8f},
        {"de la salle. Rien n'est inutile.", 26, 109, kBrown, 0.7f, 0.8f}}},
      {1,
       1,
       {{"A quoi correspond le Dinosaure?", 27, 99, kBrown, 0.7f, 0.8f},
        {"Regardez autour de vous.", 26, 109, kBrown, 0.7f, 0.8f}}},
      {1,
       2,
       {{"A quoi peut bien servir votre", 27, 99, kBrown, 0.7f, 0.8f},
        {"pensement?", 26, 109, kBrown, 0.7f, 0.8f}}},
      {2,
       0,
       {{"Il ne sert a rien d'essayer", 27, 99, kBrown, 0.7f, 0.8f},
        {"de remonter a gauche.", 26, 109, kBrown, 0.7f, 0.8f}}},
      {2,
       1,
       {{"Souvenez vous de la maniere", 23, 99, kBrown, 0.7f, 0.8f},
        {"dont vous avez resolu la salle 1", 22, 109, kBrown, 0.7f, 0.8f},
        {"Mettez-vous au niveau du lampadaire.", 23, 119, kBrown, 0.7f, 0.8f}}},
      {2, 2, {{"La forme de la grotte forme un 'G'", 27, 99, kBrown, 0.7f, 0.8f}}},
      {3, 0, {{"Regardez partout dans la salle.", 27, 99, kBrown, 0.7f, 0.8f}}},
      {3, 1, {{"Un endroit est different des autres.", 27, 99, kBrown, 0.7f, 0.8f}}},
      {3, 2, {{"Regardez en bas a droite.", 27, 99, kBrown, 0.7f, 0.8f}}},
      {1, 3, kGeneralText},
      {2, 3, kGeneralText},
      {3, 3, kGeneralText},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.nRoom) + ", tab " + std::to_string(c.nTab));
    // With all three hints bought no tab has a purchase area, so the hint's own lines are the
    // whole output and the size check below can be exact.
    Open(c.nTab, 0, 3, c.nRoom);
    EXPECT_TRUE(HasRun(Texts(), c.lines));
    // Nothing else but the menu's lines: the counter is off.
    EXPECT_EQ(Texts().size(), c.lines.size()) << scene::DescribeAll(Texts());
  }
}

TEST_F(HintMenu, UnboughtHintsAreNotShown) {
  for (int32_t nTab : {0, 1, 2}) {
    SCOPED_TRACE("tab " + std::to_string(nTab));
    // As many hints are bought as the tab's number, so the tab is the first one not yet bought.
    // With no coins it shows the no-coin line and nothing of its hint.
    Open(nTab, 0, nTab, 2);
    EXPECT_TRUE(HasRun(Texts(), kNoCoin));
    EXPECT_EQ(Texts().size(), 1u) << scene::DescribeAll(Texts());
  }
}

// The general tab is free: nothing to buy there, whatever the coins and hints.
TEST_F(HintMenu, GeneralTabShowsItsTextAloneAndSellsNothing) {
  struct Case {
    int32_t nCoins;
    int32_t nUnlocked;
  };
  for (Case c : {Case{0, 0}, Case{2, 0}, Case{2, 3}, Case{0, 3}, Case{5, 2}}) {
    SCOPED_TRACE("coins " + std::to_string(c.nCoins) + ", bought " + std::to_string(c.nUnlocked));
    Open(3, c.nCoins, c.nUnlocked);
    EXPECT_TRUE(HasRun(Texts(), kGeneralText));
    EXPECT_EQ(Texts().size(), kGeneralText.size()) << scene::DescribeAll(Texts());
    // The page colour at the two spots where the buttons would be drawn shows that neither is
    // there.
    EXPECT_EQ(PixelAt(60, 151), scene::Describe(kPageColours[3])) << "no Oui button";
    EXPECT_EQ(PixelAt(137, 151), scene::Describe(kPageColours[3])) << "no Non button";
    // Clicks where Oui and then Non would be. The coins, the hints and the open menu must all be
    // left alone, even when coins are at hand.
    Click(90, 165);
    EXPECT_EQ(game.nCoins, c.nCoins);
    EXPECT_EQ(game.nHintsUnlocked, c.nUnlocked);
    Click(160, 165);
    EXPECT_EQ(game.bMenuOpen, 1) << "no Non button to close it";
  }
}

// Non does not wait for the second that H and Esc need: Open has run a single frame of 1/60 s when
// the click comes.
TEST_F(HintMenu, NonClosesAtOnceAndHOpensAgain) {
  Open(0, 1, 0);
  Click(160, 165);
  EXPECT_EQ(game.bMenuOpen, 0);
  EXPECT_EQ(game.nPlayMode, 1);
  // The player moves in the next frame.
  twin.KeyDown(olc::Key::D);
  const float x = game.fPlayerPosX;
  Frame(0.1f);
  twin.KeyUp(olc::Key::D);
  EXPECT_GT(game.fPlayerPosX, x);
  Tap(olc::Key::H, 0.1f);
  EXPECT_EQ(game.bMenuOpen, 1);
  EXPECT_EQ(game.fMenuTimer, 0.1f) << "the timer restarts at each opening";
}

// The menu stays open while the room changes beneath it. All three hints were bought in room 1; in
// room 2 the count is back to 0, so tab 1, which is kept, turns from a hint into the locked line
// for hint 1.
TEST_F(HintMenu, RoomChangeLocksTheHintsAgainAndKeepsTheTab) {
  game.SetTile(5, 15, kClosedTrapdoor);
  Open(1, 1, 3);
  EXPECT_TRUE(Shows({{"A quoi correspond le Dinosaure?", 27, 99, kBrown, 0.7f, 0.8f}}));
  // The trapdoor opens under the menu: the room checks run while it is shown.
  game.nCarry = 4;
  Place(5.0f, 14.0f);
  Tap(olc::Key::E);
  ASSERT_EQ(game.nRoom, 2);
  Frame();
  EXPECT_EQ(game.nMenuTab, 1);
  EXPECT_EQ(game.nHintsUnlocked, 0);
  EXPECT_TRUE(HasRun(Texts(), Locked(1)));
  // Tab 0 is the one for sale after the reset. The single coin given to Open pays for it, and the
  // text that appears is room 2's first hint.
  game.nMenuTab = 0;
  Frame();
  Click(90, 165);
  EXPECT_TRUE(HasRun(Texts(), {{"Il ne sert a rien d'essayer", 27, 99, kBrown, 0.7f, 0.8f},
                               {"de remonter a gauche.", 26, 109, kBrown, 0.7f, 0.8f}}));
}

}  // namespace
