/*
 * Maps SDL keys to engine keys and tracks which are down. KeyFromSdl tries the key code first,
 * then the digit row's scan code. HeldKeys keeps one entry per held key code, so Down and Up can
 * report the first press and last release of a shared engine key.
 */
#include "sdl_keys.h"

#include <algorithm>

namespace olc {

Key KeyFromSdl(SDL_Keycode code, SDL_Scancode scancode) {
  // Needs A to Z to be consecutive in Key, as the digits and F keys below must be: SDLK_c is 2
  // past SDLK_a and gives A + 2.
  if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::K0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_UP:
      return Key::UP;
    case SDLK_DOWN:
      return Key::DOWN;
    case SDLK_LEFT:
      return Key::LEFT;
    case SDLK_RIGHT:
      return Key::RIGHT;
    case SDLK_SPACE:
      return Key::SPACE;
    case SDLK_TAB:
      return Key::TAB;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::CTRL;
    case SDLK_INSERT:
      return Key::INS;
    case SDLK_DELETE:
      return Key::DEL;
    case SDLK_HOME:
      return Key::HOME;
    case SDLK_END:
      return Key::END;
    case SDLK_PAGEUP:
      return Key::PGUP;
    case SDLK_PAGEDOWN:
      return Key::PGDN;
    case SDLK_BACKSPACE:
      return Key::BACK;
    case SDLK_ESCAPE:
      return Key::ESCAPE;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return Key::ENTER;
    default:
      break;
  }
  // SDL's scan codes run 1, 2, ..., 9, 0 along the digit row.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return Key(int(Key::K1) + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return Key::K0;
  return Key::NONE;
}

bool HeldKeys::Down(SDL_Keycode code, Key key) {
  const bool wasUp =
      std::none_of(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
  const bool codeHeld =
      std::any_of(held_.begin(), held_.end(), [code](const Held& h) { return h.code == code; });
  // A repeated down event for a held key adds no second entry.
  if (!codeHeld) held_.push_back({code, key});
  return wasUp;
}

// With both Shifts held, releasing the left returns false because the right's entry remains;
// releasing the right then returns true.
bool HeldKeys::Up(SDL_Keycode code, Key key) {
  held_.erase(
      std::remove_if(held_.begin(), held_.end(), [code](const Held& h) { return h.code == code; }),
      held_.end());
  return std::none_of(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
}

}  // namespace olc
