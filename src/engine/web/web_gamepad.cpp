#include "web_gamepad.h"

#include <emscripten.h>

namespace olc {
namespace {

constexpr int kPadSlots = 1 + 17 + 4;  // connected, the buttons, the axes

// Fills `out` with kPadSlots numbers for each of the first `most` pad indices: 1 for a pad of
// the standard mapping (0 for none, or one the browser cannot map), its buttons pressed or not,
// then its axes.
EM_JS(void, skarrow_pads_read, (float* out, int most, int buttons, int axes), {
  const pads = navigator.getGamepads ? navigator.getGamepads() : [];
  const slots = 1 + buttons + axes;
  for (let i = 0; i < most; ++i) {
    const base = (out >> 2) + i * slots;
    HEAPF32.fill(0, base, base + slots);
    const p = pads[i];
    if (!p || !p.connected || p.mapping !== 'standard') continue;
    HEAPF32[base] = 1;
    for (let b = 0; b < buttons && b < p.buttons.length; ++b) {
      HEAPF32[base + 1 + b] = p.buttons[b].pressed ? 1 : 0;
    }
    for (let a = 0; a < axes && a < p.axes.length; ++a) {
      HEAPF32[base + 1 + buttons + a] = p.axes[a];
    }
  }
});

// The standard mapping's buttons, in its order.
constexpr PadButton kStandardButtons[] = {
    PadButton::A,          PadButton::B,           PadButton::X,         PadButton::Y,
    PadButton::LEFTSHOULDER, PadButton::RIGHTSHOULDER,
    PadButton::ENUM_END,   PadButton::ENUM_END,  // the triggers: nothing stands for them
    PadButton::BACK,       PadButton::START,       PadButton::LEFTSTICK, PadButton::RIGHTSTICK,
    PadButton::DPAD_UP,    PadButton::DPAD_DOWN,   PadButton::DPAD_LEFT, PadButton::DPAD_RIGHT,
    PadButton::GUIDE,
};

}  // namespace

void WebGamepads::Poll(InputQueue& input) {
  static_assert(sizeof(kStandardButtons) / sizeof(kStandardButtons[0]) == kButtons,
                "one engine button per standard button");
  static_assert(kPadSlots == 1 + kButtons + kAxes, "the read and the pads agree");
  std::array<float, kMostPads * kPadSlots> read{};
  skarrow_pads_read(read.data(), kMostPads, kButtons, kAxes);
  for (int i = 0; i < kMostPads; ++i) {
    const float* slot = read.data() + i * kPadSlots;
    Pad& pad = pads_[i];
    if (slot[0] == 0.0f) {
      // Whatever was held on it can no longer be let go.
      if (pad.connected) input.PadReleaseAll();
      pad = Pad{};
      continue;
    }
    pad.connected = true;
    for (int b = 0; b < kButtons; ++b) {
      const bool held = slot[1 + b] != 0.0f;
      if (held == pad.held[b]) continue;
      pad.held[b] = held;
      if (kStandardButtons[b] == PadButton::ENUM_END) continue;
      if (held) {
        input.PadDown(kStandardButtons[b]);
      } else {
        input.PadUp(kStandardButtons[b]);
      }
    }
    const float* axes = slot + 1 + kButtons;
    if (axes[0] != pad.axes[0] || axes[1] != pad.axes[1]) input.PadLeftStick(axes[0], axes[1]);
    if (axes[2] != pad.axes[2] || axes[3] != pad.axes[3]) input.PadRightStick(axes[2], axes[3]);
    for (int a = 0; a < kAxes; ++a) pad.axes[a] = axes[a];
  }
}

}  // namespace olc
