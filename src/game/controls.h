// The frame's controls: what the player asks for in this frame, read once at the top of the frame
// from the devices, each through its own table (below). The phases read only these, never a key.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "olc/pixel_game_engine.h"

// One control in this frame: the union of every device's keys and buttons bound to it, held
// while any of them is down, so that no device lets go of what another still holds.
struct ControlState {
  bool bPressed = false;  // one of its buttons went down in this frame
  bool bHeld = false;     // one of its buttons is down in this frame
};

struct Controls {
  ControlState left;   // walk left
  ControlState right;  // walk right
  ControlState jump;
  ControlState use;   // take a coin, open the chest, place the pensement, read a sign, close a page
  ControlState door;  // held at the level of the door, opens it
  ControlState menu;  // opens and closes the hint menu
  ControlState back;  // closes any page
  ControlState pointer;  // the pointer's button, which works the menu
  // A program control: the game ignores it; the sound, watching the frame, mutes and unmutes.
  ControlState mute;
  // Program controls no device drives: the pause menu's Son entry presses them (left, right), and
  // the sound, watching the frame, sets its volume a step down or up.
  ControlState volumeDown;
  ControlState volumeUp;
  // Program controls too, seen by the program after the frame: start again, a screenshot.
  ControlState restart;
  ControlState screenshot;
  // The pause menu: pause opens it, resume (with back) closes it, the others work it.
  ControlState pause;
  ControlState resume;
  ControlState choose;
  ControlState menuUp;
  ControlState menuDown;
  int32_t nPointerX = 0;  // screen pixels
  int32_t nPointerY = 0;
  bool bPadPointer = false;  // the pad moved the pointer last: the game draws it
  bool bFocused = true;      // the window has the focus: only then do walking and jumping count
};

// A key and the control it drives; several keys may drive one control.
struct KeyBinding {
  olc::Key key;
  ControlState Controls::*control;
};

// Every key the game listens to. A new key for a control is one row here.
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
    {olc::Key::P,      &Controls::pause},
    {olc::Key::ENTER,  &Controls::pause},
    {olc::Key::P,      &Controls::resume},
    {olc::Key::ENTER,  &Controls::choose},
    {olc::Key::E,      &Controls::choose},
    {olc::Key::SPACE,  &Controls::choose},
    {olc::Key::UP,     &Controls::menuUp},
    {olc::Key::Z,      &Controls::menuUp},
    {olc::Key::W,      &Controls::menuUp},
    {olc::Key::DOWN,   &Controls::menuDown},
    {olc::Key::S,      &Controls::menuDown},
};
// clang-format on

// The controls by the names a bind line gives them (a recording's, and the settings' once the
// player may rebind): the touch table's words where it has them, the field's name otherwise.
struct ControlName {
  std::string_view name;
  ControlState Controls::*control;
};
// clang-format off
inline constexpr ControlName kControlNames[] = {
    {"left", &Controls::left},       {"right", &Controls::right},
    {"jump", &Controls::jump},       {"use", &Controls::use},
    {"door", &Controls::door},       {"menu", &Controls::menu},
    {"back", &Controls::back},       {"mute", &Controls::mute},
    {"restart", &Controls::restart}, {"screenshot", &Controls::screenshot},
    {"pause", &Controls::pause},     {"resume", &Controls::resume},
    {"choose", &Controls::choose},   {"menuUp", &Controls::menuUp},
    {"menuDown", &Controls::menuDown},
};
// clang-format on
// False for no such control.
bool ControlFromName(std::string_view name, ControlState Controls::** control);

// The keys in force, one row per key and control, in the key table's form. The game reads the
// devices through them; a recording names the rows that are not the key table's (bind lines),
// so that it replays the same whatever keys the replaying game has bound.
struct KeyBindings {
  std::vector<KeyBinding> rows{std::begin(kKeyBindings), std::end(kKeyBindings)};

  // The control's keys from now on these, in this order; its place among the rows is kept.
  void Rebind(ControlState Controls::*control, const std::vector<olc::Key>& keys);
  std::vector<olc::Key> KeysOf(ControlState Controls::*control) const;
  bool operator==(const KeyBindings& o) const;
  bool operator!=(const KeyBindings& o) const { return !(*this == o); }
};

// The bind lines that turn one set of bindings into another: "bind NAME KEY ..." for each control
// whose keys differ (no key: the control has none), in kControlNames' order; none for the same.
std::vector<std::string> BindLines(const KeyBindings& from, const KeyBindings& to);

// The actions a player rebinds (settings.txt's "bind ACTION KEY ..." lines), by the names the
// player reads there. The pause menu's keys follow: pause's keys resume too, but for those that
// also choose in the menu (Enter), as in the key table; the menu's arrows and choice keep theirs.
struct PlayerAction {
  std::string_view name;
  ControlState Controls::*control;
};
// clang-format off
inline constexpr PlayerAction kPlayerActions[] = {
    {"left", &Controls::left},   {"right", &Controls::right}, {"jump", &Controls::jump},
    {"use", &Controls::use},     {"door", &Controls::door},   {"hints", &Controls::menu},
    {"close", &Controls::back},  {"pause", &Controls::pause}, {"mute", &Controls::mute},
};
// clang-format on
// False for no such action.
bool PlayerActionFromName(std::string_view name, ControlState Controls::** control);
// The action's keys from now on these (the pause menu's resume following pause).
void RebindAction(KeyBindings& bindings, ControlState Controls::*control,
                  const std::vector<olc::Key>& keys);
// Empty when no key drives two actions (the program's F5 and F12 count as actions here, so that
// no rebinding takes them); else one line that says which key and which two.
std::string BindingClash(const KeyBindings& bindings);

// A mouse button (0 left, 1 right, 2 middle) and its control.
struct MouseBinding {
  uint32_t button;
  ControlState Controls::*control;
};
inline constexpr MouseBinding kMouseBindings[] = {
    {0, &Controls::pointer},
};

// A gamepad button and its control. The left stick's leans count as buttons (LSTICK_*).
struct PadBinding {
  olc::PadButton button;
  ControlState Controls::*control;
};
// clang-format off
inline constexpr PadBinding kPadBindings[] = {
    {olc::PadButton::DPAD_LEFT,     &Controls::left},
    {olc::PadButton::LSTICK_LEFT,   &Controls::left},
    {olc::PadButton::DPAD_RIGHT,    &Controls::right},
    {olc::PadButton::LSTICK_RIGHT,  &Controls::right},
    {olc::PadButton::A,             &Controls::jump},
    {olc::PadButton::X,             &Controls::use},
    {olc::PadButton::Y,             &Controls::menu},
    {olc::PadButton::B,             &Controls::back},
    {olc::PadButton::BACK,          &Controls::door},
    {olc::PadButton::START,         &Controls::pause},
    {olc::PadButton::START,         &Controls::resume},
    {olc::PadButton::A,             &Controls::choose},
    {olc::PadButton::X,             &Controls::choose},
    {olc::PadButton::DPAD_UP,       &Controls::menuUp},
    {olc::PadButton::LSTICK_UP,     &Controls::menuUp},
    {olc::PadButton::DPAD_DOWN,     &Controls::menuDown},
    {olc::PadButton::LSTICK_DOWN,   &Controls::menuDown},
    {olc::PadButton::RIGHTSHOULDER, &Controls::pointer},
};
// clang-format on
// The right stick moves the pointer.
constexpr float kPadPointerSpeed = 160.0f;  // screen pixels/s with the stick fully over

// A touch screen's on-screen control, drawn by the page, and the control it stands for. Its number
// for the engine is its place in the table; its name says the page where it goes: "left" and
// "right" are the two halves of one walking pad that the thumb slides across. A row without a
// label is drawn by no touch screen: the page's own button stands for it (Pause, Sound), so that
// a click is that button's press, recorded as such, and no key the player holds is let go.
struct TouchBinding {
  const char* name;
  const char* label;
  ControlState Controls::*control;
  ControlState Controls::*also = nullptr;  // a second control it drives, as P drives two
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
    {"pause", "",      &Controls::pause, &Controls::resume},
    {"mute",  "",      &Controls::mute},
};
// clang-format on
static_assert(std::size(kTouchBindings) <= olc::kTouchButtons, "one engine number per control");

// An on-screen control's number by its name in the table; false for no such control.
bool TouchControlFromName(std::string_view name, uint32_t* number);

// The on-screen controls as the engine hands them to a back end with a touch screen, with the
// areas they must leave uncovered: the coin counter, the hint menu's tabs and its buttons.
olc::TouchSettings GameTouchSettings();

// The pad as the engine takes it: the pointer's speed (the buttons stay the game's).
const olc::PadSettings& GamePadSettings();

// The frame's controls from the input the engine latched for it, the keys through these bindings.
Controls ReadControls(const olc::PixelGameEngine& engine, const KeyBindings& keys = {});
