#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/controls.h"
#include "game_rig.h"

namespace {

struct Named {
  const char* name;
  ControlState Controls::*control;
};
const Named kControls[] = {
    {"left", &Controls::left}, {"right", &Controls::right},     {"jump", &Controls::jump},
    {"use", &Controls::use},   {"door", &Controls::door},       {"menu", &Controls::menu},
    {"back", &Controls::back}, {"pointer", &Controls::pointer},
};

// Which controls are down, by name, as "name(pressed,held)".
std::string Down(const Controls& c) {
  std::string s;
  for (const Named& n : kControls) {
    const ControlState& st = c.*n.control;
    if (st.bPressed || st.bHeld) {
      s += std::string(s.empty() ? "" : " ") + n.name + "(" + (st.bPressed ? "1" : "0") + "," +
           (st.bHeld ? "1" : "0") + ")";
    }
  }
  return s.empty() ? "nothing" : s;
}

// Each key of the game drives its one control: pressed in the frame it goes down, then held.
TEST(Controls, EachKeyDrivesItsControl) {
  struct Case {
    olc::Key key;
    const char* keyName;
    const char* control;  // "" : the game ignores the key
  };
  const Case cases[] = {
      {olc::Key::Q, "Q", "left"},
      {olc::Key::A, "A", "left"},
      {olc::Key::LEFT, "LEFT", "left"},
      {olc::Key::D, "D", "right"},
      {olc::Key::RIGHT, "RIGHT", "right"},
      {olc::Key::SPACE, "SPACE", "jump"},
      {olc::Key::Z, "Z", "jump"},
      {olc::Key::UP, "UP", "jump"},
      {olc::Key::E, "E", "use"},
      {olc::Key::G, "G", "door"},
      {olc::Key::H, "H", "menu"},
      {olc::Key::ESCAPE, "ESCAPE", "back"},
      {olc::Key::W, "W", ""},
      {olc::Key::DOWN, "DOWN", ""},
      {olc::Key::S, "S", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("key ") + c.keyName);
    GameRig rig;
    rig.Frames(1, 0.0f);
    const std::string control = c.control;
    rig.h.KeyDown(c.key);
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), control.empty() ? "nothing" : control + "(1,1)")
        << "in the frame the key goes down";
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), control.empty() ? "nothing" : control + "(0,1)")
        << "in the next frame, still down";
    rig.h.KeyUp(c.key);
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), "nothing") << "after the key went up";
  }
}

// Each pad button drives the control the pad's table names, as a key does; the others nothing.
TEST(Controls, EachPadButtonDrivesItsControl) {
  struct Case {
    olc::PadButton button;
    const char* control;  // "" : the game ignores the button
  };
  using olc::PadButton;
  const Case cases[] = {
      {PadButton::DPAD_LEFT, "left"},     {PadButton::LSTICK_LEFT, "left"},
      {PadButton::DPAD_RIGHT, "right"},   {PadButton::LSTICK_RIGHT, "right"},
      {PadButton::A, "jump"},             {PadButton::X, "use"},
      {PadButton::Y, "menu"},             {PadButton::B, "back"},
      {PadButton::BACK, "door"},          {PadButton::RIGHTSHOULDER, "pointer"},
      {PadButton::START, ""},             {PadButton::GUIDE, ""},
      {PadButton::DPAD_UP, ""},           {PadButton::LEFTSHOULDER, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("pad ") + std::string(olc::PadButtonName(c.button)));
    GameRig rig;
    rig.game.Input().SetPadSettings(GamePadSettings());
    rig.Frames(1, 0.0f);
    const std::string control = c.control;
    rig.game.Input().PadDown(c.button);
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), control.empty() ? "nothing" : control + "(1,1)")
        << "in the frame the button goes down";
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), control.empty() ? "nothing" : control + "(0,1)")
        << "in the next frame, still down";
    rig.game.Input().PadUp(c.button);
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), "nothing") << "after the button went up";
  }
}

// The right stick moves the pointer the controls give, and says so: the game draws it then.
TEST(Controls, ThePadsPointer) {
  GameRig rig;
  rig.game.Input().SetPadSettings(GamePadSettings());
  rig.h.MouseMove(10, 20);
  rig.Frames(1, 0.0f);
  EXPECT_FALSE(rig.game.controls.bPadPointer);
  rig.game.Input().PadRightStick(1.0f, 0.0f);
  rig.Frames(1, 0.05f);  // 0.05 s at kPadPointerSpeed
  EXPECT_TRUE(rig.game.controls.bPadPointer);
  EXPECT_EQ(rig.game.controls.nPointerX, 10 + int32_t(kPadPointerSpeed * 0.05f));
  EXPECT_EQ(rig.game.controls.nPointerY, 20);
  rig.h.MouseMove(40, 50);
  rig.Frames(1, 0.0f);
  EXPECT_FALSE(rig.game.controls.bPadPointer) << "the mouse moved it last";
  EXPECT_EQ(rig.game.controls.nPointerX, 40);
}

// Two keys of one control: the control is held while either is, pressed when either goes down.
TEST(Controls, KeysOfOneControlCombine) {
  GameRig rig;
  rig.h.KeyDown(olc::Key::Q);
  rig.Frames(1, 0.0f);
  rig.h.KeyDown(olc::Key::LEFT);
  rig.Frames(1, 0.0f);
  EXPECT_EQ(Down(rig.game.controls), "left(1,1)") << "LEFT went down while Q was held";
  rig.h.KeyUp(olc::Key::Q);
  rig.Frames(1, 0.0f);
  EXPECT_EQ(Down(rig.game.controls), "left(0,1)") << "Q up, LEFT still down";
}

// Each on-screen control, by the number and name the page is given, drives the control it names;
// a key and a touch of one control combine as two keys do.
TEST(Controls, EachTouchControlDrivesItsControl) {
  struct Case {
    const char* touch;    // the on-screen control's name
    const char* control;  // what the game sees
  };
  const Case cases[] = {
      {"left", "left"}, {"right", "right"}, {"jump", "jump"}, {"use", "use"},
      {"door", "door"}, {"menu", "menu"},   {"back", "back"},
  };
  const olc::TouchSettings settings = GameTouchSettings();
  size_t drawn = 0;
  for (const olc::TouchControl& c : settings.controls) drawn += c.label.empty() ? 0 : 1;
  ASSERT_EQ(drawn, std::size(cases)) << "a case for each on-screen control a touch screen draws";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("touch ") + c.touch);
    uint32_t number = uint32_t(settings.controls.size());
    for (uint32_t i = 0; i < settings.controls.size(); ++i) {
      if (settings.controls[i].name == c.touch) number = i;
    }
    ASSERT_LT(number, settings.controls.size()) << "the page is given no control " << c.touch;
    EXPECT_FALSE(settings.controls[number].label.empty());
    GameRig rig;
    rig.Frames(1, 0.0f);
    rig.game.Input().TouchDown(number);
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), std::string(c.control) + "(1,1)");
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), std::string(c.control) + "(0,1)");
    rig.game.Input().TouchUp(number);
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), "nothing");
  }
  // D held, the pad's right half touched and let go: D still walks.
  GameRig rig;
  rig.h.KeyDown(olc::Key::D);
  rig.game.Input().TouchDown(1);
  rig.Frames(1, 0.0f);
  rig.game.Input().TouchUp(1);
  rig.Frames(1, 0.0f);
  EXPECT_EQ(Down(rig.game.controls), "right(0,1)") << "the touch let go, D still down";
}

// The page's Pause and Sound buttons are rows of the touch table without a label (no touch screen
// draws them): Pause opens the pause menu and closes it as P does, Sound mutes as M does, and
// neither lets go of the key the player holds.
TEST(Controls, ThePagesButtonsDriveWhatTheirKeysDrive) {
  const olc::TouchSettings settings = GameTouchSettings();
  struct Case {
    const char* name;
    ControlState Controls::*first;
    ControlState Controls::*second;  // nullptr: one control
  };
  const Case cases[] = {{"pause", &Controls::pause, &Controls::resume},
                        {"mute", &Controls::mute, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("the page's button ") + c.name);
    uint32_t number = 0;
    ASSERT_TRUE(TouchControlFromName(c.name, &number));
    ASSERT_LT(number, settings.controls.size());
    EXPECT_TRUE(settings.controls[number].label.empty()) << "drawn by no touch screen";
    GameRig rig;
    rig.Frames(1, 0.0f);
    // Tapped between two frames, as a click is.
    rig.game.Input().TouchDown(number);
    rig.game.Input().TouchUp(number);
    rig.Frames(1, 0.0f);
    EXPECT_TRUE((rig.game.controls.*c.first).bPressed);
    if (c.second != nullptr) {
      EXPECT_TRUE((rig.game.controls.*c.second).bPressed);
    }
  }
  // M held, the Sound button clicked: M is still held.
  uint32_t mute = 0;
  ASSERT_TRUE(TouchControlFromName("mute", &mute));
  GameRig rig;
  rig.h.KeyDown(olc::Key::M);
  rig.Frames(1, 0.0f);
  rig.game.Input().TouchDown(mute);
  rig.game.Input().TouchUp(mute);
  rig.Frames(1, 0.0f);
  EXPECT_TRUE(rig.game.controls.mute.bPressed) << "the click presses mute";
  rig.Frames(1, 0.0f);
  EXPECT_TRUE(rig.game.controls.mute.bHeld) << "M, still down, still holds it";
}

// The areas no on-screen control may cover: the counter and the hint menu's tabs and buttons,
// found by what a click there does.
TEST(Controls, TouchKeepsClearWhereTheMenuIsClicked) {
  const olc::TouchSettings settings = GameTouchSettings();
  const auto Covered = [&settings](int32_t x, int32_t y) {
    for (const auto& a : settings.keptClear) {
      if (x >= a[0] && x < a[0] + a[2] && y >= a[1] && y < a[1] + a[3]) return true;
    }
    return false;
  };
  // Every pixel where a click with the menu open changes its tab or buys: inside an area.
  std::set<int32_t> tabsReached;
  int bought = 0;
  for (int32_t y = 0; y < 240; y += 4) {
    for (int32_t x = 0; x < 256; x += 4) {
      GameRig rig;
      rig.game.nCoins = 1;
      rig.Tap(olc::Key::H);
      rig.Frames(2, 0.0f);
      const int32_t tab = rig.game.nMenuTab;
      const int32_t hints = rig.game.nHintsUnlocked;
      rig.Click(x, y);
      rig.Frames(1, 0.0f);
      if (rig.game.nMenuTab != tab) tabsReached.insert(rig.game.nMenuTab);
      if (rig.game.nHintsUnlocked != hints) ++bought;
      if (rig.game.nMenuTab != tab || rig.game.nHintsUnlocked != hints) {
        EXPECT_TRUE(Covered(x, y)) << "a click at (" << x << ", " << y << ") works the menu";
      }
    }
  }
  EXPECT_EQ(tabsReached, (std::set<int32_t>{1, 2, 3})) << "the clicks reached every other tab";
  EXPECT_GT(bought, 0) << "and bought a hint";
}

TEST(Controls, PointerAndFocus) {
  GameRig rig;
  rig.h.MouseMove(71, 84);
  rig.h.MouseDown(0);
  rig.Frames(1, 0.0f);
  EXPECT_EQ(Down(rig.game.controls), "pointer(1,1)");
  EXPECT_EQ(rig.game.controls.nPointerX, 71);
  EXPECT_EQ(rig.game.controls.nPointerY, 84);
  EXPECT_TRUE(rig.game.controls.bFocused);
  rig.h.MouseUp(0);
  rig.h.MouseDown(1);  // the other buttons do nothing
  rig.Frames(1, 0.0f);
  EXPECT_EQ(Down(rig.game.controls), "nothing");
  rig.h.SetFocus(false);
  rig.Frames(1, 0.0f);
  EXPECT_FALSE(rig.game.controls.bFocused);
  rig.h.SetFocus(true);
  rig.Frames(1, 0.0f);
  EXPECT_TRUE(rig.game.controls.bFocused);
}

// The frame's controls are the union of the devices: one device letting go releases nothing that
// another still holds, whichever of them went down first.
TEST(Controls, NoDeviceReleasesAnothersPress) {
  struct Hold {
    bool bPad;  // a pad button, else a key or the mouse's left button
    olc::PadButton pad;
    olc::Key key;  // NONE: the mouse's left button
  };
  struct Case {
    const char* name;
    Hold held;    // goes down first and stays down
    Hold tapped;  // goes down, then up, while `held` is down
    const char* want;  // the controls once `tapped` is up
  };
  using olc::Key;
  using olc::PadButton;
  const Case cases[] = {
      {"Space held, the pad's A tapped", {false, PadButton::A, Key::SPACE},
       {true, PadButton::A, Key::NONE}, "jump(0,1)"},
      {"the pad's A held, Space tapped", {true, PadButton::A, Key::NONE},
       {false, PadButton::A, Key::SPACE}, "jump(0,1)"},
      {"LEFT held, the d-pad's left tapped", {false, PadButton::A, Key::LEFT},
       {true, PadButton::DPAD_LEFT, Key::NONE}, "left(0,1)"},
      {"the d-pad's left held, the stick's left tapped", {true, PadButton::DPAD_LEFT, Key::NONE},
       {true, PadButton::LSTICK_LEFT, Key::NONE}, "left(0,1)"},
      {"E held, the pad's X tapped", {false, PadButton::A, Key::E},
       {true, PadButton::X, Key::NONE}, "use(0,1)"},
      {"the mouse's button held, the right shoulder tapped", {false, PadButton::A, Key::NONE},
       {true, PadButton::RIGHTSHOULDER, Key::NONE}, "pointer(0,1)"},
      {"the right shoulder held, the mouse's button tapped",
       {true, PadButton::RIGHTSHOULDER, Key::NONE}, {false, PadButton::A, Key::NONE},
       "pointer(0,1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRig rig;
    rig.game.Input().SetPadSettings(GamePadSettings());
    olc::InputQueue& in = rig.game.Input();
    const auto Press = [&in](const Hold& d) {
      if (d.bPad) {
        in.PadDown(d.pad);
      } else if (d.key == Key::NONE) {
        in.MouseDown(0);
      } else {
        in.KeyDown(d.key);
      }
    };
    const auto Lift = [&in](const Hold& d) {
      if (d.bPad) {
        in.PadUp(d.pad);
      } else if (d.key == Key::NONE) {
        in.MouseUp(0);
      } else {
        in.KeyUp(d.key);
      }
    };
    Press(c.held);
    rig.Frames(1, 0.0f);
    Press(c.tapped);
    rig.Frames(1, 0.0f);
    Lift(c.tapped);
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), c.want) << "the tap's release let go of the held press";
    Lift(c.held);
    rig.Frames(1, 0.0f);
    EXPECT_EQ(Down(rig.game.controls), "nothing") << "after both went up";
  }
}

}  // namespace
