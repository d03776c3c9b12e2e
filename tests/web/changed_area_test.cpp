// The part of the picture the page copies to the canvas after a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "changed_area.h"

namespace {

// Width and height differ, so a calculation that swaps them, or strides rows by the height, gives
// a wrong box in the cases below.
constexpr int32_t kW = 8;  // screen pixels
constexpr int32_t kH = 6;

// Puts all four fields into one string, so a single EXPECT_EQ checks the whole rectangle and a
// failure prints it readably, as "1,2 6x3".
std::string Show(const olc::Rect& a) {
  return std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.w) + "x" +
         std::to_string(a.h);
}

TEST(ChangedArea, TheSmallestBoxAroundEveryChangedScreenPixel) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> changed;  // (x, y)
    olc::Rect want;
  };
  // Widths and heights count both end pixels: changes at (1, 4) and (6, 2) span columns 1 to 6 and
  // rows 2 to 4, hence 6x3 at (1, 2).
  const Case cases[] = {
      {"nothing", {}, {0, 0, 0, 0}},
      {"one corner", {{0, 0}}, {0, 0, 1, 1}},
      {"the far corner", {{kW - 1, kH - 1}}, {kW - 1, kH - 1, 1, 1}},
      {"two apart", {{1, 4}, {6, 2}}, {1, 2, 6, 3}},
      {"a row's ends", {{0, 3}, {kW - 1, 3}}, {0, 3, kW, 1}},
      {"left in one row, right in another", {{2, 1}, {5, 2}}, {2, 1, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<olc::Pixel> before(kW * kH, olc::Pixel(10, 20, 30));
    std::vector<olc::Pixel> now = before;
    // Pixels are stored row by row, so (6, 2) is index 2 * 8 + 6 = 22.
    for (const auto& [x, y] : c.changed) now[size_t(y * kW + x)].a = 254;  // alpha alone counts
    const olc::Rect got = olc::ChangedScreenArea(now, before, kW, kH);
    EXPECT_EQ(Show(got), Show(c.want));
    EXPECT_EQ(got.Empty(), c.changed.empty());
  }
}

TEST(ChangedArea, PicturePixelsFollowTheScreenUnlessTheTextsChanged) {
  const std::vector<olc::Pixel> before(kW * kH, olc::BLACK);
  std::vector<olc::Pixel> now = before;
  // Screen pixel (3, 2) covers 4x4 picture pixels, so its area starts at (12, 8).
  now[size_t(2 * kW + 3)] = olc::WHITE;
  EXPECT_EQ(Show(olc::ChangedPictureArea(now, before, kW, kH, true, 4, 4)), Show({12, 8, 4, 4}));
  EXPECT_EQ(Show(olc::ChangedPictureArea(now, before, kW, kH, false, 4, 4)),
            Show({0, 0, kW * 4, kH * 4}))
      << "other texts may have drawn anywhere";
  EXPECT_TRUE(olc::ChangedPictureArea(before, before, kW, kH, true, 4, 4).Empty());
  // Equal pixels are not enough for an empty area: with the texts flag false the whole 32x24
  // picture is due.
  EXPECT_EQ(Show(olc::ChangedPictureArea(before, before, kW, kH, false, 4, 4)),
            Show({0, 0, kW * 4, kH * 4}));
  // A screen of another size than the one shown: all of it.
  EXPECT_EQ(Show(olc::ChangedScreenArea(now, {}, kW, kH)), Show({0, 0, kW, kH}));
}

TEST(ChangedArea, TextsAreTheSameOnlyWhenEveryCallIs) {
  const olc::DecalText t{{8.0f, 16.0f}, "Oui", olc::WHITE, {2.0f, 2.0f}};
  struct Case {
    const char* what;
    std::vector<olc::DecalText> other;
    bool same;
  };
  // Each variant changes one field of t, so a comparison that skips that field fails its own case.
  // The move is half a pixel, which whole-pixel rounding could hide, and "Non" is as long as
  // "Oui", so comparing lengths would not do.
  olc::DecalText moved = t;
  moved.pos.x = 8.5f;
  olc::DecalText recoloured = t;
  recoloured.colour = olc::BLACK;
  olc::DecalText rescaled = t;
  rescaled.scale.y = 1.0f;
  olc::DecalText retyped = t;
  retyped.text = "Non";
  const Case cases[] = {
      {"the same call", {t}, true},   {"moved", {moved}, false},
      {"recoloured", {recoloured}, false}, {"rescaled", {rescaled}, false},
      {"another text", {retyped}, false},  {"one more call", {t, t}, false},
      {"none", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lists {t, t} and {} agree with {t} as far as the shorter one goes, so the number of
    // calls has to count too.
    EXPECT_EQ(olc::SameTexts({t}, c.other), c.same);
  }
}

}  // namespace
