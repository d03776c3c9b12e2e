// The mixer: every sound rendered once at the output rate, then started, summed and softly
// limited sample by sample. No allocation and no lock after construction, so the audio device's
// thread may run Render; the same starts at the same samples give the same output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/sounds.h"

namespace sound {

constexpr int32_t kSampleRate = 48000;  // Hz, mono

// Up to this many sounds play at once; a start beyond it replaces the oldest.
constexpr size_t kMaxPlaying = 16;

// The limiter passes levels up to the knee unchanged and bends louder ones smoothly towards the
// ceiling, never onto it, so that even 16-bit samples stay under full scale.
constexpr float kLimiterKnee = 0.7f;
constexpr float kLimiterCeiling = 0.99f;
float Limit(float x);

class Mixer {
 public:
  // bRenderNow false: each event is rendered by Prepare or by its first Start rather than all here,
  // so that a program's start does not wait for the whole set. Only where the frames and the
  // device share one thread (the page): Start then allocates.
  explicit Mixer(int32_t nRate = kSampleRate, bool bRenderNow = true);
  // Renders one event not rendered yet; false once every event is.
  bool Prepare();

  int32_t Rate() const { return nRate_; }
  // The event's sound alone, unlimited, as Render would start it.
  const std::vector<float>& Rendered(SoundEvent e) const { return rendered_[size_t(e)]; }

  // The sounds start with the next sample that Render writes.
  void Start(EventSet events);
  void Start(SoundEvent e);
  void StopAll();
  // Every sample Render writes from now on is scaled by it, after the limiter (1: as rendered).
  void SetGain(float fGain) { fGain_ = fGain; }
  size_t Playing() const { return nPlaying_; }
  // Samples until the last sound playing now has ended.
  size_t Remaining() const;

  void Render(float* out, size_t n);

 private:
  struct Voice {
    uint8_t event = 0;
    uint32_t pos = 0;  // next sample of its rendering
  };

  void RenderEvent(SoundEvent e);

  int32_t nRate_;
  std::array<std::vector<float>, kEventCount> rendered_;
  std::array<bool, kEventCount> bRendered_{};
  size_t nNextToPrepare_ = 0;
  std::array<Voice, kMaxPlaying> playing_{};  // the oldest first
  size_t nPlaying_ = 0;
  float fGain_ = 1.0f;
};

}  // namespace sound
