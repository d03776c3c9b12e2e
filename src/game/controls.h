// The frame's controls: what the player asks for in this frame, read once at the top of the frame
// from the devices through one table of keys (below). The phases read only these, never a key.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "olc/pixel_game_engine.h"

// One control in this frame, over all of its keys.
struct ControlState {
  bool bPressed = false;  // one of its keys went down in this frame
  bool bHeld = false;     // one of its keys is down in this frame
};

struct Controls {
  ControlState left;   // walk left
  ControlState right;  // walk right
  ControlState jump;
  ControlState use;   // take a coin, open the chest, place the pensement, read a sign, close a page
  ControlState door;  // held at the level of the door, opens it
  ControlState menu;  // opens and closes the hint menu
  ControlState back;  // closes any page
  ControlState pointer;   // the pointer's button, which works the menu
  // A program control: the game ignores it; the sound, watching the frame, mutes and unmutes.
  ControlState mute;
  // Program controls too, seen by the program after the frame: start again, a screenshot.
  ControlState restart;
  ControlState screenshot;
  int32_t nPointerX = 0;  // screen pixels
  int32_t nPointerY = 0;
  bool bFocused = true;  // the window has the focus: only then do walking and jumping count
};

// A key and the control it drives; several keys may drive one control.
struct KeyBinding {
  olc::Key key;
  ControlState Controls::*control;
};

// Every key the game listens to. A new key for a control is one row here; a gamepad's buttons
// stand for keys of this table (kPadBindings below), and the engine turns them into those keys.
// clang-format off
inline constexpr KeyBinding kKeyBindings[] = {
    // Both keyboard layouts walk with the letters under the left hand, or with the arrows.
    {olc::Key::Q,      &Controls::left},
    {olc::Key::A,      &Controls::left},
    {olc::Key::LEFT,   &Controls::left},
    {olc::Key::D,      &Controls::right},
    {olc::Key::RIGHT,  &Controls::right},
    {olc::Key::SPACE,  &Controls::jump},
    {olc::Key::Z,      &Controls::jump},
    {olc::Key::UP,     &Controls::jump},
    {olc::Key::E,      &Controls::use},
    {olc::Key::G,      &Controls::door},
    {olc::Key::H,      &Controls::menu},
    {olc::Key::ESCAPE, &Controls::back},
    {olc::Key::M,      &Controls::mute},
    {olc::Key::F5,     &Controls::restart},
    {olc::Key::F12,    &Controls::screenshot},
};
// clang-format on

// The gamepad: each button as the key (or the pointer's button) it stands for.
// clang-format off
inline constexpr olc::PadBinding kPadBindings[] = {
    {olc::PadButton::DPAD_LEFT,     olc::Key::LEFT},
    {olc::PadButton::LSTICK_LEFT,   olc::Key::LEFT},
    {olc::PadButton::DPAD_RIGHT,    olc::Key::RIGHT},
    {olc::PadButton::LSTICK_RIGHT,  olc::Key::RIGHT},
    {olc::PadButton::A,             olc::Key::SPACE},
    {olc::PadButton::X,             olc::Key::E},
    {olc::PadButton::Y,             olc::Key::H},
    {olc::PadButton::B,             olc::Key::ESCAPE},
    {olc::PadButton::BACK,          olc::Key::G},
    {olc::PadButton::RIGHTSHOULDER, olc::Key::NONE, 0},  // the pointer's button
};
// clang-format on
// The right stick moves the pointer.
constexpr float kPadPointerSpeed = 160.0f;  // screen pixels/s with the stick fully over

// A touch screen's on-screen control, drawn by the page, and the control it stands for. Its number
// for the engine is its place in the table; its name says the page where it goes: "left" and
// "right" are the two halves of one walking pad that the thumb slides across.
struct TouchBinding {
  const char* name;
  const char* label;
  ControlState Controls::*control;
};
// clang-format off
inline constexpr TouchBinding kTouchBindings[] = {
    {"left",  "\u25C0", &Controls::left},
    {"right", "\u25B6", &Controls::right},
    {"jump",  "Saut",  &Controls::jump},
    {"use",   "E",     &Controls::use},
    {"door",  "G",     &Controls::door},
    {"menu",  "H",     &Controls::menu},
    {"back",  "Esc",   &Controls::back},
};
// clang-format on
static_assert(std::size(kTouchBindings) <= olc::kTouchButtons, "one engine number per control");

// An on-screen control's number by its name in the table; false for no such control.
bool TouchControlFromName(std::string_view name, uint32_t* number);

// The on-screen controls as the engine hands them to a back end with a touch screen, with the
// areas they must leave uncovered: the coin counter, the hint menu's tabs and its buttons.
olc::TouchSettings GameTouchSettings();

// The table and the pointer's speed, as the engine takes them.
const olc::PadSettings& GamePadSettings();

// The frame's controls from the input the engine latched for it.
Controls ReadControls(const olc::PixelGameEngine& engine);
