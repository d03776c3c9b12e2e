// The one place where the frame's input is read.
#include "game/controls.h"

namespace {
void Merge(ControlState& control, const olc::HWButton& button) {
  control.bPressed = control.bPressed || button.bPressed;
  control.bHeld = control.bHeld || button.bHeld;
}
}  // namespace

Controls ReadControls(const olc::PixelGameEngine& engine) {
  Controls c;
  // Each device through its own table, added to what the others hold.
  for (const KeyBinding& b : kKeyBindings) Merge(c.*b.control, engine.GetKey(b.key));
  for (const MouseBinding& b : kMouseBindings) Merge(c.*b.control, engine.GetMouse(b.button));
  for (const PadBinding& b : kPadBindings) Merge(c.*b.control, engine.GetPad(b.button));
  c.nPointerX = engine.GetMouseX();
  c.nPointerY = engine.GetMouseY();
  c.bPadPointer = engine.PadMovedPointer();
  c.bFocused = engine.IsFocused();
  return c;
}

const olc::PadSettings& GamePadSettings() {
  static const olc::PadSettings settings{kPadPointerSpeed};
  return settings;
}
