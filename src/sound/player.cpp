#include "sound/player.h"

namespace sound {

void SoundPlayer::Post(const FrameSound& sound) {
  if (sound.start.Empty() && !sound.bStop && sound.fGain == fGainPosted_) return;
  // A command dropped from a full ring posts its gain again with the next.
  if (ring_.Push(sound)) fGainPosted_ = sound.fGain;
}

void SoundPlayer::Fill(float* out, size_t n) {
  FrameSound sound;
  while (ring_.Pop(&sound)) {
    if (sound.bStop) mixer_.StopAll();
    mixer_.SetGain(sound.fGain);
    mixer_.Start(sound.start);
  }
  mixer_.Render(out, n);
}

}  // namespace sound
