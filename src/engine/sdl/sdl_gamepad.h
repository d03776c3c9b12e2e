// SDL game controllers into the engine's InputQueue: buttons and sticks as the engine names
// them, pads taken up and let go as they are plugged in and out.
#pragma once

#include <SDL.h>

#include <vector>

#include "olc/pixel_game_engine.h"

namespace olc {

// The engine's name of an SDL controller button; PadButton::ENUM_END for one it does not know.
PadButton PadButtonFromSdl(Uint8 sdlButton);
// An SDL axis value as -1 to 1.
float StickFromSdl(Sint16 value);

class Gamepads {
 public:
  explicit Gamepads(InputQueue& input) : input_(input) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // True when the event was a controller's, and has been handled.
  bool Handle(const SDL_Event& event);

 private:
  struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    float leftX, leftY, rightX, rightY;
  };
  Pad* Find(SDL_JoystickID id);

  InputQueue& input_;
  std::vector<Pad> pads_;
};

}  // namespace olc
