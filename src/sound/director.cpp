#include "sound/director.h"

namespace sound {

FrameSound SoundDirector::Frame(const SkarrowCave& game, const olc::InputSnapshot& input) {
  FrameSound out;
  // Watched also while muted, so that unmuting does not replay what happened meanwhile.
  const EventSet events = watcher_.Frame(game);
  // Each press toggles: two quick presses within one frame leave the sound as it was.
  if (input.keys[size_t(kMuteKey)].presses % 2 == 1) {
    bMuted_ = !bMuted_;
    out.bStop = bMuted_;
  }
  if (!bMuted_) out.start = events;
  return out;
}

}  // namespace sound
