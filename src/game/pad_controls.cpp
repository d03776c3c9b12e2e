/*
 * Supplies the gamepad's mapping to keys and a mouse button as one settings object, built on the
 * first call and shared by every later one.
 */
#include "game/pad_controls.h"

const olc::PadSettings& GamePadSettings() {
  // The D-pad and the left stick name the same keys, so either one walks.
  static const olc::PadSettings settings{
      {
          {olc::PadButton::DPAD_LEFT, olc::Key::LEFT},
          {olc::PadButton::LSTICK_LEFT, olc::Key::LEFT},
          {olc::PadButton::DPAD_RIGHT, olc::Key::RIGHT},
          {olc::PadButton::LSTICK_RIGHT, olc::Key::RIGHT},
          {olc::PadButton::A, olc::Key::SPACE},   // jump
          {olc::PadButton::X, olc::Key::E},       // use
          {olc::PadButton::Y, olc::Key::H},       // the hint menu
          {olc::PadButton::B, olc::Key::ESCAPE},  // close
          {olc::PadButton::BACK, olc::Key::G},
          {olc::PadButton::RIGHTSHOULDER, olc::Key::NONE, 0},  // the left mouse button
      },
      kPadPointerSpeed,
  };
  return settings;
}
