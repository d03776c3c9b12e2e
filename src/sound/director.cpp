#include "sound/director.h"

#include "game/skarrow_cave.h"

namespace sound {

FrameSound SoundDirector::Frame(const SkarrowCave& game) {
  FrameSound out;
  // Watched also while muted, so that unmuting does not replay what happened meanwhile.
  const EventSet events = watcher_.Frame(game);
  if (game.controls.mute.bPressed) {
    bMuted_ = !bMuted_;
    out.bStop = bMuted_;
  }
  if (!bMuted_) out.start = events;
  return out;
}

}  // namespace sound
