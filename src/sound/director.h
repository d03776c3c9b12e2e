// The program's side of the sound: the frame's events, the mute control (M) and what the output
// should do about them. One Frame call per frame, from a frame observer.
#pragma once

#include "sound/sounds.h"

struct Controls;
class GameEvents;

namespace sound {

// What one frame asks of the output.
struct FrameSound {
  EventSet start;      // sounds to start (none while muted)
  bool bStop = false;  // silence what still plays: the frame muted the sound
};

class SoundDirector {
 public:
  explicit SoundDirector(bool bMuted) : bMuted_(bMuted) {}

  // After the frame, which has raised its events and read its controls.
  FrameSound Frame(const Controls& controls, GameEvents events);
  bool Muted() const { return bMuted_; }

 private:
  bool bMuted_;
};

}  // namespace sound
