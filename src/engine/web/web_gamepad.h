// The browser's gamepads, read once a frame through the Gamepad API (standard mapping) and fed
// into the engine's pad calls, as the window's pads are: the program's table maps both.
#pragma once

#include <array>

#include "olc/pixel_game_engine.h"

namespace olc {

class WebGamepads {
 public:
  // Reads every connected pad and sends what changed since the last call. A pad that is gone
  // lets go of whatever it held.
  void Poll(InputQueue& input);

 private:
  static constexpr int kMostPads = 4;
  static constexpr int kButtons = 17;  // the standard mapping's, the guide button last
  static constexpr int kAxes = 4;      // left x, left y, right x, right y
  struct Pad {
    bool connected = false;
    std::array<bool, kButtons> held{};
    std::array<float, kAxes> axes{};
  };
  std::array<Pad, kMostPads> pads_{};
};

}  // namespace olc
