#include "engine_thread.h"

#include <chrono>
#include <mutex>
#include <string>

#include "olc/frame_pacer.h"

namespace olc {
namespace {

// While the window is hidden or minimised nothing is presented and frames run at most this
// often; the game's rules take any frame time.
constexpr double kHiddenFrameSeconds = 1.0 / 30.0;  // s

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

bool QuitRequested(HandOver& handOver) {
  std::lock_guard<std::mutex> lock(handOver.mutex);
  return handOver.quit || handOver.failed;
}

bool WindowFailed(HandOver& handOver) {
  std::lock_guard<std::mutex> lock(handOver.mutex);
  return handOver.failed;
}

// A frame source's next frame, once its time has come: false when the user closed the window
// first or it failed, or when the source has no more frames (*ended).
bool WaitForSourcedFrame(const FrameDriver& driver, HandOver& handOver, Clock::time_point* due,
                         float* dt, bool* ended) {
  const bool bMore = driver.SourcedTime(dt);
  std::unique_lock<std::mutex> lock(handOver.mutex);
  if (!bMore) {
    handOver.sourceEnded = true;
    *ended = true;
    return false;
  }
  // A recorded stall is waited out as it was, up to a day: the clock's nanoseconds hold some
  // 292 years, and a frame time may be any float.
  constexpr double kLongestSourcedWait = 86400.0;  // s
  const double wait = *dt <= kLongestSourcedWait ? double(*dt) : kLongestSourcedWait;
  *due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
  return !handOver.changed.wait_until(lock, *due,
                                      [&] { return handOver.quit || handOver.failed; });
}

// The source has ended: its last picture once more, with what the program says above it (the
// outcome), held until the user closes the window or it fails.
void HoldLastPicture(const FrameDriver& driver, HandOver& handOver, FrameImage* back,
                     const std::function<void()>& wake) {
  if (!WaitForTurn(handOver)) return;
  driver.Core().CopyFrame(back);
  bool bWake = false;
  if (!HandFrame(handOver, back, nullptr, &bWake)) return;
  if (bWake) wake();
  std::unique_lock<std::mutex> lock(handOver.mutex);
  handOver.changed.wait(lock, [&] { return handOver.quit || handOver.failed; });
}

// The pacer's clock on the engine thread: its sleep ends early when the user closes the window,
// so that a low frame cap does not hold up the close.
class PacingClock : public PacerClock {
 public:
  explicit PacingClock(HandOver& handOver) : handOver_(handOver) {}
  Time Now() override { return SteadyPacerClock().Now(); }
  void SleepUntil(Time t) override {
    const std::chrono::steady_clock::time_point until(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(t));
    std::unique_lock<std::mutex> lock(handOver_.mutex);
    handOver_.changed.wait_until(lock, until,
                                 [this] { return handOver_.quit || handOver_.failed; });
  }

 private:
  HandOver& handOver_;
};

}  // namespace

void EngineLoop(PixelGameEngine& engine, HandOver& handOver, const std::function<void()>& wake) {
  FrameDriver driver(engine);
  const bool created = driver.Create();
  PacingClock clock(handOver);
  FramePacer pacer(driver.Core().FrameCap(), clock);
  {
    std::lock_guard<std::mutex> lock(handOver.mutex);
    handOver.uncapped = driver.Core().FrameCap() <= 0 && !driver.Sourced();
  }
  std::string handedTitle;  // the window opens with an empty title
  FrameImage back;          // the engine thread's own buffer; filled outside the lock
  while (driver.Running()) {
    Clock::time_point due = Clock::now();  // with a source: when its next frame is due
    driver.StartClock(Seconds(due));       // the first frame counts from here, not the loading
    while (!QuitRequested(handOver)) {
      float dt = 0.0f;
      bool ended = false;
      if (driver.Sourced() && !WaitForSourcedFrame(driver, handOver, &due, &dt, &ended)) {
        if (ended) HoldLastPicture(driver, handOver, &back, wake);
        break;
      }
      // The frame before is on the window: this one latches its input now, as late as it can.
      if (!WaitForTurn(handOver)) break;
      const Clock::time_point now = Clock::now();
      if (!driver.Sourced()) dt = float(driver.ClockTime(Seconds(now)));
      driver.Frame(dt);
      driver.Core().CopyFrame(&back);
      const bool retitled = engine.Title() != handedTitle;
      if (retitled) handedTitle = engine.Title();
      bool bWake = false;
      if (!HandFrame(handOver, &back, retitled ? &handedTitle : nullptr, &bWake)) break;
      if (bWake) wake();
      if (!driver.Running()) break;
      {
        // Nobody sees a hidden window: no faster than its own rate until it is shown again.
        const Clock::time_point next =
            now + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(kHiddenFrameSeconds));
        std::unique_lock<std::mutex> lock(handOver.mutex);
        handOver.changed.wait_until(
            lock, next, [&] { return !handOver.hidden || handOver.quit || handOver.failed; });
      }
      if (!driver.Sourced()) pacer.Wait();  // a source's frames keep their own times
    }
    // The game stopped or the window failed: the run is over. Else the user closed.
    if (!driver.Running() || WindowFailed(handOver) || driver.Close()) break;
    std::lock_guard<std::mutex> lock(handOver.mutex);
    if (handOver.failed) break;
    handOver.quit = false;  // OnUserDestroy refused the close
  }
  driver.End();
  EngineDone(handOver, !created);
  wake();
}

}  // namespace olc
