#include "sound/director.h"

#include "game/controls.h"
#include "game/events.h"

namespace sound {

FrameSound SoundDirector::Frame(const Controls& controls, GameEvents events) {
  FrameSound out;
  if (controls.mute.bPressed) {
    bMuted_ = !bMuted_;
    out.bStop = bMuted_;
  }
  // What happened while muted stays unheard.
  if (!bMuted_) out.start = events;
  return out;
}

}  // namespace sound
