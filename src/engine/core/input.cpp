// The input queue between a back end's events and the frame, and the key names.
#include <algorithm>
#include <array>
#include <string_view>

#include "olc/input.h"

namespace olc {
namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "NONE",  "A",    "B",   "C",   "D",    "E",   "F",    "G",    "H",     "I",      "J",
    "K",     "L",    "M",   "N",   "O",    "P",   "Q",    "R",    "S",     "T",      "U",
    "V",     "W",    "X",   "Y",   "Z",    "K0",  "K1",   "K2",   "K3",    "K4",     "K5",
    "K6",    "K7",   "K8",  "K9",  "F1",   "F2",  "F3",   "F4",   "F5",    "F6",     "F7",
    "F8",    "F9",   "F10", "F11", "F12",  "UP",  "DOWN", "LEFT", "RIGHT", "SPACE",  "TAB",
    "SHIFT", "CTRL", "INS", "DEL", "HOME", "END", "PGUP", "PGDN", "BACK",  "ESCAPE", "ENTER",
};
static_assert(kKeyNames.back() == "ENTER", "one name per key, in the order of olc::Key");

void Press(ButtonEdges& b) {
  if (b.down) return;  // a repeat from a key that is held
  b.down = true;
  ++b.presses;
}

void Release(ButtonEdges& b) {
  if (!b.down) return;  // already released, for instance by a focus loss
  b.down = false;
  ++b.releases;
}

bool IsKey(Key k) {
  return k != Key::NONE && size_t(k) < kKeyCount;
}

}  // namespace

std::string_view KeyName(Key k) {
  return size_t(k) < kKeyCount ? kKeyNames[size_t(k)] : std::string_view();
}

bool KeyFromName(std::string_view name, Key* key) {
  for (size_t i = 0; i < kKeyCount; ++i) {
    if (kKeyNames[i] == name) {
      if (key != nullptr) *key = Key(i);
      return true;
    }
  }
  return false;
}

void InputQueue::KeyDown(Key k) {
  if (!IsKey(k)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Press(pending_.keys[size_t(k)]);
}

void InputQueue::KeyUp(Key k) {
  if (!IsKey(k)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Release(pending_.keys[size_t(k)]);
}

void InputQueue::MouseDown(uint32_t button) {
  if (button >= kMouseButtons) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Press(pending_.mouse[button]);
}

void InputQueue::MouseUp(uint32_t button) {
  if (button >= kMouseButtons) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Release(pending_.mouse[button]);
}

void InputQueue::TouchDown(uint32_t control) {
  if (control >= kTouchButtons) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Press(pending_.touch[control]);
}

void InputQueue::TouchUp(uint32_t control) {
  if (control >= kTouchButtons) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Release(pending_.touch[control]);
}

void InputQueue::MouseMove(int32_t screenX, int32_t screenY) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.mouseX = screenX;
  pending_.mouseY = screenY;
  pending_.padPointer = false;
  // The stick goes on from where the mouse left the pointer.
  pointerX_ = float(screenX);
  pointerY_ = float(screenY);
}

void InputQueue::SetFocus(bool focused) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.focused = focused;
  if (focused) return;
  // A key let go in another window never sends its key-up here.
  for (ButtonEdges& b : pending_.keys) Release(b);
  for (ButtonEdges& b : pending_.mouse) Release(b);
  for (ButtonEdges& b : pending_.pad) Release(b);
  for (ButtonEdges& b : pending_.touch) Release(b);
  rightStickX_ = rightStickY_ = 0.0f;
}

InputSnapshot InputQueue::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  InputSnapshot taken = pending_;
  for (ButtonEdges& b : pending_.keys) b.presses = b.releases = 0;
  for (ButtonEdges& b : pending_.mouse) b.presses = b.releases = 0;
  for (ButtonEdges& b : pending_.pad) b.presses = b.releases = 0;
  for (ButtonEdges& b : pending_.touch) b.presses = b.releases = 0;
  return taken;
}

}  // namespace olc

// ---- The gamepad ----
namespace olc {
namespace {

constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {
    "A",          "B",           "X",        "Y",          "BACK",         "GUIDE",        "START",
    "LEFTSTICK",  "RIGHTSTICK",  "LEFTSHOULDER", "RIGHTSHOULDER", "DPAD_UP", "DPAD_DOWN",
    "DPAD_LEFT",  "DPAD_RIGHT",  "LSTICK_LEFT",  "LSTICK_RIGHT",  "LSTICK_UP", "LSTICK_DOWN",
};
static_assert(kPadButtonNames.back() == "LSTICK_DOWN", "one name per pad button, in order");

// The left stick holds a direction from this lean on, and lets it go only below the second, so
// that a stick resting near the edge does not flutter.
constexpr float kStickPress = 0.5f;    // of the full lean
constexpr float kStickRelease = 0.35f;
// Below this lean the right stick is at rest: sticks seldom centre exactly.
constexpr float kStickDeadZone = 0.2f;

// Whether a direction is held after the stick moved to `lean` (towards it, 0 to 1).
bool StickHolds(bool held, float lean) {
  return lean > (held ? kStickRelease : kStickPress);
}

// The lean past the dead zone, rescaled to 0..1 and signed.
float PastDeadZone(float v) {
  const float a = v < 0.0f ? -v : v;
  if (a <= kStickDeadZone) return 0.0f;
  const float scaled = std::min(1.0f, (a - kStickDeadZone) / (1.0f - kStickDeadZone));
  return v < 0.0f ? -scaled : scaled;
}

}  // namespace

std::string_view PadButtonName(PadButton b) {
  return size_t(b) < kPadButtonCount ? kPadButtonNames[size_t(b)] : std::string_view();
}

bool PadButtonFromName(std::string_view name, PadButton* button) {
  for (size_t i = 0; i < kPadButtonCount; ++i) {
    if (kPadButtonNames[i] == name) {
      if (button != nullptr) *button = PadButton(i);
      return true;
    }
  }
  return false;
}

void InputQueue::SetPadSettings(PadSettings settings) {
  std::lock_guard<std::mutex> lock(mutex_);
  pad_ = settings;
}

void InputQueue::PadDown(PadButton b) {
  if (size_t(b) >= kPadButtonCount) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!pending_.focused) return;
  Press(pending_.pad[size_t(b)]);
}

void InputQueue::PadUp(PadButton b) {
  if (size_t(b) >= kPadButtonCount) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Release(pending_.pad[size_t(b)]);
}

void InputQueue::PadReleaseAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (ButtonEdges& b : pending_.pad) Release(b);
  rightStickX_ = rightStickY_ = 0.0f;
}

void InputQueue::PadLeftStick(float x, float y) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!pending_.focused) return;
  const auto Hold = [this](PadButton b, float lean) {
    ButtonEdges& edges = pending_.pad[size_t(b)];
    if (StickHolds(edges.down, lean)) {
      Press(edges);
    } else {
      Release(edges);
    }
  };
  Hold(PadButton::LSTICK_LEFT, -x);
  Hold(PadButton::LSTICK_RIGHT, x);
  Hold(PadButton::LSTICK_UP, -y);
  Hold(PadButton::LSTICK_DOWN, y);
}

void InputQueue::PadRightStick(float x, float y) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!pending_.focused) return;
  rightStickX_ = PastDeadZone(x);
  rightStickY_ = PastDeadZone(y);
}

void InputQueue::AdvancePad(float dt, int32_t screenW, int32_t screenH) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pad_.pointerSpeed <= 0.0f || screenW <= 0 || screenH <= 0 || !(dt > 0.0f)) return;
  if (rightStickX_ == 0.0f && rightStickY_ == 0.0f) return;
  // A frame of seconds (a stall) must not throw the pointer across the screen and back.
  constexpr float kLongestMove = 0.1f;  // s
  const float step = pad_.pointerSpeed * std::min(dt, kLongestMove);
  pointerX_ = std::clamp(pointerX_ + rightStickX_ * step, 0.0f, float(screenW) - 0.001f);
  pointerY_ = std::clamp(pointerY_ + rightStickY_ * step, 0.0f, float(screenH) - 0.001f);
  const int32_t x = int32_t(pointerX_);
  const int32_t y = int32_t(pointerY_);
  if (x != pending_.mouseX || y != pending_.mouseY) {
    pending_.mouseX = x;
    pending_.mouseY = y;
    pending_.padPointer = true;
  }
}

bool InputQueue::PadPointer() {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.padPointer;
}

}  // namespace olc
