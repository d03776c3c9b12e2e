/*
 * Carries posted commands from the ring into the mixer, stopping before starting so that a command
 * with both keeps its new sounds.
 */
#include "sound/player.h"

namespace sound {

void SoundPlayer::Post(const FrameSound& sound) {
  if (sound.start.Empty() && !sound.bStop) return;
  ring_.Push(sound);
}

void SoundPlayer::Fill(float* out, size_t n) {
  FrameSound sound;
  while (ring_.Pop(&sound)) {
    if (sound.bStop) mixer_.StopAll();
    mixer_.Start(sound.start);
  }
  mixer_.Render(out, n);
}

}  // namespace sound
