// The sound of a headless run: each frame's sounds placed at the sample where the frame ends, and
// rendered through the same mixer as the device's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sound/director.h"
#include "sound/mixer.h"

namespace sound {

class SoundTrack {
 public:
  explicit SoundTrack(int32_t nRate = kSampleRate) : nRate_(nRate) {}

  void AddFrame(float fElapsedTime, const FrameSound& sound);
  // Samples from the start of the run to the end of the last frame, plus the sounds still
  // ringing then, to their end.
  std::vector<float> Render() const;
  // The same in pieces of at most kRenderPiece samples, each handed to the sink as it is made,
  // so that a long run needs no memory for its whole sound; the sink returns false to stop.
  static constexpr size_t kRenderPiece = size_t(1) << 16;
  using Sink = std::function<bool(const float* samples, size_t n)>;
  bool RenderTo(const Sink& sink) const;

  struct Cue {
    int64_t nSample;
    FrameSound sound;
  };
  const std::vector<Cue>& Cues() const { return cues_; }
  int64_t EndSample() const;
  int32_t Rate() const { return nRate_; }

 private:
  int32_t nRate_;
  double fTime_ = 0.0;  // s, the end of the last frame
  float fGain_ = 1.0f;  // the last cue's
  std::vector<Cue> cues_;
};

}  // namespace sound
