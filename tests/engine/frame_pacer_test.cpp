// The frame-rate cap on a clock of the test's own: the mean frame time, waiting instead of
// spinning, and no burst of short frames after a late one.
#include "olc/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Time = olc::PacerClock::Time;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Time moves only when the test works a frame or the pacer sleeps; a sleep wakes `lateWake`
// after the time asked for, as a busy machine's would.
class FakeClock : public olc::PacerClock {
 public:
  explicit FakeClock(Time lateWake = Time(0)) : lateWake_(lateWake) {}
  Time Now() override {
    ++nowCalls;
    return now_;
  }
  void SleepUntil(Time t) override {
    ++sleeps;
    if (t > now_) now_ = t;
    now_ += lateWake_;
  }
  void Work(Time t) { now_ += t; }
  Time Peek() const { return now_; }

  int nowCalls = 0;
  int sleeps = 0;

 private:
  Time now_ = milliseconds(5000);  // any epoch
  Time lateWake_;
};

double Seconds(Time t) {
  return std::chrono::duration<double>(t).count();
}

struct CapCase {
  int fps;
  double workShare;      // of the frame's step, spent drawing it
  double lateWakeShare;  // of the frame's step, overslept by each wait
};

TEST(FramePacer, MeanFrameTimeIsTheCapWaitingNotSpinning) {
  const CapCase cases[] = {
      {1, 0.1, 0.0},   {30, 0.1, 0.0}, {60, 0.1, 0.0},  {60, 0.5, 0.2},  {60, 0.05, 0.3},
      {144, 0.3, 0.1}, {240, 0.6, 0.2}, {1000, 0.2, 0.1}, {1000, 0.5, 0.3},
  };
  constexpr double kRunSeconds = 4.0;  // s of frames at each cap
  for (const CapCase& c : cases) {
    SCOPED_TRACE("fps " + std::to_string(c.fps) + ", work " + std::to_string(c.workShare) +
                 " of a step, waking " + std::to_string(c.lateWakeShare) + " of a step late");
    const Time step = std::chrono::duration_cast<Time>(std::chrono::seconds(1)) / c.fps;
    FakeClock clock(std::chrono::duration_cast<Time>(step * c.lateWakeShare));
    olc::FramePacer pacer(c.fps, clock);
    const int frames = std::max(3, int(kRunSeconds * c.fps));
    const Time first = clock.Peek();
    for (int i = 0; i < frames; ++i) {
      clock.Work(std::chrono::duration_cast<Time>(step * c.workShare));
      pacer.Wait();
    }
    const double mean = Seconds(clock.Peek() - first) / frames;
    const double want = 1.0 / c.fps;
    EXPECT_NEAR(mean, want, 0.05 * want) << "mean frame time " << mean << " s, cap " << want;
    // One look at the clock and at most one sleep a frame, and the constructor's look.
    EXPECT_LE(clock.nowCalls, frames + 1);
    EXPECT_LE(clock.sleeps, frames);
    EXPECT_GE(clock.sleeps, frames - 1) << "a frame shorter than its step did not wait";
  }
}

struct LateCase {
  int fps;
  double lateShare;  // of the frame's step, by which one frame's work runs over it
};

TEST(FramePacer, ALateFrameIsNotFollowedByABurst) {
  const LateCase cases[] = {{60, 0.25}, {60, 1.0}, {60, 6.0}, {30, 30.0}, {1000, 50.0}};
  for (const LateCase& c : cases) {
    SCOPED_TRACE("fps " + std::to_string(c.fps) + ", one frame " + std::to_string(c.lateShare) +
                 " of a step late");
    const Time step = std::chrono::duration_cast<Time>(std::chrono::seconds(1)) / c.fps;
    const Time work = step / 10;
    FakeClock clock;
    olc::FramePacer pacer(c.fps, clock);
    std::vector<Time> starts;  // when each frame began
    for (int i = 0; i < 40; ++i) {
      starts.push_back(clock.Peek());
      clock.Work(i == 10 ? step + std::chrono::duration_cast<Time>(step * c.lateShare) : work);
      pacer.Wait();
    }
    for (size_t i = 1; i < starts.size(); ++i) {
      const Time gap = starts[i] - starts[i - 1];
      if (i == 11) {
        EXPECT_GE(gap, step) << "the late frame itself";
        continue;
      }
      // The frame after the late one starts at once, and it and every later one keep the step.
      EXPECT_EQ(gap, step) << "frame " << i << " lasted " << Seconds(gap) << " s, step "
                           << Seconds(step) << " s";
    }
  }
}

TEST(FramePacer, NoCapNeverWaits) {
  FakeClock clock;
  olc::FramePacer pacer(0, clock);
  const Time before = clock.Peek();
  for (int i = 0; i < 100; ++i) pacer.Wait();
  EXPECT_EQ(clock.sleeps, 0);
  EXPECT_EQ(clock.Peek(), before);
}

}  // namespace
