// The one frame driver of every back end: the run's rules (create, the game's stop, the user's
// close that OnUserDestroy may refuse, the end) and the frame times it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "olc/backend.h"
#include "test_engine.h"

namespace engine_test {
namespace {

// What a back end does to the driver, in order.
enum class Step { kFrame, kClose, kEnd };

TEST(FrameDriver, CreateStopCloseAndEndFollowOneSetOfRules) {
  const struct {
    const char* name;
    bool createResult;
    int stopAtFrame;                 // OnUserUpdate returns false in this frame; 0 never
    std::vector<bool> destroyAnswers;  // OnUserDestroy's answers, in turn; then true
    std::vector<Step> steps;         // what the back end does while Running() holds
    std::string expected;            // C create, U a frame, D destroy; "|" where Running() ended
  } cases[] = {
      {"a failed create runs no frame and still ends with destroy", false, 0, {},
       {Step::kFrame, Step::kEnd}, "C| D"},
      {"the game's stop is final: destroy once at the end", true, 2, {},
       {Step::kFrame, Step::kFrame, Step::kFrame, Step::kEnd}, "C U U| D"},
      {"a close that destroy agrees to ends the run; the end adds nothing", true, 0, {},
       {Step::kFrame, Step::kClose, Step::kFrame, Step::kEnd}, "C U D|"},
      {"a refused close lets the frames go on", true, 0, {false},
       {Step::kFrame, Step::kClose, Step::kFrame, Step::kClose, Step::kEnd}, "C U D U D|"},
      {"a back end that gives up right after a refused close asks no second time", true, 0,
       {false}, {Step::kFrame, Step::kClose, Step::kEnd}, "C U D"},
      {"after a refused close and a frame, the end asks again", true, 0, {false},
       {Step::kFrame, Step::kClose, Step::kFrame, Step::kEnd}, "C U D U D"},
      {"frames that ran out end with destroy, whatever it answers", true, 0, {false},
       {Step::kFrame, Step::kFrame, Step::kEnd}, "C U U D"},
      {"a second end calls nothing", true, 0, {}, {Step::kFrame, Step::kEnd, Step::kEnd},
       "C U D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine engine;
    ASSERT_EQ(engine.Construct(4, 4, 1, 1), olc::OK);
    std::string log;
    int frame = 0;
    size_t answer = 0;
    engine.create = [&] {
      log += "C";
      return c.createResult;
    };
    engine.update = [&](float) {
      log += " U";
      return ++frame != c.stopAtFrame;
    };
    engine.destroy = [&] {
      log += " D";
      return answer < c.destroyAnswers.size() ? bool(c.destroyAnswers[answer++]) : true;
    };
    olc::FrameDriver driver(engine);
    EXPECT_EQ(driver.Create(), c.createResult);
    bool ended = !driver.Running();
    if (ended) log += "|";
    for (Step step : c.steps) {
      switch (step) {
        case Step::kFrame:
          if (driver.Running()) driver.Frame(0.1f);
          break;
        case Step::kClose:
          driver.Close();
          break;
        case Step::kEnd:
          driver.End();
          break;
      }
      if (!ended && !driver.Running() && step != Step::kEnd) {
        ended = true;
        log += "|";
      }
    }
    EXPECT_FALSE(driver.Running()) << "after End";
    EXPECT_EQ(log, c.expected);
  }
}

TEST(FrameDriver, ClockTimesCountFromTheStartAndAreNeverNegative) {
  TestEngine engine;
  ASSERT_EQ(engine.Construct(4, 4, 1, 1), olc::OK);
  olc::FrameDriver driver(engine);
  driver.StartClock(100.0);
  const struct {
    double now;  // s on the back end's clock
    double expected;
  } ticks[] = {
      {100.25, 0.25},
      {100.5, 0.25},
      {100.4, 0.0},  // a reading before the last one: no time, and counted from it
      {100.5, 0.1},
      {100.5, 0.0},
  };
  for (const auto& t : ticks) {
    SCOPED_TRACE(::testing::Message() << "clock at " << t.now);
    EXPECT_NEAR(driver.ClockTime(t.now), t.expected, 1e-9);
  }
}

class TwoFrames : public olc::PixelGameEngine::FrameSource {
 public:
  bool NextFrame(float* dt) override {
    if (given_ == 2) return false;
    *dt = ++given_ * 0.5f;
    return true;
  }

 private:
  int given_ = 0;
};

TEST(FrameDriver, ASourceGivesItsOwnTimesUntilItHasNoMore) {
  TestEngine engine;
  ASSERT_EQ(engine.Construct(4, 4, 1, 1), olc::OK);
  olc::FrameDriver unsourced(engine);
  float dt = 7.0f;
  EXPECT_FALSE(unsourced.Sourced());
  EXPECT_FALSE(unsourced.SourcedTime(&dt)) << "no source, no time";
  EXPECT_EQ(dt, 7.0f);

  TwoFrames source;
  engine.SetFrameSource(&source);
  olc::FrameDriver driver(engine);
  ASSERT_TRUE(driver.Sourced());
  ASSERT_TRUE(driver.SourcedTime(&dt));
  EXPECT_EQ(dt, 0.5f);
  ASSERT_TRUE(driver.SourcedTime(&dt));
  EXPECT_EQ(dt, 1.0f);
  EXPECT_FALSE(driver.SourcedTime(&dt)) << "the source has no more";
}

}  // namespace
}  // namespace engine_test
