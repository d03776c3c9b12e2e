// The live sound: frames post what they ask, the audio device's thread pulls samples. They meet
// only in a lock-free ring, so neither ever waits for the other.
#pragma once

#include "olc/audio_output.h"
#include "sound/director.h"
#include "sound/mixer.h"
#include "sound/queue.h"

namespace sound {

class SoundPlayer : public olc::AudioSource {
 public:
  // bRenderNow false: the sounds are rendered one a Prepare (or as first started), for a page
  // whose frames and device share one thread; see Mixer.
  explicit SoundPlayer(bool bRenderNow = true) : mixer_(kSampleRate, bRenderNow) {}
  // The frame's thread, and only where the device shares it.
  bool Prepare() { return mixer_.Prepare(); }

  // The frame's thread.
  void Post(const FrameSound& sound);

  // The device's thread: the posted sounds start with the first sample of this block.
  void Fill(float* out, size_t n) override;

 private:
  // Plenty for the frames between two device blocks; a command that finds it full is dropped.
  static constexpr size_t kRingSize = 256;
  SpscRing<FrameSound, kRingSize> ring_;
  Mixer mixer_;
  float fGainPosted_ = 1.0f;  // the frame's thread's
};

}  // namespace sound
