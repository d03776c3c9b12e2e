/*
 * Records frames' sound requests as cues at sample positions, then replays them through a fresh
 * Mixer, handing the samples to a sink in pieces.
 */
#include "sound/track.h"

#include <algorithm>
#include <cmath>

namespace sound {

int64_t SoundTrack::EndSample() const {
  return std::llround(fTime_ * nRate_);
}

void SoundTrack::AddFrame(float fElapsedTime, const FrameSound& sound) {
  // Time advances before the cue is stored, so a cue lands at its frame's end; rounding the
  // running sum keeps per-frame errors from piling up.
  fTime_ += double(fElapsedTime);
  if (sound.start.Empty() && !sound.bStop && sound.fGain == fGain_) return;
  fGain_ = sound.fGain;
  cues_.push_back({EndSample(), sound});
}

std::vector<float> SoundTrack::Render() const {
  std::vector<float> out;
  out.reserve(size_t(EndSample()));
  RenderTo([&](const float* samples, size_t n) {
    out.insert(out.end(), samples, samples + n);
    return true;
  });
  return out;
}

bool SoundTrack::RenderTo(const Sink& sink) const {
  Mixer mixer(nRate_);
  std::vector<float> piece(kRenderPiece);
  int64_t done = 0;
  auto renderTo = [&](int64_t sample) {
    while (done < sample) {
      const size_t n = size_t(std::min<int64_t>(sample - done, int64_t(kRenderPiece)));
      mixer.Render(piece.data(), n);
      done += int64_t(n);
      if (!sink(piece.data(), n)) return false;
    }
    return true;
  };
  for (const Cue& cue : cues_) {
    // Everything before the cue is rendered under the old state first, which makes stops, gain and
    // starts take effect exactly at nSample.
    if (!renderTo(cue.nSample)) return false;
    if (cue.sound.bStop) mixer.StopAll();
    mixer.SetGain(cue.sound.fGain);
    mixer.Start(cue.sound.start);
  }
  if (!renderTo(EndSample())) return false;
  return renderTo(done + int64_t(mixer.Remaining()));  // what still rings at the end
}

}  // namespace sound
