// The gamepad in the input queue: the program's table turned into keys and the mouse button,
// several pad buttons on one key, the left stick's lean, the right stick's pointer, the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "olc/pixel_game_engine.h"

namespace {

using olc::Key;
using olc::PadButton;

olc::PadSettings TestSettings(float pointerSpeed = 100.0f) {
  return olc::PadSettings{{
                              {PadButton::DPAD_LEFT, Key::LEFT},
                              {PadButton::LSTICK_LEFT, Key::LEFT},
                              {PadButton::DPAD_RIGHT, Key::RIGHT},
                              {PadButton::LSTICK_RIGHT, Key::RIGHT},
                              {PadButton::A, Key::SPACE},
                              {PadButton::X, Key::E},
                              {PadButton::RIGHTSHOULDER, Key::NONE, 0},
                              {PadButton::START, Key::ENTER, 1},
                          },
                          pointerSpeed};
}

std::string Held(const olc::InputSnapshot& s) {
  std::string held;
  for (size_t k = 0; k < olc::kKeyCount; ++k) {
    if (s.keys[k].down) held += std::string(olc::KeyName(Key(k))) + " ";
  }
  for (size_t b = 0; b < olc::kMouseButtons; ++b) {
    if (s.mouse[b].down) held += "mouse" + std::to_string(b) + " ";
  }
  return held;
}

TEST(Pad, ButtonsAreTheKeysAndMouseButtonsOfTheTable) {
  const struct {
    PadButton button;
    std::string held;  // while it is down
    Key key;           // pressed once, or NONE
    int32_t mouse;     // pressed once, or -1
  } cases[] = {
      {PadButton::A, "SPACE ", Key::SPACE, -1},
      {PadButton::X, "E ", Key::E, -1},
      {PadButton::DPAD_LEFT, "LEFT ", Key::LEFT, -1},
      {PadButton::DPAD_RIGHT, "RIGHT ", Key::RIGHT, -1},
      {PadButton::RIGHTSHOULDER, "mouse0 ", Key::NONE, 0},
      {PadButton::START, "ENTER mouse1 ", Key::ENTER, 1},
      {PadButton::Y, "", Key::NONE, -1},  // not in the table: nothing
      {PadButton::GUIDE, "", Key::NONE, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("pad ") + std::string(olc::PadButtonName(c.button)));
    olc::InputQueue q;
    q.SetPadSettings(TestSettings());
    q.PadDown(c.button);
    const olc::InputSnapshot down = q.Take();
    EXPECT_EQ(Held(down), c.held);
    if (c.key != Key::NONE) {
      EXPECT_EQ(down.keys[size_t(c.key)].presses, 1u);
    }
    if (c.mouse >= 0) {
      EXPECT_EQ(down.mouse[size_t(c.mouse)].presses, 1u);
    }
    q.PadUp(c.button);
    const olc::InputSnapshot up = q.Take();
    EXPECT_EQ(Held(up), "");
    if (c.key != Key::NONE) {
      EXPECT_EQ(up.keys[size_t(c.key)].releases, 1u);
    }
    if (c.mouse >= 0) {
      EXPECT_EQ(up.mouse[size_t(c.mouse)].releases, 1u);
    }
  }
  // Before the program gives its table, the pad stands for nothing.
  olc::InputQueue bare;
  bare.PadDown(PadButton::A);
  EXPECT_EQ(Held(bare.Take()), "");
}

TEST(Pad, OneKeyGoesUpWithTheLastPadButtonHoldingIt) {
  olc::InputQueue q;
  q.SetPadSettings(TestSettings());
  q.PadDown(PadButton::DPAD_LEFT);
  q.PadLeftStick(-1.0f, 0.0f);
  olc::InputSnapshot s = q.Take();
  EXPECT_EQ(Held(s), "LEFT ");
  EXPECT_EQ(s.keys[size_t(Key::LEFT)].presses, 1u);
  q.PadUp(PadButton::DPAD_LEFT);
  s = q.Take();
  EXPECT_EQ(Held(s), "LEFT ") << "the stick still holds it";
  EXPECT_EQ(s.keys[size_t(Key::LEFT)].releases, 0u);
  q.PadLeftStick(0.0f, 0.0f);
  s = q.Take();
  EXPECT_EQ(Held(s), "");
  EXPECT_EQ(s.keys[size_t(Key::LEFT)].releases, 1u);
}

TEST(Pad, TheLeftStickHoldsADirectionPastALeanWithoutFluttering) {
  const struct {
    std::vector<float> xs;  // the stick's x, one after another
    std::string held;       // after the last
  } cases[] = {
      {{0.0f}, ""},
      {{0.49f}, ""},
      {{0.51f}, "RIGHT "},
      {{1.0f}, "RIGHT "},
      {{1.0f, 0.4f}, "RIGHT "},  // easing off a little keeps walking
      {{1.0f, 0.3f}, ""},
      {{0.4f, 0.45f}, ""},  // never leaned far enough
      {{-0.6f}, "LEFT "},
      {{-0.6f, 0.6f}, "RIGHT "},
      {{-1.0f, -0.36f}, "LEFT "},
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
    for (int i = 0; i < c.frames; ++i) {
      q.AdvancePad(c.dt, 256, 240);
      int32_t ex = 0;
      int32_t ey = 0;
      // The window's echo of the move, as the system pointer follows it.
      if (q.TakePadPointerMove(&ex, &ey)) q.MouseMove(ex, ey);
    }
    const olc::InputSnapshot s = q.Take();
    EXPECT_EQ(s.mouseX, c.wantX);
    EXPECT_EQ(s.mouseY, c.wantY);
  }
}

TEST(Pad, LosingTheFocusLetsGoOfThePadLikeAKey) {
  olc::InputQueue q;
  q.SetPadSettings(TestSettings());
  q.PadDown(PadButton::A);
  q.PadDown(PadButton::RIGHTSHOULDER);
  q.PadRightStick(1.0f, 0.0f);
  EXPECT_EQ(Held(q.Take()), "SPACE mouse0 ");
  q.SetFocus(false);
  olc::InputSnapshot s = q.Take();
  EXPECT_EQ(Held(s), "");
  EXPECT_EQ(s.keys[size_t(Key::SPACE)].releases, 1u);
  EXPECT_EQ(s.mouse[0].releases, 1u);
  q.PadDown(PadButton::X);  // pressed in another window's time
  q.AdvancePad(0.1f, 256, 240);
  s = q.Take();
  EXPECT_EQ(Held(s), "");
  EXPECT_EQ(s.mouseX, 0) << "the stick moved the pointer while the focus was away";
  q.SetFocus(true);
  q.PadUp(PadButton::A);  // its late release changes nothing
  s = q.Take();
  EXPECT_EQ(s.keys[size_t(Key::SPACE)].releases, 0u);
  q.PadDown(PadButton::A);
  EXPECT_EQ(Held(q.Take()), "SPACE ") << "a new press counts again";
}

TEST(Pad, APadLetGoOfReleasesWhatItHeld) {
  olc::InputQueue q;
  q.SetPadSettings(TestSettings());
  q.PadDown(PadButton::DPAD_RIGHT);
  q.PadDown(PadButton::START);
  q.PadLeftStick(-1.0f, 0.0f);
  EXPECT_EQ(Held(q.Take()), "LEFT RIGHT ENTER mouse1 ");
  q.PadReleaseAll();
  EXPECT_EQ(Held(q.Take()), "");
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
