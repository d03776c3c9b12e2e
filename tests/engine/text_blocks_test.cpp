// Texts at any window size: the blocks of window pixels a text lights (what the window draws),
// checked pixel by pixel against the rule "a window pixel is lit when its centre lies in a lit
// glyph pixel"; the picture composed on demand at other pixel sizes; and legibility, every lit
// glyph pixel keeping at least one window pixel, at every whole multiple from 2 x to 8 x.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_engine.h"

namespace engine_test {
namespace {

using olc::Pixel;

// The text renderer is checked against a slow, independent reading of its rule. The font is first
// read back from a composed picture, then ReferenceCoverage uses it to work out which window
// pixels a text should light. The block test compares that with AppendTextRects, pixel by pixel,
// and the cache test then uses AppendTextRects as its own reference. The legibility test looks for
// lit glyph pixels that no window pixel shows. The last tests compose whole pictures and compare
// them with the enlarged screen and the reference text on top.
constexpr int kGlyph = 8;  // glyph pixels per side
constexpr int kFirstPrintable = 32;
constexpr int kPrintableCount = 95;

// The font's bitmaps, read back from a picture at scale 1 and pixel size 1.
struct Font {
  std::vector<std::string> rows;  // per glyph: 64 characters, '#' lit
  // Codes outside 32 to 126 count as blank instead of reading past the table. Inside a glyph the
  // pixels run row by row, so column 3 of row 2 is character 2 * 8 + 3 = 19.
  bool Lit(char c, int col, int row) const {
    const int g = int(static_cast<unsigned char>(c)) - kFirstPrintable;
    if (g < 0 || g >= kPrintableCount) return false;
    return rows[size_t(g)][size_t(row * kGlyph + col)] == '#';
  }
};

// Built once, on first use, by drawing all 95 glyphs side by side on a 760 x 8 screen. The setup
// uses EXPECT_EQ because gtest's ASSERT macros cannot be used in a function that returns a value.
const Font& TheFont() {
  static const Font font = [] {
    TestEngine engine;
    EXPECT_EQ(engine.Construct(kGlyph * kPrintableCount, kGlyph, 1, 1), olc::OK);
    std::string all;
    for (int code = kFirstPrintable; code < kFirstPrintable + kPrintableCount; ++code) all += char(code);
    engine.update = [&](float) {
      engine.DrawStringDecal({0.0f, 0.0f}, all, olc::WHITE);
      return true;
    };
    olc::Headless h(engine);
    h.Step(0.01f);
    Font f;
    // Glyph g starts at column 8 * g: 'A' is code 65, so glyph 33, and its pixels start at column
    // 264.
    for (int g = 0; g < kPrintableCount; ++g) {
      std::string bits;
      for (int32_t y = 0; y < kGlyph; ++y) {
        for (int32_t x = 0; x < kGlyph; ++x)
          bits += h.PicturePixel(g * kGlyph + x, y) == olc::WHITE ? '#' : '.';
      }
      f.rows.push_back(bits);
    }
    return f;
  }();
  return font;
}

// How many lit glyph pixels hold each window pixel's centre, worked out glyph pixel by glyph
// pixel straight from the rule, with the same float arithmetic as the rule's definition.
std::vector<int> ReferenceCoverage(const olc::DecalText& t, int32_t pw, int32_t ph, int32_t w,
                                   int32_t h) {
  // A count and not a flag, because the far edge is worked out as near edge plus scale and can
  // differ by rounding from the next glyph pixel's near edge. A centre right there may be held
  // twice or not at all, and the renderer has to agree even then.
  std::vector<int> count(size_t(w) * size_t(h), 0);
  const Font& font = TheFont();
  for (size_t i = 0; i < t.text.size(); ++i) {
    for (int r = 0; r < kGlyph; ++r) {
      const float y0 = t.pos.y + float(r) * t.scale.y;
      const float y1 = y0 + t.scale.y;
      for (int c = 0; c < kGlyph; ++c) {
        if (!font.Lit(t.text[i], c, r)) continue;
        // Every character advances by 8 glyph pixels. Column 3 of the third character at x 1 and
        // scale 0.7 starts at 1 + 19 * 0.7 = 14.3.
        const float x0 = t.pos.x + float(i * kGlyph + size_t(c)) * t.scale.x;
        const float x1 = x0 + t.scale.x;
        // Only the window pixels near the glyph pixel can hold its centre.
        const int32_t wx0 = std::max<int32_t>(0, int32_t(std::floor(x0 * float(pw))) - 2);
        const int32_t wx1 = std::min<int32_t>(w, int32_t(std::ceil(x1 * float(pw))) + 2);
        const int32_t wy0 = std::max<int32_t>(0, int32_t(std::floor(y0 * float(ph))) - 2);
        const int32_t wy1 = std::min<int32_t>(h, int32_t(std::ceil(y1 * float(ph))) + 2);
        for (int32_t wy = wy0; wy < wy1; ++wy) {
          const float cy = (float(wy) + 0.5f) / float(ph);
          if (!(y0 <= cy && cy < y1)) continue;
          for (int32_t wx = wx0; wx < wx1; ++wx) {
            // With 2 window pixels per screen pixel, a glyph pixel from 14.3 to 15.0 holds the
            // centre 14.75 of window pixel 29, but not 14.25 or 15.25, so it lights one column.
            // The range is half open, so a centre on a shared edge goes to the right-hand side.
            const float cx = (float(wx) + 0.5f) / float(pw);
            if (x0 <= cx && cx < x1) ++count[size_t(wy) * size_t(w) + size_t(wx)];
          }
        }
      }
    }
  }
  return count;
}

struct BlockCase {
  const char* text;
  olc::vf2d pos;    // screen pixels
  olc::vf2d scale;
  int32_t pw, ph;   // window pixels per screen pixel
};

// The cases mix scales below and above 1, fractional and negative positions, and window pixels
// that are not square. The last text starts at 30 on a 64-wide screen, so little more than four of
// its glyphs fit.
const BlockCase kBlockCases[] = {
    {"Skarrow: 0123 ;!Wq", {1.0f, 2.0f}, {1.0f, 1.0f}, 4, 4},
    {"l'eau, c'est tout.", {1.0f, 1.0f}, {0.7f, 0.8f}, 2, 2},
    {"l'eau, c'est tout.", {1.3f, 0.6f}, {0.7f, 0.8f}, 3, 3},
    {"Quoi ? Oui ; non !", {0.125f, 0.125f}, {0.7f, 0.9f}, 4, 4},
    {"MMMM ####", {2.77f, 3.1f}, {0.7f, 0.8f}, 5, 5},
    {"HWmw%&@", {0.5f, 0.5f}, {1.0f, 1.2f}, 7, 7},
    {"HWmw%&@", {-3.3f, -2.0f}, {1.0f, 1.2f}, 8, 8},
    {"x_|-+", {4.0f, 1.0f}, {2.5f, 3.0f}, 1, 1},
    {"[{(0)}]", {1.1f, 0.9f}, {0.3f, 0.45f}, 6, 6},
    {"tall pixels", {0.0f, 0.0f}, {0.7f, 0.8f}, 2, 4},
    {"wide pixels", {0.4f, 0.2f}, {0.9f, 1.1f}, 3, 1},
    {"cut by the right edge: ABCDEFGHIJ", {30.0f, 4.0f}, {1.0f, 1.0f}, 2, 2},
};

constexpr int32_t kScreenW = 64;  // screen pixels
constexpr int32_t kScreenH = 24;

TEST(TextBlocks, CoverExactlyTheWindowPixelsTheRuleLights) {
  for (const BlockCase& c : kBlockCases) {
    const olc::DecalText t{c.pos, c.text, Pixel(250, 200, 40), c.scale};
    const int32_t w = kScreenW * c.pw;
    const int32_t h = kScreenH * c.ph;
    SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\" at (" << c.pos.x << ", " << c.pos.y
                                      << ") scale (" << c.scale.x << ", " << c.scale.y
                                      << ") pixel " << c.pw << " x " << c.ph);
    std::vector<olc::Rect> blocks;
    olc::AppendTextRects(t, c.pw, c.ph, w, h, &blocks);
    std::vector<int> got(size_t(w) * size_t(h), 0);
    for (const olc::Rect& b : blocks) {
      // This must come before the counting loop, which indexes got without a check: a block
      // reaching outside the picture ends the test here instead of writing past the vector.
      ASSERT_TRUE(b.w > 0 && b.h > 0 && b.x >= 0 && b.y >= 0 && b.x + b.w <= w && b.y + b.h <= h)
          << "block (" << b.x << ", " << b.y << ") " << b.w << " x " << b.h << " in " << w << " x "
          << h;
      for (int32_t y = b.y; y < b.y + b.h; ++y) {
        // Counting the blocks over each pixel also catches overlaps: a pixel covered twice where
        // the rule lights it once is a failure.
        for (int32_t x = b.x; x < b.x + b.w; ++x) ++got[size_t(y) * size_t(w) + size_t(x)];
      }
    }
    const std::vector<int> want = ReferenceCoverage(t, c.pw, c.ph, w, h);
    int wrong = 0;
    int lit = 0;
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        lit += want[i] > 0;
        if (got[i] == want[i]) continue;
        // Only the first five wrong pixels are printed, the rest are just counted, so a broken
        // case does not flood the log.
        if (++wrong <= 5) {
          ADD_FAILURE() << "window pixel (" << x << ", " << y << "): covered " << got[i]
                        << " times, expected " << want[i];
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "window pixels covered wrongly";
    EXPECT_GT(lit, 0) << "the case lights nothing: it checks nothing";
    // Neighbouring glyph pixels make one block: far fewer blocks than lit glyph pixels.
    EXPECT_LT(blocks.size(), size_t(lit)) << "blocks were not merged";
  }
}

// Frame after frame, the kept blocks are always those the texts give now: a change of string,
// place, scale, colour, count or picture size is never answered with the last frame's blocks.
TEST(TextBlockCache, GivesTheBlocksOfTheTextsAsTheyAreNow) {
  // Each variant below differs from this text in a single field, so a cache that forgets to
  // compare that field fails at a step that names it.
  const olc::DecalText a{{1.0f, 1.0f}, "Oui ; non !", Pixel(61, 36, 10), {0.7f, 0.8f}};
  olc::DecalText moved = a;
  moved.pos.x = 1.25f;
  olc::DecalText rescaled = a;
  rescaled.scale.y = 0.9f;
  olc::DecalText renamed = a;
  renamed.text = "Oui ; nom !";
  olc::DecalText recoloured = a;
  recoloured.colour = olc::WHITE;
  const olc::DecalText b{{3.5f, 11.0f}, "Skarrow", Pixel(120, 220, 120), {1.0f, 1.2f}};
  struct Step {
    const char* what;
    std::vector<olc::DecalText> texts;
    int32_t k;  // pixel size
  };
  const Step steps[] = {
      {"first frame", {a, b}, 4},
      {"the same again", {a, b}, 4},
      {"moved a quarter pixel", {moved, b}, 4},
      {"scaled", {rescaled, b}, 4},
      {"one letter changed", {renamed, b}, 4},
      {"another colour", {recoloured, b}, 4},
      {"the two swapped", {b, a}, 4},
      {"one fewer", {b}, 4},
      {"one more again", {b, a}, 4},
      {"another picture size", {b, a}, 3},
      {"none", {}, 3},
      {"back", {a, b}, 4},
  };
  // One cache serves all the steps, since blocks kept from the step before are exactly what could
  // be returned by mistake.
  olc::TextBlockCache cache;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int32_t w = kScreenW * step.k;
    const int32_t h = kScreenH * step.k;
    cache.Update(step.texts, step.k, step.k, w, h);
    ASSERT_EQ(cache.Size(), step.texts.size());
    for (size_t i = 0; i < step.texts.size(); ++i) {
      // Worked out afresh at every step and compared in order, so the cached blocks must match in
      // sequence too, not only in the area they cover.
      std::vector<olc::Rect> want;
      olc::AppendTextRects(step.texts[i], step.k, step.k, w, h, &want);
      const std::vector<olc::Rect>& got = cache.Blocks(i);
      ASSERT_EQ(got.size(), want.size()) << "text " << i;
      for (size_t j = 0; j < want.size(); ++j) {
        EXPECT_TRUE(got[j].x == want[j].x && got[j].y == want[j].y && got[j].w == want[j].w &&
                    got[j].h == want[j].h)
            << "text " << i << " block " << j;
      }
    }
  }
}

// Every lit glyph pixel of every printable glyph keeps at least one window pixel, at the game's
// smallest text scale and others, at several sub-pixel positions.
int LostGlyphPixels(int32_t k, olc::vf2d scale, std::string* example) {
  const Font& font = TheFont();
  std::string all;
  for (int code = kFirstPrintable; code < kFirstPrintable + kPrintableCount; ++code) all += char(code);
  const float offsets[] = {0.0f, 0.13f, 0.5f, 0.77f};
  int lost = 0;
  for (const float dx : offsets) {
    for (const float dy : offsets) {
      const olc::DecalText t{{dx, dy}, all, olc::WHITE, scale};
      // Room for the whole line plus 2 screen pixels, more than the largest offset, so nothing is
      // lost merely by being cut off. At scale 0.7 the 760 glyph pixels take 532 + 2 = 534 screen
      // pixels, or 1068 window pixels at 2 x.
      const int32_t w = int32_t(std::ceil(float(all.size() * kGlyph) * scale.x + 2.0f)) * k;
      const int32_t h = int32_t(std::ceil(float(kGlyph) * scale.y + 2.0f)) * k;
      std::vector<olc::Rect> blocks;
      olc::AppendTextRects(t, k, k, w, h, &blocks);
      std::vector<char> on(size_t(w) * size_t(h), 0);
      for (const olc::Rect& b : blocks) {
        for (int32_t y = b.y; y < b.y + b.h; ++y) {
          for (int32_t x = b.x; x < b.x + b.w; ++x) on[size_t(y) * size_t(w) + size_t(x)] = 1;
        }
      }
      for (size_t i = 0; i < all.size(); ++i) {
        for (int r = 0; r < kGlyph; ++r) {
          for (int c = 0; c < kGlyph; ++c) {
            if (!font.Lit(all[i], c, r)) continue;
            const float x0 = dx + float(i * kGlyph + size_t(c)) * scale.x;
            const float y0 = dy + float(r) * scale.y;
            bool kept = false;
            for (int32_t wy = 0; wy < h && !kept; ++wy) {
              const float cy = (float(wy) + 0.5f) / float(k);
              if (!(y0 <= cy && cy < y0 + scale.y)) continue;
              for (int32_t wx = int32_t(x0 * float(k)) - 1; wx <= int32_t((x0 + scale.x) * float(k)) + 1;
                   ++wx) {
                if (wx < 0 || wx >= w) continue;
                const float cx = (float(wx) + 0.5f) / float(k);
                // The window pixel must be lit and also have its centre inside this very glyph
                // pixel, so a lit neighbour does not count as keeping it.
                if (x0 <= cx && cx < x0 + scale.x && on[size_t(wy) * size_t(w) + size_t(wx)]) {
                  kept = true;
                  break;
                }
              }
            }
            // The order of the conditions matters: every lost pixel raises the count, but only the
            // first one writes the example.
            if (!kept && ++lost == 1 && example != nullptr) {
              *example = std::string("'") + all[i] + "' column " + std::to_string(c) + " row " +
                         std::to_string(r) + " at offset (" + std::to_string(dx) + ", " +
                         std::to_string(dy) + ")";
            }
          }
        }
      }
    }
  }
  return lost;
}

TEST(TextBlocks, NoGlyphLosesALitPixelAtAnyWholeMultipleFrom2To8) {
  const olc::vf2d scales[] = {{0.7f, 0.8f}, {0.7f, 0.9f}, {1.0f, 1.0f}, {1.0f, 1.2f}};
  // At 2 x the centres lie 0.5 screen pixels apart, less than the smallest glyph pixel side of
  // 0.7, so one always falls inside. Larger multiples only bring them closer together.
  for (int32_t k = 2; k <= 8; ++k) {
    for (const olc::vf2d scale : scales) {
      SCOPED_TRACE(::testing::Message() << k << " x, text scale " << scale.x << " x " << scale.y);
      std::string example;
      EXPECT_EQ(LostGlyphPixels(k, scale, &example), 0) << "first lost: " << example;
    }
  }
  // The check can fail: one window pixel per screen pixel is too coarse for 0.7 x 0.8.
  std::string example;
  // At 1 x and offset 0, glyph column 1 spans 0.7 to 1.4, between the centres 0.5 and 1.5, so its
  // lit pixels vanish.
  EXPECT_GT(LostGlyphPixels(1, {0.7f, 0.8f}, &example), 0);
}

// The screen with a pattern and two texts, composed at several pixel sizes.
TEST(ComposePicture, AnyPixelSizeShowsTheScreenBlocksAndTheTextsAtThatSize) {
  TestEngine engine;
  ASSERT_EQ(engine.Construct(kScreenW, kScreenH, 4, 4), olc::OK);
  const olc::DecalText texts[] = {
      {{1.0f, 1.0f}, "Oui ; non !", Pixel(61, 36, 10), {0.7f, 0.8f}},
      {{3.5f, 11.0f}, "Skarrow", Pixel(120, 220, 120), {1.0f, 1.2f}},
  };
  engine.update = [&](float) {
    for (int32_t y = 0; y < kScreenH; ++y) {
      // The largest values, 3 * 63 = 189 and 9 * 23 = 207, fit in a byte, so no two screen pixels
      // share a colour and a block shifted by one shows up.
      for (int32_t x = 0; x < kScreenW; ++x) engine.Draw(x, y, Pixel(uint8_t(3 * x), uint8_t(9 * y), 77));
    }
    for (const olc::DecalText& t : texts) engine.DrawStringDecal(t.pos, t.text, t.colour, t.scale);
    return true;
  };
  olc::Headless h(engine);
  h.Step(0.01f);
  const struct { int32_t pw, ph; } sizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {8, 8}, {2, 3}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(::testing::Message() << "pixel size " << s.pw << " x " << s.ph);
    const int32_t w = kScreenW * s.pw;
    const int32_t hh = kScreenH * s.ph;
    std::vector<Pixel> picture;
    engine.ComposePicture(s.pw, s.ph, &picture);
    ASSERT_EQ(picture.size(), size_t(w) * size_t(hh));
    std::vector<Pixel> want(picture.size());
    for (int32_t y = 0; y < hh; ++y) {
      // The whole-number division repeats each screen pixel as a block: at size 3, window columns
      // 3, 4 and 5 all take screen column 1.
      for (int32_t x = 0; x < w; ++x)
        want[size_t(y) * size_t(w) + size_t(x)] = h.Screen().GetPixel(x / s.pw, y / s.ph);
    }
    // The texts go over the enlarged screen and are worked out at window size, not enlarged with
    // it. The two do not overlap, so their order does not affect the result.
    for (const olc::DecalText& t : texts) {
      const std::vector<int> cover = ReferenceCoverage(t, s.pw, s.ph, w, hh);
      for (size_t i = 0; i < want.size(); ++i) {
        if (cover[i] > 0) want[i] = t.colour;
      }
    }
    int wrong = 0;
    for (size_t i = 0; i < want.size(); ++i) {
      if (picture[i] != want[i] && ++wrong <= 5) {
        ADD_FAILURE() << "window pixel (" << i % size_t(w) << ", " << i / size_t(w) << "): got "
                      << picture[i] << ", expected " << want[i];
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  std::vector<Pixel> atConstructSize;
  engine.ComposePicture(4, 4, &atConstructSize);
  EXPECT_TRUE(atConstructSize == h.Picture()) << "Picture() is the picture at the Construct size";

  const struct { int32_t pw, ph; } refused[] = {{0, 4}, {4, -1}, {16384, 1}};
  for (const auto& s : refused) {
    SCOPED_TRACE(::testing::Message() << "pixel size " << s.pw << " x " << s.ph);
    // Filled beforehand, so that a refused size must actively empty the vector: leaving the old
    // pixels in place would fail.
    std::vector<Pixel> picture(3, olc::WHITE);
    engine.ComposePicture(s.pw, s.ph, &picture);
    EXPECT_TRUE(picture.empty());
  }
}

TEST(ComposePicture, PictureFollowsTheLastFrameWhenAskedLate) {
  TestEngine engine;
  ASSERT_EQ(engine.Construct(4, 2, 2, 2), olc::OK);
  // The callback captures this by reference, so changing it between two steps changes what the
  // next frame draws.
  Pixel colour(10, 20, 30);
  engine.update = [&](float) {
    engine.FillRect(0, 0, 4, 2, colour);
    return true;
  };
  olc::Headless h(engine);
  h.Step(0.01f);
  // Window pixel (7, 3) is the last corner of the 8 x 4 picture and shows screen pixel (3, 1).
  // Reading it here gets a picture composed, which the next frame must then replace.
  EXPECT_EQ(h.PicturePixel(7, 3), Pixel(10, 20, 30));
  colour = Pixel(40, 50, 60);
  h.Step(0.01f);
  EXPECT_EQ(h.PicturePixel(7, 3), Pixel(40, 50, 60)) << "a picture kept from the frame before";
  // Two frames pass with no picture asked for, and the read after them must still show the latest
  // one.
  h.Step(0.01f);
  h.Step(0.01f);
  EXPECT_EQ(h.PicturePixel(0, 0), Pixel(40, 50, 60));
}

}  // namespace
}  // namespace engine_test
