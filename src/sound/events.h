// The sound events of a frame, found by comparing the game's state record after the frame with
// the one after the frame before. The watcher reads the game and never writes to it.
#pragma once

#include <cstdint>
#include <string>

#include "sound/sounds.h"

class SkarrowCave;

namespace sound {

// The fields of the state record that the events are read from.
struct WatchedState {
  bool bPlayerOnGround = false;
  float fPlayerPosY = 0.0f;
  float fPlayerVelY = 0.0f;
  int32_t nPlayMode = 0;
  int32_t bCoinPopupOpen = 0;
  int32_t nChestRow = 0;
  int32_t bMenuOpen = 0;
  int32_t nMenuTab = 0;
  int32_t nHintsUnlocked = 0;
  int32_t nCoins = 0;
  int32_t nRoom = 0;
  int32_t bHintPanelOpen = 0;
  int32_t bDinoPanelOpen = 0;
  std::u16string sLevel;
};

WatchedState Watch(const SkarrowCave& game);

// A fall longer than this ends in a landing sound.
constexpr float kLandingFall = 1.0f;  // cells

class EventWatcher {
 public:
  // The game as it stands now is the "before" of the next frame.
  explicit EventWatcher(const SkarrowCave& game) { Rebase(game); }

  // Forgets what changed since the last frame, such as a scene written between frames.
  void Rebase(const SkarrowCave& game);

  // The events of the frame that has just run; its state becomes the next frame's "before".
  EventSet Frame(const SkarrowCave& game);

 private:
  WatchedState before_;
  float fFallTop_ = 0.0f;  // cells: the highest point since the player last stood on the ground
};

}  // namespace sound
