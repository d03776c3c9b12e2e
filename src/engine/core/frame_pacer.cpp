/*
 * Paces a loop by sleeping until a deadline one period ahead; an fps of zero or less turns pacing
 * off.
 */
#include "olc/frame_pacer.h"

#include <thread>

namespace olc {
namespace {

class SteadyClock : public PacerClock {
 public:
  Time Now() override {
    return std::chrono::duration_cast<Time>(
        std::chrono::steady_clock::now().time_since_epoch());
  }
  void SleepUntil(Time t) override {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(t)));
  }
};

}  // namespace

PacerClock& SteadyPacerClock() {
  static SteadyClock clock;
  return clock;
}

FramePacer::FramePacer(int32_t fps, PacerClock& clock) : fps_(fps > 0 ? fps : 0), clock_(clock) {
  if (fps_ == 0) return;
  period_ = std::chrono::duration_cast<PacerClock::Time>(std::chrono::seconds(1)) / fps_;
  next_ = clock_.Now() + period_;
}

void FramePacer::Wait() {
  if (fps_ == 0) return;
  const PacerClock::Time now = clock_.Now();
  if (now < next_) {
    clock_.SleepUntil(next_);
    // Counted from the old deadline, so oversleeping does not add up: at 50 fps, waking at 103 ms
    // for 100 still gives 120.
    next_ += period_;
  } else {
    // A late frame starts afresh from now, so no burst of short frames follows.
    next_ = now + period_;
  }
}

}  // namespace olc
