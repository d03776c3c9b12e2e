// The program's notice: a line of any length in at most kNoticeRows rows of kNoticeGlyphs that
// the font can draw, and a failed write's note gone after kWindowNoticeSeconds of frames.
#include "program/notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "olc/backend.h"
#include "olc/headless.h"

namespace {

// Tests the note at two levels: NoticeRows as plain text in and rows out, and TimedNotice attached
// to a small engine that a FrameDriver steps by hand. In the engine tests the game's frame runs
// first, then the notice's own Frame with the same dt, and CopyFrame takes the image to check.
// Comparing that image with the engine's own texts and picture tells a note laid over the game
// from one drawn into it.
std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& r : rows) all += "[" + r + "]";
  return all;
}

TEST(Notice, RowsWrapWordsBreakLongOnesAndCutWhatDoesNotFit) {
  const std::string sixty(60, 'a');
  const std::string long_word(150, 'b');
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> rows;
  };
  // The expected rows fix a width of 62 glyphs and a limit of four rows. 60 + 1 + 2 is 63, so "cc"
  // wraps; 150 breaks into 62, 62 and 26. In the cut case the second word starts a row of its own,
  // where 59 glyphs and three dots make 62. Replacement goes by byte: a two-byte UTF-8 letter
  // gives two question marks, the tab one.
  const std::vector<Case> cases = {
      {"short", "line 7: expected nCoins 3, got 0", {"line 7: expected nCoins 3, got 0"}},
      {"wrapped at a space", sixty + " cc dd", {sixty, "cc dd"}},
      {"a word longer than a row, broken",
       "x " + long_word,
       {"x", std::string(62, 'b'), std::string(62, 'b'), std::string(26, 'b')}},
      {"more than the rows hold, cut",
       long_word + " " + long_word,
       {std::string(62, 'b'), std::string(62, 'b'), std::string(26, 'b'),
        std::string(59, 'b') + "..."}},
      {"characters the font lacks", "/tmp/\xc3\xa9t\xc3\xa9\t.replay", {"/tmp/??t???.replay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": '" + c.line + "'");
    const std::vector<std::string> rows = NoticeRows(c.line);
    EXPECT_EQ(Joined(rows), Joined(c.rows));
    for (const std::string& r : rows) EXPECT_LE(r.size(), size_t(kNoticeGlyphs));
  }
}

TEST(Notice, IsAboveTheFrameOnTheWindowOnlyAndGoesAfterItsSeconds) {
  struct Shown : olc::PixelGameEngine {
    bool OnUserUpdate(float) override {
      DrawStringDecal({10.0f, 10.0f}, "game");
      return true;
    }
  } engine;
  ASSERT_EQ(engine.Construct(256, 240, 1, 1), olc::OK);
  TimedNotice notice(engine);
  olc::FrameDriver driver(engine);
  ASSERT_TRUE(driver.Create());
  const float dt = 0.5f;  // s
  driver.Frame(dt);
  // Taken before Show, so it is the picture without a note; the engine's update draws only a decal
  // text, so the pixels have to stay equal.
  const std::vector<olc::Pixel> picture = engine.Picture();
  notice.Show("cannot write the recording");
  olc::FrameImage image;
  int shownFrames = 0;
  for (int i = 0; i < 20; ++i) {
    driver.Frame(dt);
    notice.Frame(dt);
    driver.Core().CopyFrame(&image);
    // The game's own texts and picture never hold the notice.
    ASSERT_EQ(engine.FrameTexts().size(), 1u);
    ASSERT_EQ(engine.Picture(), picture) << "frame " << i;
    if (image.texts.size() > 1) {
      ++shownFrames;
      EXPECT_EQ(image.texts.front().text, "game");
      EXPECT_EQ(image.texts.back().text, "cannot write the recording");
    }
  }
  // Each second of the note gives two frames of 0.5 s, and one frame is taken off the total. The
  // step is exact in binary, so the count needs no slack.
  EXPECT_EQ(shownFrames, int(kWindowNoticeSeconds / double(dt)) - 1)
      << "shown for " << shownFrames << " frames of " << dt << " s";
  driver.End();
}

// The lowest screen row any of the note's glyphs covers.
float LowestRow(const std::vector<olc::DecalText>& texts) {
  // y grows downwards, so the largest bottom edge is the lowest row; an empty list gives 0.
  float lowest = 0.0f;
  for (const olc::DecalText& t : texts) lowest = std::max(lowest, t.pos.y + 8.0f * t.scale.y);
  return lowest;
}

TEST(Notice, StandsAboveTheGameNoticeWhileTheGameShowsOne) {
  struct Shown : olc::PixelGameEngine {
    bool OnUserUpdate(float) override { return true; }
  } engine;
  ASSERT_EQ(engine.Construct(256, 240, 1, 1), olc::OK);
  // Declared before the notice that takes its address, so it is destroyed after it.
  PlayerNotice below;
  TimedNotice notice(engine, &below);
  olc::FrameDriver driver(engine);
  ASSERT_TRUE(driver.Create());
  const float dt = 0.1f;  // s
  // A two-row note, so that the whole block has to move, not only its last row.
  const std::string line = std::string(60, 'a') + " cannot write the recording";
  struct Step {
    const char* what;
    const char* gameNotice;
    bool bAboveTheBand;
  };
  const Step steps[] = {
      {"shown alone", "", false},
      {"the game's notice comes", "Progression non sauvee", true},
      {"the game's notice goes", "", false},
  };
  notice.Show(line);
  olc::FrameImage image;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.what) + ", game notice '" + step.gameNotice + "'");
    below.sText = step.gameNotice;
    driver.Frame(dt);
    notice.Frame(dt);
    // The notice's Frame runs after the game's, so another engine frame is needed before the image
    // is taken.
    driver.Frame(dt);
    driver.Core().CopyFrame(&image);
    ASSERT_EQ(image.texts.size(), NoticeTexts(line).size());
    const float lowest = LowestRow(image.texts);
    if (step.bAboveTheBand) {
      EXPECT_LE(lowest, float(kPlayerNoticeTop)) << "the note's lowest row " << lowest;
    } else {
      // Reaching below the band's top again proves that the note came back down, not just that it
      // moved once.
      EXPECT_GT(lowest, float(kPlayerNoticeTop)) << "the note's lowest row " << lowest;
      EXPECT_LE(lowest, kNoticeBottom) << "the note's lowest row " << lowest;
    }
  }
  driver.End();
}

}  // namespace
