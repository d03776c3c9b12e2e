// The window back end's pure parts: where the picture sits in a resized window, which screen pixel
// the pointer is over, which engine key an SDL key event is, how large the window opens, which
// OpenGL is the processor's own, and the screen's colours through a texture in another format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "letterbox.h"
#include "screen_texture.h"
#include "sdl_gamepad.h"
#include "sdl_keys.h"
#include "window_limits.h"

namespace olc {
namespace {

constexpr int32_t kPictureW = 1024;  // window pixels
constexpr int32_t kPictureH = 960;

TEST(Letterbox, KeepsTheAspectRatioAndCentres) {
  struct Case {
    int32_t windowW, windowH;
    Rect expected;
  };
  const Case cases[] = {
      {1024, 960, {0, 0, 1024, 960}},      // the picture's own size
      {1280, 960, {128, 0, 1024, 960}},    // wider: bars left and right
      {1024, 1200, {0, 120, 1024, 960}},   // taller: bars above and below
      {2048, 1920, {0, 0, 2048, 1920}},    // twice the size
      {512, 480, {0, 0, 512, 480}},        // half
      {1920, 1080, {384, 0, 1152, 1080}},  // maximised on a 16:9 screen
      {1025, 961, {0, 0, 1025, 960}},      // odd sizes round down, never overflow the window
      {100, 1, {49, 0, 1, 1}},
      {0, 960, {0, 0, 0, 0}},  // minimised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.windowW << " x " << c.windowH);
    const Rect got = Letterbox(c.windowW, c.windowH, kPictureW, kPictureH);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.w, c.expected.w);
    EXPECT_EQ(got.h, c.expected.h);
    EXPECT_LE(got.x + got.w, c.windowW);
    EXPECT_LE(got.y + got.h, c.windowH);
  }
}

TEST(ViewFor, ShowsTheLargestWholeMultipleThatFitsCentred) {
  constexpr int32_t kScreenW = 256;  // screen pixels
  constexpr int32_t kScreenH = 240;
  constexpr int32_t kMax = 8;        // whole multiples
  struct Case {
    int32_t windowW, windowH;
    PixelShape shape;
    int32_t pixelW, pixelH;  // 0: smaller than one multiple, shrunk keeping the aspect
    Rect expected;
  };
  const Case cases[] = {
      {1024, 960, {1, 1}, 4, 4, {0, 0, 1024, 960}},      // the window's first size
      {1200, 600, {1, 1}, 2, 2, {344, 60, 512, 480}},    // 2.5 x would be uneven: 2 x
      {1280, 960, {1, 1}, 4, 4, {128, 0, 1024, 960}},    // bars left and right
      {1023, 960, {1, 1}, 3, 3, {127, 120, 768, 720}},   // one pixel short of 4 x
      {1920, 1080, {1, 1}, 4, 4, {448, 60, 1024, 960}},  // full screen at 1080p
      {3840, 2160, {1, 1}, 8, 8, {896, 120, 2048, 1920}},  // 9 x fits: at most 8 x
      {2048, 1920, {1, 1}, 8, 8, {0, 0, 2048, 1920}},
      {256, 240, {1, 1}, 1, 1, {0, 0, 256, 240}},
      {511, 479, {1, 1}, 1, 1, {127, 119, 256, 240}},
      {255, 240, {1, 1}, 0, 0, {0, 0, 255, 239}},  // smaller than the screen: shrunk
      {100, 300, {1, 1}, 0, 0, {0, 103, 100, 93}},
      {1024, 960, {1, 2}, 2, 4, {256, 0, 512, 960}},  // tall pixels: 2 x 4 blocks
      {0, 960, {1, 1}, 0, 0, {0, 0, 0, 0}},           // minimised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.windowW << " x " << c.windowH << ", pixel "
                                    << c.shape.w << " x " << c.shape.h);
    const WindowView got = ViewFor(c.windowW, c.windowH, kScreenW, kScreenH, c.shape, kMax);
    EXPECT_EQ(got.pixelW, c.pixelW);
    EXPECT_EQ(got.pixelH, c.pixelH);
    EXPECT_EQ(got.box.x, c.expected.x);
    EXPECT_EQ(got.box.y, c.expected.y);
    EXPECT_EQ(got.box.w, c.expected.w);
    EXPECT_EQ(got.box.h, c.expected.h);
    EXPECT_LE(got.box.x + got.box.w, c.windowW);
    EXPECT_LE(got.box.y + got.box.h, c.windowH);
  }
}

TEST(OpeningFor, TheAskedSizeWhereItFitsElseTheLargestWholeMultipleCentred) {
  constexpr int32_t kUnitW = 256;  // window pixels of one multiple
  constexpr int32_t kUnitH = 240;
  const FrameBorders kNone{};
  const FrameBorders kTitleBar{22, 1, 1, 1};  // top, left, bottom, right
  struct Case {
    const char* desktop;
    Rect usable;
    FrameBorders borders;
    Opening expected;
  };
  const Case cases[] = {
      // Room for 4 x, frame and all: as it always opened, where the system puts it.
      {"1920 x 1080 with a panel", {0, 0, 1920, 1040}, kTitleBar, {{0, 0, 1024, 960}, false}},
      {"1280 x 1024", {0, 0, 1280, 1024}, kTitleBar, {{0, 0, 1024, 960}, false}},
      {"exactly 4 x, no frame", {0, 0, 1024, 960}, kNone, {{0, 0, 1024, 960}, false}},
      {"area not known", {0, 0, 0, 0}, kTitleBar, {{0, 0, 1024, 960}, false}},
      // The commonest laptop screen: 3 x, the frame centred.
      {"1366 x 768", {0, 0, 1366, 768}, kTitleBar, {{299, 34, 768, 720}, true}},
      {"1366 x 768, before the frame is known", {0, 0, 1366, 768}, kNone,
       {{299, 24, 768, 720}, true}},
      {"1920 x 1080 at 150 %", {0, 0, 1280, 720}, kTitleBar, {{384, 130, 512, 480}, true}},
      // 4 x fits the area, not with the title bar above it.
      {"1280 x 970", {0, 0, 1280, 970}, kTitleBar, {{256, 135, 768, 720}, true}},
      {"a panel on the left", {64, 0, 1302, 768}, kTitleBar, {{331, 34, 768, 720}, true}},
      {"a panel on the left and on top: 3 x no longer fits", {64, 32, 1302, 736}, kTitleBar,
       {{459, 170, 512, 480}, true}},
      {"one pixel short of 4 x wide", {0, 0, 1023, 1200}, kNone, {{127, 240, 768, 720}, true}},
      // Not even 1 x fits: 1 x at the area's top left corner.
      {"tiny", {10, 20, 200, 200}, kTitleBar, {{11, 42, 256, 240}, true}},
  };
  for (const Case& c : cases) {
    const Opening got = OpeningFor(1024, 960, kUnitW, kUnitH, c.usable, c.borders);
    SCOPED_TRACE(testing::Message()
                 << c.desktop << ": usable " << c.usable.w << " x " << c.usable.h << " at "
                 << c.usable.x << "," << c.usable.y << "; expected " << c.expected.box.w << " x "
                 << c.expected.box.h << " at " << c.expected.box.x << "," << c.expected.box.y
                 << (c.expected.moved ? " moved" : " left") << ", got " << got.box.w << " x "
                 << got.box.h << " at " << got.box.x << "," << got.box.y
                 << (got.moved ? " moved" : " left"));
    EXPECT_EQ(got.moved, c.expected.moved);
    EXPECT_EQ(got.box.w, c.expected.box.w);
    EXPECT_EQ(got.box.h, c.expected.box.h);
    if (c.expected.moved) {
      EXPECT_EQ(got.box.x, c.expected.box.x);
      EXPECT_EQ(got.box.y, c.expected.box.y);
    }
  }
}

TEST(OpeningFor, NeverLargerThanAskedAndOtherPixelShapesKeepTheirUnit) {
  // 2 x 1 pixels: one multiple is 512 x 240 window pixels; asked for 3 multiples.
  const Opening wide = OpeningFor(1536, 720, 512, 240, Rect{0, 0, 1200, 2000}, FrameBorders{});
  EXPECT_TRUE(wide.moved);
  EXPECT_EQ(wide.box.w, 1024);
  EXPECT_EQ(wide.box.h, 480);
  // Asked for 1 x on a screen far too small: still 1 x, never 0.
  const Opening small = OpeningFor(256, 240, 256, 240, Rect{0, 0, 100, 100}, FrameBorders{});
  EXPECT_EQ(small.box.w, 256);
  EXPECT_EQ(small.box.h, 240);
  // Asked for 2 x where 4 x would fit: 2 x, left where the system puts it.
  const Opening asked = OpeningFor(512, 480, 256, 240, Rect{0, 0, 1920, 1080}, FrameBorders{});
  EXPECT_FALSE(asked.moved);
  EXPECT_EQ(asked.box.w, 512);
}

TEST(ViewFor, PointerMapsToTheScreenPixelDrawnUnderIt) {
  // At every whole multiple, each window pixel of the box shows screen pixel (x - box.x) / k.
  constexpr int32_t kScreenW = 256;  // screen pixels
  constexpr int32_t kScreenH = 240;
  for (int32_t k = 1; k <= 8; ++k) {
    const int32_t windowW = kScreenW * k + 37;
    const int32_t windowH = kScreenH * k + 11;
    SCOPED_TRACE(testing::Message() << k << " x in " << windowW << " x " << windowH);
    const WindowView view = ViewFor(windowW, windowH, kScreenW, kScreenH, PixelShape{1, 1}, 8);
    ASSERT_EQ(view.pixelW, k);
    for (int32_t x = 0; x < windowW; ++x) {
      const int32_t inBox = std::clamp(x - view.box.x, 0, view.box.w - 1);
      ASSERT_EQ(WindowToScreen(x, view.box.x, view.box.w, kScreenW), inBox / k) << "x " << x;
    }
    for (int32_t y = 0; y < windowH; ++y) {
      const int32_t inBox = std::clamp(y - view.box.y, 0, view.box.h - 1);
      ASSERT_EQ(WindowToScreen(y, view.box.y, view.box.h, kScreenH), inBox / k) << "y " << y;
    }
  }
}

TEST(WindowToScreen, MapsThroughTheBoxToScreenPixels) {
  constexpr int32_t kScreenW = 256;  // screen pixels
  struct Case {
    int32_t windowX, boxX, boxW;
    int32_t expected;
  };
  const Case cases[] = {
      {0, 0, 1024, 0},        {3, 0, 1024, 0},        {4, 0, 1024, 1},  // 4 x 4 blocks at scale 1
      {1023, 0, 1024, 255},                                             // the last column
      {128, 128, 1024, 0},    {131, 128, 1024, 0},    {132, 128, 1024, 1},   // after a left bar
      {127, 128, 1024, 0},                                                   // over the left bar
      {1152, 128, 1024, 255}, {1279, 128, 1024, 255},                        // over the right bar
      {1, 0, 512, 0},         {2, 0, 512, 1},         {511, 0, 512, 255},    // half size
      {7, 0, 2048, 0},        {8, 0, 2048, 1},        {2047, 0, 2048, 255},  // double size
      {-5, 0, 1024, 0},  // outside the window while a button is held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "window x " << c.windowX << ", box at " << c.boxX << " width " << c.boxW);
    EXPECT_EQ(WindowToScreen(c.windowX, c.boxX, c.boxW, kScreenW), c.expected);
  }
}

TEST(KeyFromSdl, FollowsTheLayoutNotThePosition) {
  struct Case {
    SDL_Keycode code;
    SDL_Scancode scancode;
    Key expected;
    const char* what;
  };
  const Case cases[] = {
      // AZERTY: the key labelled Z sits where QWERTY has W, the one labelled Q where A is.
      {SDLK_z, SDL_SCANCODE_W, Key::Z, "AZERTY Z"},
      {SDLK_q, SDL_SCANCODE_A, Key::Q, "AZERTY Q"},
      {SDLK_a, SDL_SCANCODE_Q, Key::A, "AZERTY A"},
      {SDLK_e, SDL_SCANCODE_E, Key::E, "E"},
      // AZERTY's digit row gives punctuation without Shift; the digit is still the digit key.
      {SDLK_AMPERSAND, SDL_SCANCODE_1, Key::K1, "AZERTY 1 (&)"},
      {SDLK_RIGHTPAREN, SDL_SCANCODE_0, Key::K0, "AZERTY 0 ())"},
      {SDLK_7, SDL_SCANCODE_7, Key::K7, "7"},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, Key::ENTER, "Enter"},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::ENTER, "keypad Enter"},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Key::ESCAPE, "Esc"},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, Key::SPACE, "Space"},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, Key::LEFT, "Left"},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, Key::DOWN, "Down"},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, Key::SHIFT, "right Shift"},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, Key::CTRL, "left Ctrl"},
      {SDLK_F2, SDL_SCANCODE_F2, Key::F2, "F2"},
      {SDLK_F12, SDL_SCANCODE_F12, Key::F12, "F12"},
      {SDLK_TAB, SDL_SCANCODE_TAB, Key::TAB, "Tab"},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Key::BACK, "Backspace"},
      // Keys the engine does not know, wherever they sit.
      {SDLK_COMMA, SDL_SCANCODE_M, Key::NONE, "AZERTY comma"},
      {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, Key::NONE, "Caps Lock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeyName(KeyFromSdl(c.code, c.scancode)), KeyName(c.expected));
  }
}

TEST(HeldKeys, TwoSdlKeysOnOneEngineKeyReleaseOnlyWithTheLast) {
  HeldKeys held;
  EXPECT_TRUE(held.Down(SDLK_LSHIFT, Key::SHIFT)) << "first Shift goes down";
  EXPECT_FALSE(held.Down(SDLK_RSHIFT, Key::SHIFT)) << "second Shift: SHIFT already down";
  EXPECT_FALSE(held.Up(SDLK_LSHIFT, Key::SHIFT)) << "right Shift still holds SHIFT";
  EXPECT_TRUE(held.Up(SDLK_RSHIFT, Key::SHIFT)) << "both Shifts up";
  EXPECT_TRUE(held.Down(SDLK_LSHIFT, Key::SHIFT)) << "SHIFT can go down again";
}

TEST(HeldKeys, ClearForgetsEveryHeldKey) {
  HeldKeys held;
  held.Down(SDLK_RETURN, Key::ENTER);
  held.Down(SDLK_KP_ENTER, Key::ENTER);
  held.Down(SDLK_a, Key::A);
  held.Clear();  // focus lost: the engine has released them all
  EXPECT_TRUE(held.Down(SDLK_RETURN, Key::ENTER));
  EXPECT_TRUE(held.Down(SDLK_a, Key::A));
  EXPECT_TRUE(held.Up(SDLK_RETURN, Key::ENTER)) << "keypad Enter was forgotten";
}

TEST(HeldKeys, AnUpWithoutADownStillReleases) {
  // A key held down before the window had the focus sends only its release.
  HeldKeys held;
  EXPECT_TRUE(held.Up(SDLK_e, Key::E));
}

TEST(IsSoftwareOpenGl, TheProcessorsOwnRasterisersAndNoGraphicsCard) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"Apple Software Renderer", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
       true},
      // LLVM compiles a graphics card's shaders too: only llvmpipe is the processor's.
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"Apple M1", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("GL_RENDERER \"") + (c.name ? c.name : "(none)") + "\"");
    EXPECT_EQ(IsSoftwareOpenGl(c.name), c.software);
  }
}

// The software renderer's texture in the window's format: each of the screen's colours reaches
// the window unchanged, whatever the order of that format's channels, scaled by a whole multiple.
TEST(UploadScreen, EveryColourArrivesThroughATextureInTheWindowsFormat) {
  constexpr int32_t kW = 4;  // screen pixels
  constexpr int32_t kH = 3;
  constexpr int32_t kScale = 3;
  // r, g, b, a bytes, each channel different from the others so that a swap shows.
  std::vector<uint8_t> screen(size_t(kW) * kH * 4);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t(i * 37 + 11);
  const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888,
                            SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGRA8888,
                            SDL_PIXELFORMAT_RGBA32};
  for (const Uint32 format : formats) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SDL_Surface* window =
        SDL_CreateRGBSurfaceWithFormat(0, kW * kScale, kH * kScale, 32, format);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    ScreenTexture texture;
    texture.format = format;
    texture.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, kW, kH);
    ASSERT_NE(texture.texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_NONE);
    ASSERT_TRUE(UploadScreen(&texture, screen.data(), kW, kH, kW * 4)) << SDL_GetError();
    ASSERT_EQ(SDL_RenderCopy(renderer, texture.texture, nullptr, nullptr), 0) << SDL_GetError();
    std::vector<uint8_t> shown(size_t(kW) * kH * kScale * kScale * 4);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shown.data(),
                                   kW * kScale * 4),
              0)
        << SDL_GetError();
    int differing = 0;
    for (int32_t y = 0; y < kH * kScale; ++y) {
      for (int32_t x = 0; x < kW * kScale; ++x) {
        const uint8_t* got = &shown[(size_t(y) * kW * kScale + size_t(x)) * 4];
        const uint8_t* expected = &screen[(size_t(y / kScale) * kW + size_t(x / kScale)) * 4];
        if (std::equal(got, got + 3, expected)) continue;  // a window has no alpha
        if (differing++ < 3) {
          ADD_FAILURE() << "window pixel (" << x << ", " << y << "): expected rgb("
                        << int(expected[0]) << ", " << int(expected[1]) << ", "
                        << int(expected[2]) << "), got rgb(" << int(got[0]) << ", "
                        << int(got[1]) << ", " << int(got[2]) << ")";
        }
      }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ";
    SDL_DestroyTexture(texture.texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(window);
  }
}

}  // namespace
}  // namespace olc

// SDL's controller buttons and axes to the engine's pad.
TEST(GamepadUnits, SdlButtonsAndAxes) {
  const struct {
    SDL_GameControllerButton sdl;
    olc::PadButton engine;
  } buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, olc::PadButton::A},
      {SDL_CONTROLLER_BUTTON_B, olc::PadButton::B},
      {SDL_CONTROLLER_BUTTON_X, olc::PadButton::X},
      {SDL_CONTROLLER_BUTTON_Y, olc::PadButton::Y},
      {SDL_CONTROLLER_BUTTON_BACK, olc::PadButton::BACK},
      {SDL_CONTROLLER_BUTTON_START, olc::PadButton::START},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, olc::PadButton::RIGHTSHOULDER},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, olc::PadButton::LEFTSHOULDER},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, olc::PadButton::DPAD_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, olc::PadButton::DPAD_RIGHT},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, olc::PadButton::DPAD_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, olc::PadButton::DPAD_DOWN},
      {SDL_CONTROLLER_BUTTON_MISC1, olc::PadButton::ENUM_END},
      {SDL_CONTROLLER_BUTTON_INVALID, olc::PadButton::ENUM_END},
  };
  for (const auto& c : buttons) {
    SCOPED_TRACE("SDL button " + std::to_string(int(c.sdl)));
    EXPECT_EQ(olc::PadButtonFromSdl(Uint8(c.sdl)), c.engine);
  }
  const struct {
    Sint16 sdl;
    float lean;
  } axes[] = {{0, 0.0f}, {32767, 1.0f}, {-32768, -1.0f}, {-32767, -1.0f}, {16384, 16384.0f / 32767}};
  for (const auto& c : axes) {
    SCOPED_TRACE("SDL axis value " + std::to_string(c.sdl));
    EXPECT_FLOAT_EQ(olc::StickFromSdl(c.sdl), c.lean);
  }
}
