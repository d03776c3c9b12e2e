// A frame-rate cap that waits for each frame's time instead of spinning. Its clock is given to
// it, so that tests can run seconds of frames on a clock of their own.
#pragma once

#include <chrono>
#include <cstdint>

namespace olc {

class PacerClock {
 public:
  using Time = std::chrono::nanoseconds;  // since the clock's own epoch
  virtual ~PacerClock() = default;
  virtual Time Now() = 0;
  // Returns at t or a little later; at once when t has passed.
  virtual void SleepUntil(Time t) = 0;
};

// The steady clock, sleeping the thread.
PacerClock& SteadyPacerClock();

class FramePacer {
 public:
  // fps 0 paces nothing: Wait returns at once.
  FramePacer(int32_t fps, PacerClock& clock);

  // Called between two frames: returns when the next frame may start. Frames keep to a fixed
  // schedule of 1/fps steps, so that a late wake-up is not added to the next frame; a frame that
  // ran past its step starts the schedule again from now rather than catching up in a burst.
  void Wait();

  int32_t Fps() const { return fps_; }

 private:
  int32_t fps_;
  PacerClock& clock_;
  PacerClock::Time period_{0};
  PacerClock::Time next_{0};  // when the next frame may start
};

}  // namespace olc
