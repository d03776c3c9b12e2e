// Pixel drawing on the screen: the fill rule, the partial sprite copy and the pixel modes.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "test_engine.h"

namespace engine_test {
namespace {

using olc::Pixel;

// The sides differ, so a mix-up of width and height shows in the edge cases. The expected
// rectangles below are written for 16 x 12 and must change with these sizes.
constexpr int32_t kScreenW = 16;
constexpr int32_t kScreenH = 12;
// Both colours are opaque, so they are written in MASK mode too. The blended value in kModeCases
// is worked out from this background and has to follow a change to it.
constexpr Pixel kBackground(40, 50, 60);
constexpr Pixel kPaint(200, 10, 20);

// A half-open rectangle of screen pixels; empty when x0 == x1.
struct Rect {
  // The far edges x1 and y1 are excluded, so {0, 0, 0, 0} contains no pixel and stands for
  // "nothing painted".
  int32_t x0, y0, x1, y1;
  bool Contains(int32_t x, int32_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test draws on an engine without
    // a screen.
    ASSERT_EQ(engine.Construct(kScreenW, kScreenH, 1, 1), olc::OK);
    engine.SetPixelMode(Pixel::NORMAL);
    engine.FillRect(0, 0, kScreenW, kScreenH, kBackground);
  }
  TestEngine engine;
};

// The arguments of one FillRect call and the part of the screen it must change, already clipped.
struct FillCase {
  const char* name;
  int32_t x, y, w, h;
  Rect painted;
};

TEST_F(DrawTest, FillRectPaintsFromXToXPlusWClippedToTheScreen) {
  // The width counts from x even when x is off the screen: x = -10 with w = 22 paints columns 0 to
  // 11, since -10 + 22 = 12. The world drawing depends on this: with a view shift of 10 pixels,
  // PlaceViewCell gives the cell in column 0 just these values. The cases near INT32_MAX and
  // INT32_MIN check that the far edge is not spoilt by 32-bit overflow.
  const FillCase cases[] = {
      {"inside", 1, 1, 3, 2, {1, 1, 4, 3}},
      {"negative x, far edge x + w = 3", -2, 1, 5, 2, {0, 1, 3, 3}},
      {"negative y, far edge y + h = 2", 4, -3, 2, 5, {4, 0, 6, 2}},
      {"a cell's far edge given as width", -10, 2, 22, 3, {0, 2, 12, 5}},
      {"x + w = 0 paints nothing", -3, 0, 3, 4, {0, 0, 0, 0}},
      {"x + w = 1 paints column 0", -3, 0, 4, 2, {0, 0, 1, 2}},
      {"y + h = 0 paints nothing", 0, -4, 3, 4, {0, 0, 0, 0}},
      {"w = 0", 2, 2, 0, 3, {0, 0, 0, 0}},
      {"w < 0", 5, 2, -2, 3, {0, 0, 0, 0}},
      {"h = 0", 2, 2, 3, 0, {0, 0, 0, 0}},
      {"h < 0", 2, 5, 3, -1, {0, 0, 0, 0}},
      {"over the right and bottom edges", 14, 10, 10, 10, {14, 10, 16, 12}},
      {"right of the screen", 16, 0, 2, 2, {0, 0, 0, 0}},
      {"below the screen", 0, 12, 2, 2, {0, 0, 0, 0}},
      {"covers the whole screen", -100, -100, 300, 300, {0, 0, 16, 12}},
      {"x + w past INT32_MAX", INT32_MAX - 1, 0, INT32_MAX, 1, {0, 0, 0, 0}},
      {"x at INT32_MIN", INT32_MIN, 0, INT32_MAX, 2, {0, 0, 0, 0}},
      {"one pixel", 15, 11, 1, 1, {15, 11, 16, 12}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << ": FillRect(" << c.x << ", " << c.y << ", "
                                      << c.w << ", " << c.h << ")");
    // Each case starts from a fresh background, painted in NORMAL, and then fills in MASK, the
    // mode StepCamera sets for the game's frame.
    engine.SetPixelMode(Pixel::NORMAL);
    engine.FillRect(0, 0, kScreenW, kScreenH, kBackground);
    engine.SetPixelMode(Pixel::MASK);
    engine.FillRect(c.x, c.y, c.w, c.h, kPaint);
    int wrong = 0;
    for (int32_t y = 0; y < kScreenH; ++y) {
      for (int32_t x = 0; x < kScreenW; ++x) {
        const Pixel want = c.painted.Contains(x, y) ? kPaint : kBackground;
        const Pixel got = ScreenAt(engine, x, y);
        // The counter grows only on a wrong pixel. The first four are reported one by one and the
        // rest only counted, so a badly wrong fill does not flood the output.
        if (got != want && wrong++ < 4) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): expected " << want << ", got " << got;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels painted wrongly";
  }
}

// One colour drawn over kBackground in one mode. For the blended case red gives (255 * 128 + 40 *
// 127 + 127) / 255 = 37847 / 255, cut to 148; green gives 25 and blue 80 in the same way.
struct ModeCase {
  const char* name;
  Pixel::Mode mode;
  Pixel colour;
  Pixel expected;  // what a pixel of kBackground becomes
};

// Alpha 128 over (40, 50, 60): (c * 128 + bg * 127 + 127) / 255 per channel.
const ModeCase kModeCases[] = {
    {"MASK, alpha 255 writes", Pixel::MASK, Pixel(1, 2, 3, 255), Pixel(1, 2, 3, 255)},
    {"MASK, alpha 254 leaves", Pixel::MASK, Pixel(1, 2, 3, 254), kBackground},
    {"MASK, alpha 128 leaves", Pixel::MASK, Pixel(1, 2, 3, 128), kBackground},
    {"MASK, alpha 0 leaves", Pixel::MASK, Pixel(1, 2, 3, 0), kBackground},
    {"NORMAL, alpha 128 writes as is", Pixel::NORMAL, Pixel(1, 2, 3, 128), Pixel(1, 2, 3, 128)},
    {"NORMAL, alpha 0 writes as is", Pixel::NORMAL, Pixel(1, 2, 3, 0), Pixel(1, 2, 3, 0)},
    {"ALPHA, alpha 255 writes", Pixel::ALPHA, Pixel(1, 2, 3, 255), Pixel(1, 2, 3, 255)},
    {"ALPHA, alpha 0 leaves", Pixel::ALPHA, Pixel(1, 2, 3, 0), kBackground},
    {"ALPHA, alpha 128 blends", Pixel::ALPHA, Pixel(255, 0, 100, 128), Pixel(148, 25, 80, 255)},
};

TEST_F(DrawTest, PixelModesApplyToDrawFillRectAndSprites) {
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(::testing::Message() << c.name << ": colour " << c.colour);
    // The pixels share one colour, so the first and last drawn must both match the same expected
    // value.
    olc::Sprite one(3, 1);
    for (int32_t x = 0; x < 3; ++x) one.SetPixel(x, 0, c.colour);

    // NORMAL writes the background whatever mode the previous case left behind.
    engine.SetPixelMode(Pixel::NORMAL);
    engine.FillRect(0, 0, kScreenW, kScreenH, kBackground);
    engine.SetPixelMode(c.mode);
    EXPECT_EQ(engine.GetPixelMode(), c.mode);
    // The three drawings share row 1 with gaps between them: Draw in column 1, the fill in columns
    // 3 and 4, the sprite in columns 6 to 8. Columns 2 and 9 must therefore stay background.
    engine.Draw(1, 1, c.colour);
    engine.FillRect(3, 1, 2, 2, c.colour);
    engine.DrawPartialSprite(6, 1, &one, 0, 0, 3, 1);

    EXPECT_EQ(ScreenAt(engine, 1, 1), c.expected) << "Draw";
    EXPECT_EQ(ScreenAt(engine, 3, 1), c.expected) << "FillRect, first pixel";
    // The fill is 2 x 2 from (3, 1), so its far corner is (4, 2).
    EXPECT_EQ(ScreenAt(engine, 4, 2), c.expected) << "FillRect, last pixel";
    EXPECT_EQ(ScreenAt(engine, 6, 1), c.expected) << "DrawPartialSprite, first pixel";
    EXPECT_EQ(ScreenAt(engine, 8, 1), c.expected) << "DrawPartialSprite, last pixel";
    EXPECT_EQ(ScreenAt(engine, 2, 1), kBackground) << "beside the drawing";
    EXPECT_EQ(ScreenAt(engine, 9, 1), kBackground) << "beside the sprite";
  }
}

TEST_F(DrawTest, DrawOutsideTheScreenIsRefused) {
  // The first pixel past each of the four edges, and an extreme x that must be refused as well.
  const olc::vi2d outside[] = {{-1, 0}, {0, -1}, {kScreenW, 0}, {0, kScreenH}, {INT32_MIN, 3}};
  for (const olc::vi2d& p : outside) {
    SCOPED_TRACE(::testing::Message() << "Draw(" << p.x << ", " << p.y << ")");
    EXPECT_FALSE(engine.Draw(p.x, p.y, kPaint));
  }
  // The last pixel of the screen is still accepted, which pins the bounds from the inside.
  EXPECT_TRUE(engine.Draw(kScreenW - 1, kScreenH - 1, kPaint));
  EXPECT_EQ(ScreenAt(engine, kScreenW - 1, kScreenH - 1), kPaint);
}

// Sprite pixel (sx, sy) is (100 + sx, 100 + sy, 7, 255) so every copied pixel tells its source.
olc::Sprite CoordinateSprite(int32_t w, int32_t h) {
  // The colours must fit in a byte, so a side over 156 pixels would wrap and repeat values. Blue
  // is 7 against the background's 60, so a copied pixel is never taken for background.
  olc::Sprite s(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) s.SetPixel(x, y, Pixel(uint8_t(100 + x), uint8_t(100 + y), 7));
  }
  return s;
}

// One block copy. From sourceAtTop on, sprite and screen advance together pixel by pixel, so these
// two fields fix the whole expected picture.
struct PartialCase {
  const char* name;
  int32_t x, y, ox, oy, w, h;
  Rect covered;           // screen pixels that receive a sprite pixel
  olc::vi2d sourceAtTop;  // the sprite pixel that lands on covered's top-left
};

TEST_F(DrawTest, DrawPartialSpriteClipsToScreenBlockAndSprite) {
  const olc::Sprite sprite = CoordinateSprite(4, 4);
  // Clipping the block's near side moves the picture on the screen instead of shifting the source:
  // with ox = -1, oy = -2 at (5, 5), sprite pixel (0, 0) lands on (6, 7). The 4 x 4 block still
  // ends at (9, 9), so 3 columns and 2 rows are left.
  const PartialCase cases[] = {
      {"inside", 2, 3, 0, 0, 4, 4, {2, 3, 6, 7}, {0, 0}},
      {"a 2 x 2 block from (1, 2)", 2, 3, 1, 2, 2, 2, {2, 3, 4, 5}, {1, 2}},
      {"negative screen position", -1, -2, 0, 0, 4, 4, {0, 0, 3, 2}, {1, 2}},
      {"over the right and bottom edges", 14, 10, 0, 0, 4, 4, {14, 10, 16, 12}, {0, 0}},
      {"block past the sprite's far edges", 5, 5, 2, 2, 4, 4, {5, 5, 7, 7}, {2, 2}},
      {"block before the sprite's near edges", 5, 5, -1, -2, 4, 4, {6, 7, 9, 9}, {0, 0}},
      {"block around the whole sprite", 0, 0, -2, -2, 8, 8, {2, 2, 6, 6}, {0, 0}},
      {"block right of the sprite", 5, 5, 4, 0, 2, 2, {0, 0, 0, 0}, {0, 0}},
      {"block below the sprite", 5, 5, 0, 4, 2, 2, {0, 0, 0, 0}, {0, 0}},
      {"w = 0", 5, 5, 0, 0, 0, 4, {0, 0, 0, 0}, {0, 0}},
      {"h < 0", 5, 5, 0, 0, 4, -1, {0, 0, 0, 0}, {0, 0}},
      {"left of the screen", -4, 0, 0, 0, 4, 4, {0, 0, 0, 0}, {0, 0}},
      {"x near INT32_MAX", INT32_MAX - 1, 0, 0, 0, 4, 4, {0, 0, 0, 0}, {0, 0}},
      {"ox near INT32_MIN", 0, 0, INT32_MIN, 0, 4, 4, {0, 0, 0, 0}, {0, 0}},
  };
  // The sprite is opaque throughout, so both modes must give the same picture.
  for (const Pixel::Mode mode : {Pixel::NORMAL, Pixel::MASK}) {
    for (const PartialCase& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << c.name << ": DrawPartialSprite(" << c.x << ", " << c.y << ", 4x4, " << c.ox
                   << ", " << c.oy << ", " << c.w << ", " << c.h << ") in mode " << int(mode));
      engine.SetPixelMode(Pixel::NORMAL);
      engine.FillRect(0, 0, kScreenW, kScreenH, kBackground);
      engine.SetPixelMode(mode);
      engine.DrawPartialSprite(c.x, c.y, &sprite, c.ox, c.oy, c.w, c.h);
      int wrong = 0;
      for (int32_t y = 0; y < kScreenH; ++y) {
        for (int32_t x = 0; x < kScreenW; ++x) {
          // For the copy to (-1, -2), covered starts at (0, 0) with source (1, 2), so screen pixel
          // (2, 1) must show sprite pixel (3, 3).
          const Pixel want = c.covered.Contains(x, y)
                                 ? sprite.GetPixel(c.sourceAtTop.x + (x - c.covered.x0),
                                                   c.sourceAtTop.y + (y - c.covered.y0))
                                 : kBackground;
          const Pixel got = ScreenAt(engine, x, y);
          if (got != want && wrong++ < 4) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << "): expected " << want << ", got "
                          << got;
          }
        }
      }
      EXPECT_EQ(wrong, 0) << "pixels drawn wrongly";
    }
  }
}

TEST_F(DrawTest, MaskCopiesOnlyOpaqueSpritePixels) {
  // One row of a sheet as the game's images have it: opaque, half and fully transparent.
  olc::Sprite sheet(5, 1);
  const Pixel row[] = {Pixel(10, 20, 30, 255), Pixel(11, 21, 31, 0), Pixel(12, 22, 32, 128),
                       Pixel(13, 23, 33, 255), Pixel(14, 24, 34, 254)};
  for (int32_t x = 0; x < 5; ++x) sheet.SetPixel(x, 0, row[x]);
  engine.SetPixelMode(Pixel::MASK);
  engine.DrawPartialSprite(3, 4, &sheet, 0, 0, 5, 1);
  // Alpha 254 is left out just like 0: MASK has no threshold below 255. Skipped pixels keep their
  // place, so the last opaque one still lands in column 3 + 3 = 6.
  const Pixel expected[] = {row[0], kBackground, kBackground, row[3], kBackground};
  for (int32_t x = 0; x < 5; ++x) {
    SCOPED_TRACE(::testing::Message() << "sprite pixel " << x << " with alpha " << int(row[x].a));
    EXPECT_EQ(ScreenAt(engine, 3 + x, 4), expected[x]);
  }
}

TEST_F(DrawTest, NullOrEmptySpriteDrawsNothing) {
  const olc::Sprite empty;
  // A null pointer and a sprite without pixels have to behave alike: no crash and no change to the
  // screen.
  const olc::Sprite* sprites[] = {nullptr, &empty};
  for (const olc::Sprite* s : sprites) {
    SCOPED_TRACE(s == nullptr ? "null sprite" : "0 x 0 sprite");
    for (const Pixel::Mode mode : {Pixel::NORMAL, Pixel::MASK, Pixel::ALPHA}) {
      engine.SetPixelMode(mode);
      // The block is larger than the screen, so a stray write could appear at any pixel. Nothing
      // is repainted between modes, so one look at the screen afterwards covers the three of them.
      engine.DrawPartialSprite(0, 0, s, 0, 0, 32, 32);
    }
    for (int32_t y = 0; y < kScreenH; ++y) {
      for (int32_t x = 0; x < kScreenW; ++x) {
        ASSERT_EQ(ScreenAt(engine, x, y), kBackground) << "at (" << x << ", " << y << ")";
      }
    }
  }
}

// Sprites need no screen, so this test runs without the DrawTest fixture.
TEST(SpriteTest, ReadsOutsideAreTransparentAndWritesOutsideAreRefused) {
  olc::Sprite s(3, 2);
  EXPECT_TRUE(s.SetPixel(2, 1, Pixel(9, 8, 7)));
  EXPECT_EQ(s.GetPixel(2, 1), Pixel(9, 8, 7));
  // (3, 0) and (0, 2) are the first pixels past the far edges. (3, 0) matters most: in row-by-row
  // storage its index would be that of (0, 1), so testing the index alone would miss it.
  const olc::vi2d outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT32_MAX, INT32_MAX}};
  for (const olc::vi2d& p : outside) {
    SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ") of a 3 x 2 sprite");
    EXPECT_EQ(s.GetPixel(p.x, p.y), olc::BLANK);
    EXPECT_FALSE(s.SetPixel(p.x, p.y, Pixel(1, 1, 1)));
  }
  // A sprite with one side of zero has no pixels, and its other side must read as zero too, not as
  // the 5 asked for.
  const olc::Sprite empty(0, 5);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);
  EXPECT_EQ(empty.GetPixel(0, 0), olc::BLANK);
}

}  // namespace
}  // namespace engine_test
