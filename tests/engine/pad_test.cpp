// The gamepad in the input queue: its buttons latched apart from the keys, the left stick's
// lean, the right stick's pointer, the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "olc/pixel_game_engine.h"

namespace {

using olc::Key;
using olc::PadButton;

olc::PadSettings TestSettings(float pointerSpeed = 100.0f) {
  return olc::PadSettings{pointerSpeed};
}

// The pad buttons held, and the keys and mouse buttons, which the pad never touches.
std::string Held(const olc::InputSnapshot& s) {
  std::string held;
  for (size_t k = 0; k < olc::kKeyCount; ++k) {
    if (s.keys[k].down) held += std::string(olc::KeyName(Key(k))) + " ";
  }
  for (size_t b = 0; b < olc::kMouseButtons; ++b) {
    if (s.mouse[b].down) held += "mouse" + std::to_string(b) + " ";
  }
  for (size_t b = 0; b < olc::kPadButtonCount; ++b) {
    if (s.pad[b].down) held += "pad:" + std::string(olc::PadButtonName(PadButton(b))) + " ";
  }
  return held;
}

// The pad's buttons are latched as themselves, apart from the keys and the mouse: what they
// stand for is the game's table, not the engine's.
TEST(Pad, ButtonsAreLatchedAsThemselves) {
  const PadButton buttons[] = {PadButton::A, PadButton::X, PadButton::DPAD_LEFT,
                               PadButton::RIGHTSHOULDER, PadButton::START, PadButton::GUIDE};
  for (const PadButton b : buttons) {
    const std::string name(olc::PadButtonName(b));
    SCOPED_TRACE("pad " + name);
    olc::InputQueue q;
    q.SetPadSettings(TestSettings());
    q.PadDown(b);
    q.PadDown(b);  // a second down of a held button is no second press
    const olc::InputSnapshot down = q.Take();
    EXPECT_EQ(Held(down), "pad:" + name + " ");
    EXPECT_EQ(down.pad[size_t(b)].presses, 1u);
    q.PadUp(b);
    const olc::InputSnapshot up = q.Take();
    EXPECT_EQ(Held(up), "");
    EXPECT_EQ(up.pad[size_t(b)].releases, 1u);
    // A tap between two frames still shows as a press and a release.
    q.PadDown(b);
    q.PadUp(b);
    const olc::InputSnapshot tap = q.Take();
    EXPECT_EQ(tap.pad[size_t(b)].presses, 1u);
    EXPECT_EQ(tap.pad[size_t(b)].releases, 1u);
    EXPECT_EQ(Held(tap), "");
  }
  // The settings only give the pointer's speed: the buttons count without them.
  olc::InputQueue bare;
  bare.PadDown(PadButton::A);
  EXPECT_EQ(Held(bare.Take()), "pad:A ");
}

// A key and a pad button never share a state: the pad letting go leaves the key down.
TEST(Pad, APadButtonAndAKeyAreApart) {
  olc::InputQueue q;
  q.KeyDown(Key::SPACE);
  q.PadDown(PadButton::A);
  EXPECT_EQ(Held(q.Take()), "SPACE pad:A ");
  q.PadUp(PadButton::A);
  olc::InputSnapshot s = q.Take();
  EXPECT_EQ(Held(s), "SPACE ");
  EXPECT_EQ(s.keys[size_t(Key::SPACE)].releases, 0u);
}

TEST(Pad, TheLeftStickHoldsADirectionPastALeanWithoutFluttering) {
  const struct {
    std::vector<float> xs;  // the stick's x, one after another
    std::string held;       // after the last
  } cases[] = {
      {{0.0f}, ""},
      {{0.49f}, ""},
      {{0.51f}, "pad:LSTICK_RIGHT "},
      {{1.0f}, "pad:LSTICK_RIGHT "},
      {{1.0f, 0.4f}, "pad:LSTICK_RIGHT "},  // easing off a little keeps walking
      {{1.0f, 0.3f}, ""},
      {{0.4f, 0.45f}, ""},  // never leaned far enough
      {{-0.6f}, "pad:LSTICK_LEFT "},
      {{-0.6f, 0.6f}, "pad:LSTICK_RIGHT "},
      {{-1.0f, -0.36f}, "pad:LSTICK_LEFT "},
      {{-1.0f, -0.34f}, ""},
  };
  for (const auto& c : cases) {
    std::string seq;
    for (float x : c.xs) seq += std::to_string(x) + " ";
    SCOPED_TRACE("left stick x " + seq);
    olc::InputQueue q;
    q.SetPadSettings(TestSettings());
    for (float x : c.xs) q.PadLeftStick(x, 0.0f);
    EXPECT_EQ(Held(q.Take()), c.held);
  }
}

TEST(Pad, TheRightStickMovesThePointerAtItsSpeed) {
  const struct {
    float x, y;    // the stick
    float dt;      // s, one frame each
    int frames;
    int32_t wantX, wantY;  // from (100, 100), on a 256 x 240 screen at 100 pixels/s
  } cases[] = {
      {1.0f, 0.0f, 0.01f, 10, 110, 100},
      {-1.0f, 1.0f, 0.01f, 20, 80, 120},
      {0.15f, -0.15f, 0.1f, 10, 100, 100},  // inside the dead zone: at rest
      {0.6f, 0.0f, 0.01f, 100, 150, 100},   // half the lean past the dead zone: half the speed
      {1.0f, 0.0f, 0.01f, 1000, 255, 100},  // kept on the screen
      {0.0f, -1.0f, 0.01f, 1000, 100, 0},
      {1.0f, 0.0f, 5.0f, 1, 110, 100},      // a stalled frame moves as a tenth of a second
      {0.2f + 0.8f * 0.031f, 0.0f, 1.0f / 60.0f, 60, 103, 100},  // 0.05 pixels a frame adds up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stick (" + std::to_string(c.x) + ", " + std::to_string(c.y) + "), " +
                 std::to_string(c.frames) + " frames of " + std::to_string(c.dt) + " s");
    olc::InputQueue q;
    q.SetPadSettings(TestSettings(100.0f));
    q.MouseMove(100, 100);
    q.PadRightStick(c.x, c.y);
    for (int i = 0; i < c.frames; ++i) q.AdvancePad(c.dt, 256, 240);
    const olc::InputSnapshot s = q.Take();
    EXPECT_EQ(s.mouseX, c.wantX);
    EXPECT_EQ(s.mouseY, c.wantY);
    EXPECT_EQ(s.padPointer, c.wantX != 100 || c.wantY != 100) << "the pad moved the pointer";
  }
}

// The pointer is the pad's from its first move to the mouse's next: only then is it drawn by
// the game, and the stick goes on from where the mouse left it.
TEST(Pad, ThePointerIsThePadsUntilTheMouseMoves) {
  olc::InputQueue q;
  q.SetPadSettings(TestSettings(100.0f));
  q.MouseMove(50, 60);
  EXPECT_FALSE(q.Take().padPointer);
  q.PadRightStick(1.0f, 0.0f);
  q.AdvancePad(0.1f, 256, 240);
  olc::InputSnapshot s = q.Take();
  EXPECT_TRUE(s.padPointer);
  EXPECT_TRUE(q.PadPointer());
  EXPECT_EQ(s.mouseX, 60);
  q.MouseMove(20, 30);
  s = q.Take();
  EXPECT_FALSE(s.padPointer) << "the mouse moved it last";
  EXPECT_FALSE(q.PadPointer());
  q.AdvancePad(0.1f, 256, 240);
  s = q.Take();
  EXPECT_TRUE(s.padPointer);
  EXPECT_EQ(s.mouseX, 30) << "the stick goes on from the mouse's place";
  EXPECT_EQ(s.mouseY, 30);
  q.PadRightStick(0.0f, 0.0f);
  q.AdvancePad(0.1f, 256, 240);
  EXPECT_TRUE(q.Take().padPointer) << "a stick at rest leaves the pointer the pad's";
}

TEST(Pad, LosingTheFocusLetsGoOfThePadLikeAKey) {
  olc::InputQueue q;
  q.SetPadSettings(TestSettings());
  q.PadDown(PadButton::A);
  q.PadDown(PadButton::RIGHTSHOULDER);
  q.PadRightStick(1.0f, 0.0f);
  EXPECT_EQ(Held(q.Take()), "pad:A pad:RIGHTSHOULDER ");
  q.SetFocus(false);
  olc::InputSnapshot s = q.Take();
  EXPECT_EQ(Held(s), "");
  EXPECT_EQ(s.pad[size_t(PadButton::A)].releases, 1u);
  EXPECT_EQ(s.pad[size_t(PadButton::RIGHTSHOULDER)].releases, 1u);
  q.PadDown(PadButton::X);  // pressed in another window's time
  q.AdvancePad(0.1f, 256, 240);
  s = q.Take();
  EXPECT_EQ(Held(s), "");
  EXPECT_EQ(s.mouseX, 0) << "the stick moved the pointer while the focus was away";
  q.SetFocus(true);
  q.PadUp(PadButton::A);  // its late release changes nothing
  s = q.Take();
  EXPECT_EQ(s.pad[size_t(PadButton::A)].releases, 0u);
  q.PadDown(PadButton::A);
  EXPECT_EQ(Held(q.Take()), "pad:A ") << "a new press counts again";
}

TEST(Pad, APadLetGoOfReleasesWhatItHeld) {
  olc::InputQueue q;
  q.SetPadSettings(TestSettings());
  q.PadDown(PadButton::DPAD_RIGHT);
  q.PadDown(PadButton::START);
  q.PadLeftStick(-1.0f, 0.0f);
  EXPECT_EQ(Held(q.Take()), "pad:START pad:DPAD_RIGHT pad:LSTICK_LEFT ");
  q.PadReleaseAll();
  const olc::InputSnapshot s = q.Take();
  EXPECT_EQ(Held(s), "");
  EXPECT_EQ(s.pad[size_t(PadButton::START)].releases, 1u);
}

TEST(Pad, NamesRoundTrip) {
  for (size_t i = 0; i < olc::kPadButtonCount; ++i) {
    const PadButton b = PadButton(i);
    SCOPED_TRACE(std::string(olc::PadButtonName(b)));
    PadButton back = PadButton::ENUM_END;
    ASSERT_TRUE(olc::PadButtonFromName(olc::PadButtonName(b), &back));
    EXPECT_EQ(back, b);
  }
  EXPECT_FALSE(olc::PadButtonFromName("Z", nullptr));
  EXPECT_FALSE(olc::PadButtonFromName("a", nullptr));
}

}  // namespace
