// The one place where the frame's input is read.
#include "game/controls.h"

#include <iterator>

namespace {
constexpr uint32_t kPointerButton = 0;  // the left mouse button
void Merge(ControlState& control, const olc::HWButton& button) {
  control.bPressed = control.bPressed || button.bPressed;
  control.bHeld = control.bHeld || button.bHeld;
}
}  // namespace

Controls ReadControls(const olc::PixelGameEngine& engine) {
  Controls c;
  for (const KeyBinding& b : kKeyBindings) Merge(c.*b.control, engine.GetKey(b.key));
  Merge(c.pointer, engine.GetMouse(kPointerButton));
  c.nPointerX = engine.GetMouseX();
  c.nPointerY = engine.GetMouseY();
  c.bFocused = engine.IsFocused();
  return c;
}

const olc::PadSettings& GamePadSettings() {
  static const olc::PadSettings settings{
      {std::begin(kPadBindings), std::end(kPadBindings)}, kPadPointerSpeed};
  return settings;
}
