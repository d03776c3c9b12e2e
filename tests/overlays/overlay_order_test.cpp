// The coin counter over the hint menu.
#include <gtest/gtest.h>

#include "scene.h"

namespace {

using scene::Scene;

// Paints the menu page and the coin icon in two plain colours, shows both in one frame and reads
// screen pixels back to tell which lies on top.
class OverlayOrder : public Scene {};

TEST_F(OverlayOrder, CounterIconIsDrawnOverTheMenuPage) {
  constexpr olc::Pixel kPage(200, 0, 0);
  constexpr olc::Pixel kIcon(3, 3, 250);
  scene::Paint(game.sprMenu, 256, 960, kPage);
  scene::Paint(game.sprCoinHUD, 24, 17, kIcon);
  game.bCoinCounterShown = 1;
  game.nCoins = 2;
  twin.KeyDown(olc::Key::H);
  twin.Step(0.0f);
  ASSERT_EQ(game.bMenuOpen, 1);
  struct Spot {
    int32_t x, y;
    olc::Pixel want;
  };
  // The 24 by 17 icon covers x 228..251 and y 0..16: two spots are its opposite corners, the next
  // two lie one pixel outside.
  for (Spot s : {Spot{228, 0, kIcon}, Spot{251, 16, kIcon}, Spot{227, 0, kPage},
                 Spot{228, 17, kPage}, Spot{0, 0, kPage}}) {
    SCOPED_TRACE("screen (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")");
    EXPECT_EQ(scene::Describe(twin.Screen().GetPixel(s.x, s.y)), scene::Describe(s.want));
  }
  EXPECT_NE(scene::FindText(twin.Texts(), "2"), nullptr) << scene::DescribeAll(twin.Texts());
}

}  // namespace
