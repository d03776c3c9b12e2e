// The window's hand-over between the engine thread and the presenting thread, with a fake
// display: a frame drawn is presented at the next present, never a later one, and no more than
// one frame waits. The real engine loop runs on its own thread; the test's thread presents.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine_thread.h"
#include "hand_over.h"
#include "olc/pixel_game_engine.h"

namespace olc {
namespace {

// Draws its frame's number into the screen and notes how many presents the display had made
// when the frame latched its input. Every `slowEvery`-th frame (none when 0) takes `slowTime`.
class CountingGame : public PixelGameEngine {
 public:
  CountingGame(int frames, const std::atomic<int>& presents, int slowEvery = 0,
               std::chrono::milliseconds slowTime = std::chrono::milliseconds(0))
      : frames_(frames), presents_(presents), slowEvery_(slowEvery), slowTime_(slowTime) {}

  bool OnUserUpdate(float) override {
    const int k = int(latchedAt.size());
    latchedAt.push_back(presents_.load());
    if (IsSlow(k)) std::this_thread::sleep_for(slowTime_);
    drawn.store(k + 1);
    Draw(0, 0, Pixel(uint8_t(k & 0xFF), uint8_t(k >> 8), 0));
    return k + 1 < frames_;  // the game stops after its last frame
  }

  bool IsSlow(int frame) const { return slowEvery_ > 0 && frame > 0 && frame % slowEvery_ == 0; }

  std::vector<int> latchedAt;  // engine thread only; read once it has ended
  std::atomic<int> drawn{0};

 private:
  const int frames_;
  const std::atomic<int>& presents_;
  const int slowEvery_;
  const std::chrono::milliseconds slowTime_;
};

struct Shown {
  int frame;
  int present;      // 1-based
  int drawnBefore;  // frames drawn when the present began
  bool woken;       // the display learned of it through the engine thread's wake call
};

struct Display {
  // A present's own time (as vsync takes).
  std::chrono::microseconds presentTime{0};
  // After each present the display waits up to this long for the frame the engine thread draws
  // at once, as the window does (FramePresentedAwaitingNext); zero: it waits for a wake call.
  std::chrono::microseconds awaitNext{0};
};

struct DisplayRun {
  std::vector<Shown> shown;
  int wakes = 0;  // calls of the engine thread's wake
};

// Runs the engine loop against a fake display.
DisplayRun RunAgainstDisplay(CountingGame& game, std::atomic<int>& presents, Display display,
                      HandOver& handOver) {
  std::mutex wakeMutex;
  std::condition_variable woken;
  int wakes = 0;
  const auto wake = [&] {
    {
      std::lock_guard<std::mutex> lock(wakeMutex);
      ++wakes;
    }
    woken.notify_all();
  };
  std::thread engine([&] { EngineLoop(game, handOver, wake); });

  DisplayRun run;
  FrameImage frame;
  int seen = 0;
  bool drawn = false;  // the next frame came in while the display waited for it
  for (;;) {
    bool byWake = false;
    if (!drawn) {
      std::unique_lock<std::mutex> lock(wakeMutex);
      woken.wait_for(lock, std::chrono::milliseconds(100), [&] { return wakes != seen; });
      byWake = wakes != seen;
      seen = wakes;
    }
    drawn = false;
    bool done = false;
    {
      std::lock_guard<std::mutex> lock(handOver.mutex);
      done = handOver.engineDone;
    }
    if (TakeFrame(handOver, &frame)) {
      const int drawnBefore = game.drawn.load();
      std::this_thread::sleep_for(display.presentTime);
      const int present = presents.load() + 1;
      presents.store(present);
      run.shown.push_back({frame.screen[0].r + 256 * frame.screen[0].g, present, drawnBefore,
                           byWake});
      if (display.awaitNext.count() > 0) {
        drawn = FramePresentedAwaitingNext(handOver, display.awaitNext);
      } else {
        FramePresented(handOver);
      }
    } else if (done) {
      break;
    }
  }
  engine.join();
  std::lock_guard<std::mutex> lock(wakeMutex);
  run.wakes = wakes;
  return run;
}

// Every frame presented once, in order, at the present right after its latch, with no other
// frame waiting.
void ExpectEachFrameAtTheNextPresent(const CountingGame& game, const std::vector<Shown>& shown,
                                     int frames) {
  ASSERT_EQ(int(game.latchedAt.size()), frames) << "every frame of the game ran";
  ASSERT_EQ(int(shown.size()), frames) << "every frame was presented once";
  int late = 0;
  int queued = 0;
  for (int i = 0; i < frames; ++i) {
    const Shown& s = shown[size_t(i)];
    ASSERT_EQ(s.frame, i) << "present " << s.present << " showed frame " << s.frame;
    // Latched once the display had made latchedAt presents: shown at the very next one.
    const int expected = game.latchedAt[size_t(i)] + 1;
    if (s.present != expected && late++ < 3) {
      ADD_FAILURE() << "frame " << i << " latched after present " << expected - 1
                    << ", expected at present " << expected << ", got " << s.present;
    }
    // At this present only the frame shown is drawn and not yet presented.
    if (s.drawnBefore > s.present && queued++ < 3) {
      ADD_FAILURE() << "at present " << s.present << ", " << s.drawnBefore
                    << " frames were drawn: " << s.drawnBefore - (s.present - 1)
                    << " waited, expected 1";
    }
  }
  EXPECT_EQ(late, 0) << "frames presented later than the next present";
  EXPECT_EQ(queued, 0) << "presents with more than one frame waiting";
}

TEST(HandOver, EachFrameIsPresentedAtTheNextPresentAndNoMoreThanOneWaits) {
  constexpr int kFrames = 120;
  // Generous, so that no frame of this trivial game outlasts it on a loaded machine.
  constexpr std::chrono::microseconds kAwait = std::chrono::seconds(10);
  const Display displays[] = {{std::chrono::microseconds(0), {}},
                              {std::chrono::microseconds(300), {}},
                              {std::chrono::microseconds(0), kAwait},
                              {std::chrono::microseconds(300), kAwait}};
  for (const Display& display : displays) {
    SCOPED_TRACE(testing::Message() << "a present takes " << display.presentTime.count()
                                    << " us; the display "
                                    << (display.awaitNext.count() > 0 ? "awaits" : "does not await")
                                    << " the next frame");
    std::atomic<int> presents{0};
    CountingGame game(kFrames, presents);
    ASSERT_EQ(game.Construct(2, 1, 1, 1), OK);
    HandOver handOver;
    const DisplayRun run = RunAgainstDisplay(game, presents, display, handOver);
    ExpectEachFrameAtTheNextPresent(game, run.shown, kFrames);
    if (display.awaitNext.count() > 0) {
      // The first frame, drawn before any present, and the end: every other frame came to the
      // display waiting for it, without a wake call (the window's SDL event).
      EXPECT_EQ(run.wakes, 2) << "wake calls, expected only the first frame's and the end's";
    } else {
      EXPECT_EQ(run.wakes, kFrames + 1) << "wake calls, expected one a frame and the end's";
    }
  }
}

TEST(HandOver, AFrameSlowerThanTheDisplaysWaitIsAnnouncedByAWakeCall) {
  constexpr int kFrames = 12;
  constexpr int kSlowEvery = 4;  // frames 4 and 8
  std::atomic<int> presents{0};
  CountingGame game(kFrames, presents, kSlowEvery, std::chrono::milliseconds(300));
  ASSERT_EQ(game.Construct(2, 1, 1, 1), OK);
  HandOver handOver;
  const Display display{std::chrono::microseconds(0), std::chrono::milliseconds(20)};
  const DisplayRun run = RunAgainstDisplay(game, presents, display, handOver);
  ExpectEachFrameAtTheNextPresent(game, run.shown, kFrames);
  for (const Shown& s : run.shown) {
    if (game.IsSlow(s.frame)) {
      EXPECT_TRUE(s.woken) << "slow frame " << s.frame << " reached the display without a wake";
    }
  }
}

TEST(HandOver, AClosedWindowReleasesAnEngineThreadWaitingForItsTurn) {
  std::atomic<int> presents{0};
  CountingGame game(1000000, presents);
  ASSERT_EQ(game.Construct(2, 1, 1, 1), OK);
  HandOver handOver;
  std::thread engine([&] { EngineLoop(game, handOver, [] {}); });
  // The first frame is handed over and never presented: the engine thread waits for its turn.
  for (;;) {
    std::lock_guard<std::mutex> lock(handOver.mutex);
    if (handOver.unshown) break;
  }
  {
    std::lock_guard<std::mutex> lock(handOver.mutex);
    handOver.quit = true;  // as the user's close does
  }
  handOver.changed.notify_all();
  engine.join();  // OnUserDestroy agrees: the run ends
  EXPECT_EQ(game.drawn.load(), 1) << "no frame drawn past the one the window never presented";
}

}  // namespace
}  // namespace olc
