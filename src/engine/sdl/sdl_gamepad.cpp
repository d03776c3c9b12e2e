/*
 * Turns SDL's game controller events into button and stick calls on the engine's InputQueue.
 * Gamepads::Handle is the entry point: a device-added event opens a pad and stores it in pads_,
 * and later events look it up there by instance id before anything reaches the queue. Events from
 * a pad that is not in the list are dropped but still count as handled. The queue calls carry no
 * pad id, so the open pads feed one shared input.
 */
#include "sdl_gamepad.h"

#include <algorithm>
#include <cstdio>

namespace olc {

PadButton PadButtonFromSdl(Uint8 sdlButton) {
  switch (SDL_GameControllerButton(sdlButton)) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::BACK;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::GUIDE;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::START;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LEFTSTICK;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RIGHTSTICK;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LEFTSHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RIGHTSHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPAD_RIGHT;
    default:
      return PadButton::ENUM_END;
  }
}

// -32768 / 32767 is about -1.00003, so the lower end is clamped to -1; 32767 gives exactly 1 and
// needs no clamp.
float StickFromSdl(Sint16 value) {
  // SDL's axes run -32768 to 32767: both ends are a full lean.
  return std::max(-1.0f, float(value) / 32767.0f);
}

Gamepads::~Gamepads() {
  for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
}

Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
  for (Pad& pad : pads_) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

bool Gamepads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In an added event `which` is a device index, good only for opening; the other controller
      // events carry the instance id, so that is read from the opened pad and kept as the key.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr) {
        std::fprintf(stderr, "window: cannot open a gamepad: %s\n", SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (Find(id) != nullptr) {  // announced twice: already ours
        // SDL counts the opens of one controller, so this close gives back only the extra one and
        // the stored handle stays open.
        SDL_GameControllerClose(controller);
        return true;
      }
      pads_.push_back({controller, id, 0.0f, 0.0f, 0.0f, 0.0f});
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto gone = std::find_if(pads_.begin(), pads_.end(),
                                     [&](const Pad& p) { return p.id == event.cdevice.which; });
      if (gone == pads_.end()) return true;
      SDL_GameControllerClose(gone->controller);
      pads_.erase(gone);
      // Whatever was held on it can no longer be let go.
      input_.PadReleaseAll();
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (Find(event.cbutton.which) == nullptr) return true;
      const PadButton button = PadButtonFromSdl(event.cbutton.button);
      if (button == PadButton::ENUM_END) return true;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        input_.PadDown(button);
      } else {
        input_.PadUp(button);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = Find(event.caxis.which);
      if (pad == nullptr) return true;
      const float v = StickFromSdl(event.caxis.value);
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          // SDL reports one axis per event while the queue takes both, so the pad remembers the
          // other: leftX at 0.5 followed by a leftY event of 1 sends (0.5, 1).
          pad->leftX = v;
          input_.PadLeftStick(pad->leftX, pad->leftY);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          pad->leftY = v;
          input_.PadLeftStick(pad->leftX, pad->leftY);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          pad->rightX = v;
          input_.PadRightStick(pad->rightX, pad->rightY);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          pad->rightY = v;
          input_.PadRightStick(pad->rightX, pad->rightY);
          break;
        // The triggers are axes too and end up here, with nothing sent.
        default:
          break;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace olc
