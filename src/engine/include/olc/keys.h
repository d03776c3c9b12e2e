// The keys, mouse buttons and pad buttons the engine knows, with their names as written in code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace olc {

enum class Key : uint8_t {
  NONE,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  K0,
  K1,
  K2,
  K3,
  K4,
  K5,
  K6,
  K7,
  K8,
  K9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  UP,
  DOWN,
  LEFT,
  RIGHT,
  SPACE,
  TAB,
  SHIFT,
  CTRL,
  INS,
  DEL,
  HOME,
  END,
  PGUP,
  PGDN,
  BACK,
  ESCAPE,
  ENTER,
  ENUM_END
};
constexpr size_t kKeyCount = size_t(Key::ENUM_END);
constexpr size_t kMouseButtons = 5;

// The name of a key as written in code ("A", "LEFT", "ESCAPE"); "NONE" for NONE.
std::string_view KeyName(Key k);
// The key of a name written as KeyName gives it; false when no key has that name.
bool KeyFromName(std::string_view name, Key* key);

// A gamepad's buttons as the engine knows them; the left stick's four directions count as buttons
// that are held while the stick leans that way.
enum class PadButton : uint8_t {
  A,
  B,
  X,
  Y,
  BACK,
  GUIDE,
  START,
  LEFTSTICK,
  RIGHTSTICK,
  LEFTSHOULDER,
  RIGHTSHOULDER,
  DPAD_UP,
  DPAD_DOWN,
  DPAD_LEFT,
  DPAD_RIGHT,
  LSTICK_LEFT,
  LSTICK_RIGHT,
  LSTICK_UP,
  LSTICK_DOWN,
  ENUM_END
};
constexpr size_t kPadButtonCount = size_t(PadButton::ENUM_END);

std::string_view PadButtonName(PadButton b);
bool PadButtonFromName(std::string_view name, PadButton* button);

}  // namespace olc
