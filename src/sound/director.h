// The program's side of the sound: the frame's events, the mute control (M) and what the output
// should do about them. One Frame call per frame, from a frame observer.
#pragma once

#include "sound/sounds.h"

struct Controls;
class GameEvents;

namespace sound {

constexpr int kMostVolume = 100;  // %: the sound as rendered
constexpr int kVolumeStep = 10;   // %: one step of the pause menu's Son entry

// What one frame asks of the output.
struct FrameSound {
  EventSet start;      // sounds to start (none while muted)
  bool bStop = false;  // silence what still plays: the frame muted the sound
  float fGain = 1.0f;  // the level everything is played at from this frame on (the volume)
};

class SoundDirector {
 public:
  explicit SoundDirector(bool bMuted, int nVolume = kMostVolume) : bMuted_(bMuted), nVolume_(nVolume) {}

  // After the frame, which has raised its events and read its controls.
  FrameSound Frame(const Controls& controls, GameEvents events);
  bool Muted() const { return bMuted_; }
  // %, 0 to kMostVolume: the level of all the sound, linear in amplitude.
  int Volume() const { return nVolume_; }

 private:
  bool bMuted_;
  int nVolume_;
};

}  // namespace sound
