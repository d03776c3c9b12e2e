// Per-frame input: what a button did in a frame, the input a back end feeds between frames
// and the pad's table.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "olc/keys.h"

namespace olc {

// The pad as the program sets it up. What each button stands for is the program's own table:
// the engine only latches the buttons, as it latches keys.
struct PadSettings {
  float pointerSpeed = 0.0f;  // screen pixels/s with the right stick fully over; 0: no pointer
};

// On-screen controls of a touch screen, numbered as the program's touch table lists them.
constexpr size_t kTouchButtons = 16;

// The on-screen controls as a back end with a touch screen draws them: each one's name (which
// says where it goes) and label, numbered in order, and the areas of the screen (screen pixels)
// that no control may cover. What each stands for is the program's table; the engine latches them.
struct TouchControl {
  std::string name;
  std::string label;
};
struct TouchSettings {
  std::vector<TouchControl> controls;
  std::vector<std::array<int32_t, 4>> keptClear;  // x, y, w, h
};

struct HWButton {
  bool bPressed = false;   // went down in this frame
  bool bReleased = false;  // went up in this frame
  bool bHeld = false;      // is down in this frame
};

// What one button did since the last frame. Transition counts, not just a level, so that a tap
// that goes down and up between two frames still shows as a press in the next frame.
struct ButtonEdges {
  bool down = false;
  uint32_t presses = 0;
  uint32_t releases = 0;
};

struct InputSnapshot {
  std::array<ButtonEdges, kKeyCount> keys{};
  std::array<ButtonEdges, kMouseButtons> mouse{};
  std::array<ButtonEdges, kPadButtonCount> pad{};  // every pad's buttons together
  std::array<ButtonEdges, kTouchButtons> touch{};  // the on-screen controls
  // The pointer, moved by the mouse or by the pad's right stick, whichever moved it last.
  int32_t mouseX = 0;  // screen pixels
  int32_t mouseY = 0;
  bool padPointer = false;  // the pad moved the pointer last: no system cursor shows it
  bool focused = true;
};

// Input fed by a back end (the window's event thread, or a headless caller) and taken by the
// frame loop once per frame. Thread-safe.
class InputQueue {
 public:
  void KeyDown(Key k);  // ignored while the key is already down (auto-repeat)
  void KeyUp(Key k);
  void MouseDown(uint32_t button);
  void MouseUp(uint32_t button);
  void MouseMove(int32_t screenX, int32_t screenY);
  void SetFocus(bool focused);  // losing the focus releases every held key and button
  // An on-screen control of a touch screen, by its place in the program's touch table.
  void TouchDown(uint32_t control);
  void TouchUp(uint32_t control);

  // The gamepad: its buttons, latched as keys are but apart from them.
  void SetPadSettings(PadSettings settings);
  void PadDown(PadButton b);  // ignored without the focus, like a key
  void PadUp(PadButton b);
  void PadReleaseAll();  // a pad let go of: whatever it held goes up
  // Stick positions from -1 to 1 on each axis, y down. The left one holds its LSTICK_* buttons
  // past a lean; the right one moves the pointer in each AdvancePad.
  void PadLeftStick(float x, float y);
  void PadRightStick(float x, float y);
  // Moves the pointer by the right stick over dt seconds, kept on a w x h screen.
  void AdvancePad(float dt, int32_t screenW, int32_t screenH);
  // True while the pad moved the pointer last (a back end hides the system cursor meanwhile).
  bool PadPointer();

  // The input since the last call; the transition counts start again from zero.
  InputSnapshot Take();

 private:
  std::mutex mutex_;
  InputSnapshot pending_;

  PadSettings pad_;
  float rightStickX_ = 0.0f;
  float rightStickY_ = 0.0f;
  float pointerX_ = 0.0f;  // screen pixels, with the fraction that the stick has moved
  float pointerY_ = 0.0f;
};

}  // namespace olc
