/*
 * Turns one frame's controls and events into a FrameSound, with mute toggled first so that it
 * already governs this frame's events.
 */
#include "sound/director.h"

#include <algorithm>

#include "game/controls.h"
#include "game/events.h"

namespace sound {

FrameSound SoundDirector::Frame(const Controls& controls, GameEvents events) {
  FrameSound out;
  if (controls.mute.bPressed) {
    bMuted_ = !bMuted_;
    out.bStop = bMuted_;
  }
  // Both pressed at 100 give 90, then 100.
  if (controls.volumeDown.bPressed) nVolume_ = std::max(0, nVolume_ - kVolumeStep);
  if (controls.volumeUp.bPressed) nVolume_ = std::min(kMostVolume, nVolume_ + kVolumeStep);
  // What happened while muted stays unheard.
  if (!bMuted_) out.start = events;
  out.fGain = float(nVolume_) / float(kMostVolume);
  return out;
}

}  // namespace sound
