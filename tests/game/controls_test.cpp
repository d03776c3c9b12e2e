#include <gtest/gtest.h>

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

}  // namespace
