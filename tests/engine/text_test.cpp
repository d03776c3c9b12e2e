// Decal text: where glyph pixels land in the window picture, what lies above what, the font.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_engine.h"

namespace engine_test {
namespace {

using olc::Pixel;

constexpr Pixel kInk(250, 200, 40);

// The picture of one frame that drew `text` and nothing else, on a 32 x 16 screen at 4 x 4.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(engine.Construct(32, 16, 4, 4), olc::OK); }
  void Frame(const std::vector<olc::DecalText>& texts) {
    engine.update = [this, texts](float) {
      for (const olc::DecalText& t : texts)
        engine.DrawStringDecal(t.pos, t.text, t.colour, t.scale);
      return true;
    };
    headless.Step(0.01f);
  }
  TestEngine engine;
  olc::Headless headless{engine};
};

// The dot of '!' is glyph pixel (column 3, row 6), with no lit neighbour: its window pixels
// stand alone. Expected spans are worked out by hand from the rule "the window pixel's centre
// (w + 0.5) / 4 lies in [x0, x0 + scale)", with x0 and the far edge rounded to float.
struct DotCase {
  const char* name;
  olc::vf2d pos;
  olc::vf2d scale;
  const char* text;
  size_t charIndex;            // which '!' of the text
  int32_t wx0, wx1, wy0, wy1;  // the lit window pixels, half-open
};

const DotCase kDotCases[] = {
    // x0 = 0.125 + 3 = 3.125: the centre of window column 12 lies on the left edge and is in;
    // column 16's centre 4.125 lies on the right edge and is out. y0 = 0.125 + 6 * 1.2f =
    // 7.3250003, far edge 8.5250006: rows 29 (7.375) to 33 (8.375).
    {"scale (1.0, 1.2), edges on centres", {0.125f, 0.125f}, {1.0f, 1.2f}, "!", 0, 12, 16, 29, 34},
    // x0 = 1 + 3 * 0.7f = 3.0999999, far edge 3.8; y0 = 1 + 6 * 0.9f = 6.3999996, far edge 7.3.
    {"scale (0.7, 0.9)", {1.0f, 1.0f}, {0.7f, 0.9f}, "!", 0, 12, 15, 26, 29},
    // The second character starts 8 x 0.7 screen pixels on: x0 = 1 + 11 * 0.7f = 8.6999998,
    // far edge 9.3999996, window columns 35 (8.875) to 37 (9.375).
    {"scale (0.7, 0.9), second character", {1.0f, 1.0f}, {0.7f, 0.9f}, " !", 1, 35, 38, 26, 29},
    // Scale 1: glyph pixel (3, 6) is screen pixel (x + 3, y + 6), window columns 4x to 4x + 3.
    {"scale (1, 1) at (2, 1)", {2.0f, 1.0f}, {1.0f, 1.0f}, "!", 0, 20, 24, 28, 32},
};

TEST_F(TextTest, GlyphPixelCoversTheWindowPixelsWhoseCentresLieInIt) {
  for (const DotCase& c : kDotCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.name << ": \"" << c.text << "\" at (" << c.pos.x << ", " << c.pos.y
                 << ") scale (" << c.scale.x << ", " << c.scale.y << ")");
    Frame({{c.pos, c.text, kInk, c.scale}});
    // The dot and a margin of two window pixels around it: lit exactly inside the span.
    for (int32_t wy = c.wy0 - 2; wy < c.wy1 + 2; ++wy) {
      for (int32_t wx = c.wx0 - 2; wx < c.wx1 + 2; ++wx) {
        const bool inDot = wx >= c.wx0 && wx < c.wx1 && wy >= c.wy0 && wy < c.wy1;
        EXPECT_EQ(headless.PicturePixel(wx, wy), inDot ? kInk : olc::BLACK)
            << "window pixel (" << wx << ", " << wy << ")";
      }
    }
  }
}

TEST_F(TextTest, TopAndLeftEdgesOfAGlyphAreIncluded) {
  // '!' column 3 is lit from row 0; at (0.125, 0.125) scale 1 its top-left glyph pixel starts
  // exactly on the centre of window pixel (12, 0).
  Frame({{{0.125f, 0.125f}, "!", kInk, {1.0f, 1.0f}}});
  EXPECT_EQ(headless.PicturePixel(12, 0), kInk) << "centre on the top-left corner";
  EXPECT_EQ(headless.PicturePixel(11, 0), olc::BLACK) << "left of the glyph pixel";
  EXPECT_EQ(headless.PicturePixel(15, 0), kInk) << "last column inside";
  EXPECT_EQ(headless.PicturePixel(16, 0), olc::BLACK) << "centre on the right edge";
}

TEST_F(TextTest, TextLiesAboveAllPixelDrawingAndLaterTextAboveEarlier) {
  constexpr Pixel kFirst(10, 200, 10);
  constexpr Pixel kSecond(10, 10, 200);
  engine.update = [&](float) {
    engine.DrawStringDecal({0.0f, 0.0f}, "!", kFirst);
    engine.DrawStringDecal({0.0f, 0.0f}, "!", kSecond);
    engine.SetPixelMode(Pixel::MASK);
    engine.FillRect(0, 0, 32, 16, Pixel(90, 90, 90));  // drawn after the text calls
    engine.DrawStringDecal({8.0f, 0.0f}, "!", kFirst);
    return true;
  };
  headless.Step(0.01f);
  EXPECT_EQ(headless.PicturePixel(13, 1), kSecond) << "second call over the first";
  EXPECT_EQ(headless.PicturePixel(8 * 4 + 13, 1), kFirst) << "text over a later fill";
  EXPECT_EQ(headless.PicturePixel(1, 1), Pixel(90, 90, 90)) << "unlit glyph pixel shows the fill";
  EXPECT_EQ(headless.Screen().GetPixel(3, 0), Pixel(90, 90, 90)) << "text never reaches the screen";
}

TEST_F(TextTest, TranslucentTextBlendsAndTransparentTextLeavesThePicture) {
  engine.update = [&](float) {
    engine.SetPixelMode(Pixel::NORMAL);
    engine.FillRect(0, 0, 32, 16, Pixel(40, 50, 60));
    engine.DrawStringDecal({0.0f, 0.0f}, "!", Pixel(255, 0, 100, 128));
    engine.DrawStringDecal({8.0f, 0.0f}, "!", Pixel(255, 0, 100, 0));
    return true;
  };
  headless.Step(0.01f);
  // (c * 128 + 127 * bg + 127) / 255 per channel.
  EXPECT_EQ(headless.PicturePixel(13, 1), Pixel(148, 25, 80, 255));
  EXPECT_EQ(headless.PicturePixel(8 * 4 + 13, 1), Pixel(40, 50, 60));
}

TEST_F(TextTest, TextOffThePictureOrWithNoSizeDrawsNothing) {
  const olc::DecalText texts[] = {
      {{-20.0f, -20.0f}, "!!!", kInk, {1.0f, 1.0f}},
      {{30.0f, 14.0f}, "!!!!!!!!", kInk, {2.0f, 2.0f}},
      {{1e30f, 1e30f}, "!", kInk, {1.0f, 1.0f}},
      {{-1e30f, 0.0f}, "!", kInk, {1e30f, 1.0f}},
      {{std::nanf(""), 0.0f}, "!", kInk, {1.0f, 1.0f}},
      {{0.0f, 0.0f}, "!", kInk, {0.0f, 1.0f}},
      {{0.0f, 0.0f}, "!", kInk, {-1.0f, -1.0f}},
      {{0.0f, 0.0f}, "   ", kInk, {1.0f, 1.0f}},
  };
  for (const olc::DecalText& t : texts) {
    SCOPED_TRACE(::testing::Message() << "\"" << t.text << "\" at (" << t.pos.x << ", " << t.pos.y
                                      << ") scale (" << t.scale.x << ", " << t.scale.y << ")");
    Frame({t});
    int lit = 0;
    for (const Pixel& p : headless.Picture()) lit += p != olc::BLACK;
    EXPECT_EQ(lit, 0) << "window pixels changed";
  }
  // Partly on: "!" at (-2, 0) scale 1 puts its column 3 on screen column 1.
  Frame({{{-2.0f, 0.0f}, "!", kInk, {1.0f, 1.0f}}});
  EXPECT_EQ(headless.PicturePixel(4, 0), kInk);
  EXPECT_EQ(headless.PicturePixel(3, 0), olc::BLACK);
}

TEST(FontTest, CoversPrintableAsciiAndTheGamesPunctuation) {
  const std::string needed =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';)?!,.-_ (:";
  for (char c : needed) {
    SCOPED_TRACE(::testing::Message() << "'" << c << "'");
    EXPECT_TRUE(olc::FontHasGlyph(c));
  }
  for (int code = 32; code <= 126; ++code) {
    SCOPED_TRACE(::testing::Message() << "code " << code);
    EXPECT_TRUE(olc::FontHasGlyph(char(code)));
  }
  for (int code : {0, 9, 10, 31, 127, 128, 200, 255}) {
    SCOPED_TRACE(::testing::Message() << "code " << code);
    EXPECT_FALSE(olc::FontHasGlyph(char(code)));
  }
}

// Each glyph as it lands on the screen at scale 1, read back from the picture.
std::vector<std::string> RenderedGlyphs() {
  TestEngine engine;
  EXPECT_EQ(engine.Construct(8 * 95, 8, 1, 1), olc::OK);
  std::string all;
  for (int code = 32; code <= 126; ++code) all += char(code);
  engine.update = [&](float) {
    engine.DrawStringDecal({0.0f, 0.0f}, all, olc::WHITE);
    return true;
  };
  olc::Headless h(engine);
  h.Step(0.01f);
  std::vector<std::string> glyphs;
  for (int g = 0; g < 95; ++g) {
    std::string rows;
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 8; ++x)
        rows += h.PicturePixel(g * 8 + x, y) == olc::WHITE ? '#' : '.';
      rows += '\n';
    }
    glyphs.push_back(rows);
  }
  return glyphs;
}

TEST(FontTest, EveryGlyphIsItsOwnAndOnlyTheSpaceIsBlank) {
  const std::vector<std::string> glyphs = RenderedGlyphs();
  const std::string blank(8 * 9, '.');
  for (int a = 0; a < 95; ++a) {
    SCOPED_TRACE(::testing::Message() << "'" << char(32 + a) << "'\n" << glyphs[a]);
    const bool isBlank = glyphs[a].find('#') == std::string::npos;
    EXPECT_EQ(isBlank, a == 0) << "only the space is blank";
    for (int b = a + 1; b < 95; ++b) {
      EXPECT_NE(glyphs[a], glyphs[b]) << "same drawing as '" << char(32 + b) << "'";
    }
  }
}

TEST(FontTest, GlyphsAreDrawnTheRightWayRound) {
  const std::vector<std::string> glyphs = RenderedGlyphs();
  // Spot checks that a glyph is what it claims to be.
  // Not mirrored left to right ('F' opens to the right) nor top to bottom ('_' on the last row).
  EXPECT_EQ(glyphs['F' - 32],
            ".#####..\n.#......\n.#......\n.####...\n.#......\n.#......\n.#......\n........\n");
  EXPECT_EQ(glyphs['_' - 32],
            "........\n........\n........\n........\n........\n........\n........\n.#####..\n");
}

}  // namespace
}  // namespace engine_test
