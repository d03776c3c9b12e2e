// The input queue between a back end's events and the frame, and the key names.
#include <array>
#include <string_view>

#include "olc/pixel_game_engine.h"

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

void InputQueue::MouseMove(int32_t screenX, int32_t screenY) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.mouseX = screenX;
  pending_.mouseY = screenY;
}

void InputQueue::SetFocus(bool focused) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.focused = focused;
  if (focused) return;
  // A key let go in another window never sends its key-up here.
  for (ButtonEdges& b : pending_.keys) Release(b);
  for (ButtonEdges& b : pending_.mouse) Release(b);
}

InputSnapshot InputQueue::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  InputSnapshot taken = pending_;
  for (ButtonEdges& b : pending_.keys) b.presses = b.releases = 0;
  for (ButtonEdges& b : pending_.mouse) b.presses = b.releases = 0;
  return taken;
}

}  // namespace olc
