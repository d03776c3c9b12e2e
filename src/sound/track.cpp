#include "sound/track.h"

#include <cmath>

namespace sound {

int64_t SoundTrack::EndSample() const {
  return std::llround(fTime_ * nRate_);
}

void SoundTrack::AddFrame(float fElapsedTime, const FrameSound& sound) {
  fTime_ += double(fElapsedTime);
  if (sound.start.Empty() && !sound.bStop) return;
  cues_.push_back({EndSample(), sound});
}

std::vector<float> SoundTrack::Render() const {
  Mixer mixer(nRate_);
  std::vector<float> out;
  const int64_t end = EndSample();
  out.reserve(size_t(end));
  auto renderTo = [&](int64_t sample) {
    const size_t from = out.size();
    if (int64_t(from) >= sample) return;
    out.resize(size_t(sample));
    mixer.Render(out.data() + from, out.size() - from);
  };
  for (const Cue& cue : cues_) {
    renderTo(cue.nSample);
    if (cue.sound.bStop) mixer.StopAll();
    mixer.Start(cue.sound.start);
  }
  renderTo(end);
  renderTo(int64_t(out.size() + mixer.Remaining()));  // what still rings at the end
  return out;
}

}  // namespace sound
