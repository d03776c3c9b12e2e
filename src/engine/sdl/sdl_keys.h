// SDL key events to engine keys.
#pragma once

#include <SDL.h>

#include <vector>

#include "olc/pixel_game_engine.h"

namespace olc {

// By key code, which follows the keyboard layout: on AZERTY the key labelled Z is Key::Z although
// its scan code is W. Only the digit row falls back on the scan code, because layouts such as
// AZERTY put punctuation there. Key::NONE for keys the engine does not know.
Key KeyFromSdl(SDL_Keycode code, SDL_Scancode scancode);

// Several SDL keys can be one engine key (both Shifts, both Enters). The engine key goes up only
// when the last of them is released.
class HeldKeys {
 public:
  // True when `key` was up before.
  bool Down(SDL_Keycode code, Key key);
  // True when no other held SDL key still holds `key`.
  bool Up(SDL_Keycode code, Key key);
  void Clear() { held_.clear(); }

 private:
  struct Held {
    SDL_Keycode code;
    Key key;
  };
  std::vector<Held> held_;
};

}  // namespace olc
