// The browser back end's keys, buttons, pointer and canvas size in engine terms.
#include <gtest/gtest.h>

#include <string>

#include "web_input.h"

namespace {

using olc::Key;

struct KeyCase {
  const char* key;   // KeyboardEvent.key
  const char* code;  // KeyboardEvent.code
  Key want;
};

TEST(WebKeys, LettersFollowTheLayoutOtherKeysTheirPlace) {
  const KeyCase cases[] = {
      // QWERTY letters, with and without Shift.
      {"d", "KeyD", Key::D},
      {"D", "KeyD", Key::D},
      {"e", "KeyE", Key::E},
      // AZERTY: the key labelled Z sits where QWERTY has W, Q where it has A, A where Q.
      {"z", "KeyW", Key::Z},
      {"q", "KeyA", Key::Q},
      {"a", "KeyQ", Key::A},
      // AZERTY's comma on the place of QWERTY's M is no letter; its M is where ';' is.
      {",", "KeyM", Key::NONE},
      {"m", "Semicolon", Key::M},
      // A layout without Latin letters, and a dead key: known by the place.
      {"\xd0\xb2", "KeyD", Key::D},
      {"Dead", "KeyE", Key::E},
      // Digits by the character, and on AZERTY's digit row by the place.
      {"7", "Digit7", Key::K7},
      {"&", "Digit1", Key::K1},
      {"0", "Numpad0", Key::K0},
      // Named keys by their code, whatever the layout says.
      {"ArrowLeft", "ArrowLeft", Key::LEFT},
      {"ArrowRight", "ArrowRight", Key::RIGHT},
      {"ArrowUp", "ArrowUp", Key::UP},
      {" ", "Space", Key::SPACE},
      {"Escape", "Escape", Key::ESCAPE},
      {"Enter", "Enter", Key::ENTER},
      {"Enter", "NumpadEnter", Key::ENTER},
      {"Shift", "ShiftRight", Key::SHIFT},
      {"Control", "ControlLeft", Key::CTRL},
      {"Backspace", "Backspace", Key::BACK},
      {"F5", "F5", Key::F5},
      {"F12", "F12", Key::F12},
      // Keys the engine does not have.
      {"F13", "F13", Key::NONE},
      {"Alt", "AltLeft", Key::NONE},
      {"", "", Key::NONE},
      {"Unidentified", "IntlBackslash", Key::NONE},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string("key '") + c.key + "', code '" + c.code + "'");
    const Key got = olc::KeyFromDom(c.key, c.code);
    EXPECT_EQ(got, c.want) << "expected " << olc::KeyName(c.want) << ", got "
                           << olc::KeyName(got);
  }
}

TEST(WebKeys, TheGamesKeysDoNotActOnThePageOthersKeepTheirMeaning) {
  struct Case {
    Key key;
    bool ctrl, alt, meta;
    bool keeps;
  };
  const Case cases[] = {
      {Key::SPACE, false, false, false, false},  // would scroll the page
      {Key::DOWN, false, false, false, false},
      {Key::D, false, false, false, false},
      {Key::ESCAPE, false, false, false, false},
      {Key::F5, false, false, false, true},  // reload
      {Key::F11, false, false, false, true},  // full screen
      {Key::R, true, false, false, true},    // Ctrl+R
      {Key::D, false, true, false, true},    // Alt+D
      {Key::Q, false, false, true, true},    // Cmd+Q
      {Key::NONE, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(olc::KeyName(c.key)) + (c.ctrl ? " ctrl" : "") +
                 (c.alt ? " alt" : "") + (c.meta ? " meta" : ""));
    EXPECT_EQ(olc::KeepsBrowserMeaning(c.key, c.ctrl, c.alt, c.meta), c.keeps);
  }
}

TEST(WebKeys, AnEngineKeyOfTwoPhysicalKeysGoesUpWithTheLastOfThem) {
  olc::HeldCodes held;
  EXPECT_TRUE(held.Down("ShiftLeft", Key::SHIFT));
  EXPECT_FALSE(held.Down("ShiftRight", Key::SHIFT)) << "already down through the left Shift";
  EXPECT_FALSE(held.Up("ShiftLeft", Key::SHIFT)) << "the right Shift still holds it";
  EXPECT_TRUE(held.Up("ShiftRight", Key::SHIFT));
  EXPECT_TRUE(held.Down("ShiftLeft", Key::SHIFT)) << "up again, so down again";
  held.Clear();  // the page lost the focus with Shift held
  EXPECT_TRUE(held.Down("ShiftRight", Key::SHIFT));
}

TEST(WebMouse, ButtonsAndCanvasPositionsInEngineTerms) {
  struct ButtonCase {
    int32_t dom;
    int32_t want;
  };
  const ButtonCase buttons[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 4}, {5, -1}, {-1, -1}};
  for (const ButtonCase& c : buttons) {
    SCOPED_TRACE("DOM button " + std::to_string(c.dom));
    EXPECT_EQ(olc::EngineButtonFromDom(c.dom), c.want);
  }

  struct PositionCase {
    double pos, size;
    int32_t screen, want;
  };
  const PositionCase positions[] = {
      {0.0, 1024.0, 256, 0},       {3.99, 1024.0, 256, 0},   {4.0, 1024.0, 256, 1},
      {1023.9, 1024.0, 256, 255},  {1024.0, 1024.0, 256, 255},  // the far edge
      {-30.0, 1024.0, 256, 0},     {5000.0, 1024.0, 256, 255},  // the page around it
      {256.0, 512.0, 256, 128},    // shown at half size
      {239.5, 480.0, 240, 119},    {240.0, 480.0, 240, 120},
      {300.5, 682.666, 256, 112},  // a fractional CSS size
      {10.0, 0.0, 256, 0},         // a canvas not laid out yet
  };
  for (const PositionCase& c : positions) {
    SCOPED_TRACE("at " + std::to_string(c.pos) + " of " + std::to_string(c.size) + " for " +
                 std::to_string(c.screen) + " screen pixels");
    EXPECT_EQ(olc::CanvasToScreen(c.pos, c.size, c.screen), c.want);
  }
}

TEST(WebCanvasSize, OwnSizeWhenItFitsElseTheLargestOfTheSameAspectInWholeDevicePixels) {
  struct Case {
    double viewW, viewH, dpr;
    double wantW, wantH;
  };
  const Case cases[] = {
      {1920.0, 1080.0, 1.0, 1024.0, 960.0},  // fits
      {1024.0, 960.0, 2.0, 1024.0, 960.0},   // exactly, on a dense screen
      {1280.0, 720.0, 1.0, 768.0, 720.0},    // height-bound: 720 / 960 = 0.75
      {512.0, 960.0, 1.0, 512.0, 480.0},     // width-bound
      {1280.0, 700.0, 1.0, 746.0, 700.0},    // 1024 * 700 / 960 = 746.67, rounded down
      {1280.0, 700.0, 2.0, 746.5, 700.0},    // 1493.33 device pixels, rounded down to 1493
      {0.0, 700.0, 1.0, 0.0, 0.0},           // nothing to fit into
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("viewport " + std::to_string(c.viewW) + " x " + std::to_string(c.viewH) +
                 " at " + std::to_string(c.dpr) + " device pixels per CSS pixel");
    const olc::CssSize got = olc::FitCanvas(1024, 960, c.viewW, c.viewH, c.dpr);
    EXPECT_DOUBLE_EQ(got.w, c.wantW);
    EXPECT_DOUBLE_EQ(got.h, c.wantH);
    EXPECT_LE(got.w, c.viewW);
    EXPECT_LE(got.h, c.viewH);
  }
}

}  // namespace
