// The frame: set-up, the order of its steps, the window title and the composed picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_engine.h"

namespace engine_test {
namespace {

using olc::Pixel;

// Runs the engine through frames with callbacks set by the tests, then compares what comes out:
// return codes, stderr, the order of callbacks, the window title and the pixels. Start with a
// headless back end goes from create to destroy by itself, while olc::Headless is stepped one
// frame at a time, so that a test can look and act between frames. Construct has to succeed before
// either can run. The callbacks capture local counters by reference, which keeps the callback and
// the test agreed on the current frame.
TEST(ConstructTest, RefusesNonPositiveSizesAndAcceptsTheGamesSize) {
  const struct {
    int32_t sw, sh, pw, ph;
    olc::rcode expected;
  } cases[] = {
      {256, 240, 4, 4, olc::OK},
      {1, 1, 1, 1, olc::OK},
      {0, 240, 4, 4, olc::FAIL},
      {256, 0, 4, 4, olc::FAIL},
      {256, 240, 0, 4, olc::FAIL},
      {256, 240, 4, 0, olc::FAIL},
      {-1, 240, 4, 4, olc::FAIL},
      {256, -240, 4, 4, olc::FAIL},
      {256, 240, -4, 4, olc::FAIL},
      {256, 240, 4, -4, olc::FAIL},
      // A picture side that no window could show, and whose size would overflow.
      {1 << 20, 2, 1 << 12, 1, olc::FAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "Construct(" << c.sw << ", " << c.sh << ", " << c.pw << ", " << c.ph << ")");
    TestEngine engine;
    // In the last row 1048576 * 4096 is 4294967296, one more than the largest 32-bit value,
    // although all four arguments are positive; a check of signs alone would let it through.
    EXPECT_EQ(engine.Construct(c.sw, c.sh, c.pw, c.ph, false, false, false), c.expected);
    if (c.expected == olc::OK) {
      EXPECT_EQ(engine.ScreenWidth(), c.sw);
      EXPECT_EQ(engine.ScreenHeight(), c.sh);
      EXPECT_EQ(engine.PictureWidth(), c.sw * c.pw);
      EXPECT_EQ(engine.PictureHeight(), c.sh * c.ph);
      // The largest accepted case is 256 * 4 = 1024 by 240 * 4 = 960, so the picture holds 983040
      // pixels.
      EXPECT_EQ(engine.Picture().size(), size_t(c.sw * c.pw) * size_t(c.sh * c.ph));
      EXPECT_EQ(engine.Screen().GetPixel(c.sw - 1, c.sh - 1), olc::BLACK) << "starts opaque black";
    } else {
      // The width stays 0 even where the width passed in was good, as with 256 x 0.
      EXPECT_EQ(engine.ScreenWidth(), 0);
    }
  }
}

// Start needs both a back end and a successful Construct. Each block leaves out just one of them,
// so the message can be traced to that one, and the whole of stderr is compared, which rules out a
// second line.
TEST(StartTest, FailsWithOneLineWhenItCannotRun) {
  {
    SCOPED_TRACE("constructed, no back end");
    TestEngine engine;
    ASSERT_EQ(engine.Construct(4, 4, 1, 1), olc::OK);
    bool created = false;
    // The assignment is also the return value, so the callback would report success if it ran; the
    // flag can only stay false if Start gives up before create.
    engine.create = [&] { return created = true; };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(engine.Start(), olc::FAIL);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "olc::PixelGameEngine: Start called with no back end set\n");
    EXPECT_FALSE(created);
  }
  {
    SCOPED_TRACE("a back end, never constructed");
    TestEngine engine;
    olc::SetBackend(engine, olc::MakeHeadlessBackend(3, 0.1f));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(engine.Start(), olc::FAIL);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "olc::PixelGameEngine: Start called without a successful Construct\n");
  }
}

// The callbacks write one log, so its text proves both the order and the number of calls. The back
// end offers four frames of 0.25 s, and the run ends earlier when update returns false or create
// fails.
TEST(StartTest, RunsCreateFramesAndDestroyInOrderUntilUpdateAsksToStop) {
  const struct {
    const char* name;
    bool createResult;
    int stopAtFrame;  // OnUserUpdate returns false in this frame; 0 never
    std::string expected;
  } cases[] = {
      {"runs all frames", true, 0, "C U0.25 U0.25 U0.25 U0.25 D"},
      {"stops after the frame that returns false", true, 2, "C U0.25 U0.25 D"},
      {"no frame when create fails", false, 0, "C D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine engine;
    ASSERT_EQ(engine.Construct(4, 4, 1, 1), olc::OK);
    std::string log;
    int frame = 0;
    engine.create = [&] {
      log += "C";
      return c.createResult;
    };
    engine.update = [&](float dt) {
      // to_string gives six decimals, \"0.250000\"; the first four characters keep the log at
      // \"U0.25\".
      log += " U" + std::to_string(dt).substr(0, 4);
      // The count is raised before the comparison, so the first frame is 1 and a stopAtFrame of 0
      // never matches. With 2, the second call has already logged its U when it returns false,
      // hence two U entries before D.
      return ++frame != c.stopAtFrame;
    };
    engine.destroy = [&] {
      log += " D";
      return true;
    };
    olc::SetBackend(engine, olc::MakeHeadlessBackend(4, 0.25f));
    // The result is OK in all three cases: a create that returns false ends the run early but does
    // not make Start fail.
    EXPECT_EQ(engine.Start(), olc::OK);
    EXPECT_EQ(log, c.expected);
  }
}

TEST(EngineDefaultsTest, DestroyReturnsTrueAndAnEmptyUpdateAsksToStop) {
  // The plain engine class, not TestEngine, so the answers come from the default callbacks.
  olc::PixelGameEngine engine;
  ASSERT_EQ(engine.Construct(4, 4, 1, 1), olc::OK);
  const olc::EngineCore core(engine);
  EXPECT_TRUE(core.Create());
  // Checked before the frame as well, so that the request seen afterwards can only come from the
  // default update.
  EXPECT_FALSE(core.StopRequested());
  core.Frame(0.1f);
  EXPECT_TRUE(core.StopRequested());
  EXPECT_TRUE(core.Destroy());
}

// Before frame i the application name is set to "N<i>", so the title after a frame shows which
// frame last refreshed it.
TEST(TitleTest, EmptyUntilOneSecondThenRefreshedEachSecond) {
  const struct {
    float dt;
    // Ascending order matters, since the loop below walks the list with a single index. For 0.3 s
    // the remainder carries on: about 0.2 is left at frame 4, three more frames make 1.1 at frame
    // 7, and the 0.1 left then reaches 1.0 at frame 10.
    std::vector<int> refreshFrames;  // 1-based, within 12 frames
  } cases[] = {
      {0.25f, {4, 8, 12}},  // exactly 1.0 after four frames counts as reached
      {0.3f, {4, 7, 10}},   // 0.3f sums to 1.2000000477 at frame 4, leaving 0.2000000477
      {0.5f, {2, 4, 6, 8, 10, 12}},
      {1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {2.5f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // one refresh a frame, the rest carried
      {0.1f, {10}},                                     // ten 0.1f sum to 1.0000001192 in float
      {0.0f, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frames of " << c.dt << " s");
    TestEngine engine;
    ASSERT_EQ(engine.Construct(4, 4, 1, 1), olc::OK);
    engine.sTitleSuffix = " - suffix";
    olc::Headless h(engine);
    std::string expected;
    size_t next = 0;
    for (int frame = 1; frame <= 12; ++frame) {
      // The name changes even in frames that refresh nothing, so a title that followed it at once
      // would be caught: at 0.25 s a frame, the title after frame 5 is still \"N4 - suffix\".
      engine.sAppName = "N" + std::to_string(frame);
      h.Step(c.dt);
      // The bound is tested first because the list can be empty, as for frames of 0 s, or used up
      // before frame 12.
      if (next < c.refreshFrames.size() && c.refreshFrames[next] == frame) {
        expected = "N" + std::to_string(frame) + " - suffix";
        ++next;
      }
      EXPECT_EQ(h.Title(), expected) << "after frame " << frame;
    }
  }
}

// A restart empties the title at once and drops the time gathered so far, wherever the call is
// made. The frame that restarts the clock does not count towards the next second: after a restart
// in frame 6, frames 7 to 10 make up the 1.0 s and the title returns at 10, not at 9.
TEST(TitleTest, RestartedClockCountsFromZeroLikeAStart) {
  enum class From { kUpdate, kObserver, kBetweenFrames };
  const struct {
    From from;
    int restartFrame;  // the frame in which (or after which) the clock starts again
    std::vector<int> refreshFrames;  // 1-based, within 14 frames of 0.25 s
  } cases[] = {
      {From::kUpdate, 6, {4, 10, 14}},  // refreshed at 4; from 6 the title is empty again
      {From::kObserver, 6, {4, 10, 14}},
      {From::kBetweenFrames, 6, {4, 10, 14}},
      {From::kObserver, 4, {8, 12}},  // in the very frame that would have set it
      {From::kObserver, 3, {7, 11}},  // before the first refresh
      {From::kBetweenFrames, 3, {7, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "restart from " << int(c.from) << " at frame "
                                      << c.restartFrame);
    TestEngine engine;
    ASSERT_EQ(engine.Construct(4, 4, 1, 1), olc::OK);
    engine.sAppName = "N";
    // Declared outside the loop because both callbacks read it while Step runs.
    int frame = 0;
    engine.update = [&](float) {
      if (c.from == From::kUpdate && frame == c.restartFrame) engine.RestartTitleClock();
      return true;
    };
    engine.AddFrameObserver([&](olc::PixelGameEngine& e, float, const olc::InputSnapshot&) {
      if (c.from == From::kObserver && frame == c.restartFrame) e.RestartTitleClock();
    });
    olc::Headless h(engine);
    size_t next = 0;
    bool shown = false;
    for (frame = 1; frame <= 14; ++frame) {
      h.Step(0.25f);
      // Restarts after Step has returned and before the title is read, so the title has to be
      // empty without another frame.
      if (c.from == From::kBetweenFrames && frame == c.restartFrame) engine.RestartTitleClock();
      if (frame == c.restartFrame) shown = false;
      if (next < c.refreshFrames.size() && c.refreshFrames[next] == frame) {
        shown = true;
        ++next;
      }
      EXPECT_EQ(h.Title(), shown ? "N" : "") << "after frame " << frame;
    }
  }
}

TEST(PictureTest, EveryScreenPixelBecomesAPixelSizeBlock) {
  const struct { int32_t pw, ph; } sizes[] = {{1, 1}, {2, 3}, {4, 4}, {3, 1}, {1, 2}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(::testing::Message() << "pixel size " << s.pw << " x " << s.ph);
    TestEngine engine;
    ASSERT_EQ(engine.Construct(3, 2, s.pw, s.ph), olc::OK);
    engine.update = [&](float) {
      for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) engine.Draw(x, y, Pixel(uint8_t(10 * x), uint8_t(y), 5));
      }
      return true;
    };
    olc::Headless h(engine);
    h.Step(0.01f);
    ASSERT_EQ(h.PictureWidth(), 3 * s.pw);
    ASSERT_EQ(h.PictureHeight(), 2 * s.ph);
    for (int32_t wy = 0; wy < h.PictureHeight(); ++wy) {
      for (int32_t wx = 0; wx < h.PictureWidth(); ++wx) {
        // Integer division maps a window pixel back to its screen pixel. At pixel size 2 x 3,
        // window pixel (5, 4) gives x = 5 / 2 = 2 and y = 4 / 3 = 1, so the colour is (20, 1, 5).
        // Sizes with unequal sides would expose swapped axes.
        const Pixel want(uint8_t(10 * (wx / s.pw)), uint8_t(wy / s.ph), 5);
        ASSERT_EQ(h.PicturePixel(wx, wy), want) << "window pixel (" << wx << ", " << wy << ")";
      }
    }
  }
}

TEST(PictureTest, ScreenKeepsItsPixelsFromFrameToFrame) {
  TestEngine engine;
  ASSERT_EQ(engine.Construct(4, 4, 2, 2), olc::OK);
  int frame = 0;
  engine.update = [&](float) {
    // Drawn in the first frame only; what is read after the second Step has to have survived from
    // it.
    if (++frame == 1) engine.FillRect(0, 0, 2, 2, Pixel(9, 9, 9));
    return true;
  };
  olc::Headless h(engine);
  h.Step(0.01f);
  h.Step(0.01f);
  EXPECT_EQ(h.Screen().GetPixel(1, 1), Pixel(9, 9, 9));
  EXPECT_EQ(h.Screen().GetPixel(2, 2), olc::BLACK);
  // With 2 x 2 blocks, window pixel 3 belongs to screen pixel 1, the last one filled, and window
  // pixel 4 to screen pixel 2, just outside.
  EXPECT_EQ(h.PicturePixel(3, 3), Pixel(9, 9, 9));
  EXPECT_EQ(h.PicturePixel(4, 4), olc::BLACK);
}

TEST(PictureTest, TextListHoldsTheLastFrameCallsOnly) {
  TestEngine engine;
  ASSERT_EQ(engine.Construct(16, 16, 1, 1), olc::OK);
  int frame = 0;
  engine.update = [&](float) {
    ++frame;
    if (frame == 1) {
      engine.DrawStringDecal({1.0f, 2.0f}, "un", Pixel(1, 2, 3), {0.7f, 0.9f});
      engine.DrawStringDecal({3.0f, 4.0f}, "deux");
    }
    return true;
  };
  olc::Headless h(engine);
  // Made before the first Step, so it must not be among the two texts counted after frame 1.
  engine.DrawStringDecal({0.0f, 0.0f}, "outside a frame");
  h.Step(0.01f);
  ASSERT_EQ(h.Texts().size(), 2u);
  EXPECT_EQ(h.Texts()[0].text, "un");
  EXPECT_EQ(h.Texts()[0].colour, Pixel(1, 2, 3));
  EXPECT_EQ(h.Texts()[0].scale.x, 0.7f);
  EXPECT_EQ(h.Texts()[0].pos.y, 2.0f);
  EXPECT_EQ(h.Texts()[1].text, "deux");
  // The second call passed neither colour nor scale, so this and the scale below check the
  // defaults.
  EXPECT_EQ(h.Texts()[1].colour, olc::WHITE);
  EXPECT_EQ(h.Texts()[1].scale.y, 1.0f);
  h.Step(0.01f);
  EXPECT_TRUE(h.Texts().empty()) << "frame 2 drew no text";
}

}  // namespace
}  // namespace engine_test
