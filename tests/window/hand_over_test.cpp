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
// when the frame latched its input.
class CountingGame : public PixelGameEngine {
 public:
  CountingGame(int frames, const std::atomic<int>& presents)
      : frames_(frames), presents_(presents) {}

  bool OnUserUpdate(float) override {
    const int k = int(latchedAt.size());
    latchedAt.push_back(presents_.load());
    drawn.store(k + 1);
    Draw(0, 0, Pixel(uint8_t(k & 0xFF), uint8_t(k >> 8), 0));
    return k + 1 < frames_;  // the game stops after its last frame
  }

  std::vector<int> latchedAt;  // engine thread only; read once it has ended
  std::atomic<int> drawn{0};

 private:
  const int frames_;
  const std::atomic<int>& presents_;
};

struct Shown {
  int frame;
  int present;      // 1-based
  int drawnBefore;  // frames drawn when the present began
};

// Runs the engine loop against a display whose present takes `presentTime` (as vsync does).
std::vector<Shown> RunAgainstDisplay(CountingGame& game, std::atomic<int>& presents,
                                     std::chrono::microseconds presentTime, HandOver& handOver) {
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

  std::vector<Shown> shown;
  FrameImage frame;
  int seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(wakeMutex);
      woken.wait_for(lock, std::chrono::milliseconds(100), [&] { return wakes != seen; });
      seen = wakes;
    }
    bool done = false;
    {
      std::lock_guard<std::mutex> lock(handOver.mutex);
      done = handOver.engineDone;
    }
    if (TakeFrame(handOver, &frame)) {
      const int drawnBefore = game.drawn.load();
      std::this_thread::sleep_for(presentTime);  // the display's own time
      const int present = presents.load() + 1;
      presents.store(present);
      shown.push_back({frame.screen[0].r + 256 * frame.screen[0].g, present, drawnBefore});
      FramePresented(handOver);
    } else if (done) {
      break;
    }
  }
  engine.join();
  return shown;
}

TEST(HandOver, EachFrameIsPresentedAtTheNextPresentAndNoMoreThanOneWaits) {
  constexpr int kFrames = 120;
  const std::chrono::microseconds presentTimes[] = {std::chrono::microseconds(0),
                                                    std::chrono::microseconds(300)};
  for (const auto presentTime : presentTimes) {
    SCOPED_TRACE(testing::Message() << "a present takes " << presentTime.count() << " us");
    std::atomic<int> presents{0};
    CountingGame game(kFrames, presents);
    ASSERT_EQ(game.Construct(2, 1, 1, 1), OK);
    HandOver handOver;
    const std::vector<Shown> shown = RunAgainstDisplay(game, presents, presentTime, handOver);

    ASSERT_EQ(int(game.latchedAt.size()), kFrames) << "every frame of the game ran";
    ASSERT_EQ(int(shown.size()), kFrames) << "every frame was presented once";
    int late = 0;
    int queued = 0;
    for (int i = 0; i < kFrames; ++i) {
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
