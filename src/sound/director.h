// The program's side of the sound: the frame's events, the mute control (M) and what the output
// should do about them. One Frame call per frame, from a frame observer.
#pragma once

#include "sound/events.h"

namespace sound {

// What one frame asks of the output.
struct FrameSound {
  EventSet start;     // sounds to start (none while muted)
  bool bStop = false;  // silence what still plays: the frame muted the sound
};

class SoundDirector {
 public:
  SoundDirector(const SkarrowCave& game, bool bMuted) : watcher_(game), bMuted_(bMuted) {}

  // After the frame, which has read its controls.
  FrameSound Frame(const SkarrowCave& game);
  void Rebase(const SkarrowCave& game) { watcher_.Rebase(game); }
  bool Muted() const { return bMuted_; }

 private:
  EventWatcher watcher_;
  bool bMuted_;
};

}  // namespace sound
