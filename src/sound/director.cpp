#include "sound/director.h"

#include "game/skarrow_cave.h"

namespace sound {

FrameSound SoundDirector::Frame(const SkarrowCave& game) {
  FrameSound out;
  if (game.controls.mute.bPressed) {
    bMuted_ = !bMuted_;
    out.bStop = bMuted_;
  }
  // What happened while muted stays unheard.
  if (!bMuted_) out.start = game.events;
  return out;
}

}  // namespace sound
