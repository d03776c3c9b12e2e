// The program's side of the sound: the frame's events, M to mute and unmute, and what the
// output should do about them. One Frame call per frame, from a frame observer.
#pragma once

#include "olc/pixel_game_engine.h"
#include "sound/events.h"

namespace sound {

constexpr olc::Key kMuteKey = olc::Key::M;

// What one frame asks of the output.
struct FrameSound {
  EventSet start;     // sounds to start (none while muted)
  bool bStop = false;  // silence what still plays: the frame muted the sound
};

class SoundDirector {
 public:
  SoundDirector(const SkarrowCave& game, bool bMuted) : watcher_(game), bMuted_(bMuted) {}

  FrameSound Frame(const SkarrowCave& game, const olc::InputSnapshot& input);
  void Rebase(const SkarrowCave& game) { watcher_.Rebase(game); }
  bool Muted() const { return bMuted_; }

 private:
  EventWatcher watcher_;
  bool bMuted_;
};

}  // namespace sound
