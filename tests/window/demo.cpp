// A small program on the engine for the real-window test. Its picture is the same in every frame
// (so a screenshot shows the frame whose picture it saved), it prints one line on stdout for each
// key, mouse and focus change it sees, F2 writes its picture to $DEMO_PICTURE and End makes
// OnUserUpdate return false.
//
// DEMO_PICTURE_MULTIPLES ("2 3 8") makes F2 also write the picture at each of those pixel sizes,
// to $DEMO_PICTURE.K.png: what a window shows at K times the screen.
// DEMO_LOAD_SECONDS makes OnUserCreate take that long, standing in for a slow load.
// DEMO_REPORT_FPS prints "fps N" once a second; DEMO_FPS_CAP=N caps the frame rate at N.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "olc/pixel_game_engine.h"
#include "olc/sdl_window.h"

namespace {

constexpr int32_t kScreenW = 256;  // screen pixels
constexpr int32_t kScreenH = 240;
constexpr int32_t kPixelSize = 4;  // window pixels per screen pixel
constexpr int32_t kTileSize = 16;  // screen pixels
constexpr olc::Key kSaveKey = olc::Key::F2;
constexpr olc::Key kStopKey = olc::Key::END;  // OnUserUpdate returns false

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

class Demo : public olc::PixelGameEngine {
 public:
  Demo() {
    sAppName = "Window Demo";
    sTitleSuffix = " - Test";
  }

  bool OnUserCreate() override {
    if (const char* load = std::getenv("DEMO_LOAD_SECONDS")) {
      std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(load)));
    }
    if (const char* path = std::getenv("DEMO_PICTURE")) picturePath_ = path;
    if (const char* list = std::getenv("DEMO_PICTURE_MULTIPLES")) {
      std::istringstream in(list);
      for (int32_t k = 0; in >> k;) multiples_.push_back(k);
    }
    reportFps_ = std::getenv("DEMO_REPORT_FPS") != nullptr;
    // A tile with a diagonal and a see-through corner, to show sprites and the mask mode.
    tile_ = olc::Sprite(kTileSize, kTileSize);
    for (int32_t y = 0; y < kTileSize; ++y) {
      for (int32_t x = 0; x < kTileSize; ++x) {
        olc::Pixel p(uint8_t(40 + 12 * x), uint8_t(60 + 10 * y), 150);
        if (x == y) p = olc::Pixel(255, 230, 90);
        if (x + y < 5) p = olc::Pixel(0, 0, 0, 0);
        tile_.SetPixel(x, y, p);
      }
    }
    Say("created");
    return true;
  }

  bool OnUserUpdate(float fElapsedTime) override {
    if (reportFps_) CountFrame(fElapsedTime);
    if (!frameSeen_) {
      Say("frame 1");
      frameSeen_ = true;
    }
    // The last frame's picture, composed after its OnUserUpdate, is the one F2 asked for.
    if (savePending_) {
      savePending_ = false;
      bool saved =
          olc::SavePng(picturePath_, PictureWidth(), PictureHeight(), Picture().data()) == olc::OK;
      std::vector<olc::Pixel> picture;
      for (const int32_t k : multiples_) {
        ComposePicture(k, k, &picture);
        saved = saved && olc::SavePng(picturePath_ + "." + std::to_string(k) + ".png",
                                      ScreenWidth() * k, ScreenHeight() * k,
                                      picture.data()) == olc::OK;
      }
      Say((saved ? "saved " : "not saved ") + picturePath_);
    }

    DrawScene();
    ReportInput();
    if (GetKey(kSaveKey).bPressed && !picturePath_.empty()) savePending_ = true;
    return !GetKey(kStopKey).bPressed;
  }

  bool OnUserDestroy() override {
    Say("destroyed");
    return true;
  }

 private:
  void DrawScene() {
    SetPixelMode(olc::Pixel::NORMAL);
    FillRect(0, 0, ScreenWidth(), ScreenHeight(), olc::Pixel(20, 24, 48));
    FillRect(0, ScreenHeight() - 40, ScreenWidth(), 40, olc::Pixel(90, 60, 30));
    FillRect(200, 30, 30, 30, olc::Pixel(230, 80, 60));
    SetPixelMode(olc::Pixel::MASK);
    for (int32_t i = 0; i < 8; ++i) {
      DrawPartialSprite(8 + i * (kTileSize + 4), ScreenHeight() - 32, &tile_, 0, 0, kTileSize,
                        kTileSize);
    }
    // Cut by the screen's right edge.
    DrawPartialSprite(ScreenWidth() - 6, 100, &tile_, 0, 0, kTileSize, kTileSize);
    DrawStringDecal({8.0f, 8.0f}, "Window demo: 0123456789", olc::WHITE);
    DrawStringDecal({8.0f, 24.0f}, "Quoi ? Oui ; non ! (a_b) l'eau, c'est tout.",
                    olc::Pixel(61, 36, 10), {0.7f, 0.9f});
    DrawStringDecal({8.0f, 40.0f}, "Scale 1.0 x 1.2", olc::Pixel(120, 220, 120), {1.0f, 1.2f});
  }

  void CountFrame(float fElapsedTime) {
    ++fpsFrames_;
    fpsClock_ += fElapsedTime;
    if (fpsClock_ >= 1.0f) {
      Say("fps " + std::to_string(fpsFrames_));
      fpsFrames_ = 0;
      fpsClock_ -= 1.0f;
    }
  }

  void ReportInput() {
    for (size_t i = 1; i < olc::kKeyCount; ++i) {
      const olc::Key key = olc::Key(i);
      const olc::HWButton b = GetKey(key);
      const std::string name(olc::KeyName(key));
      if (b.bPressed) Say("pressed " + name);
      if (b.bHeld && !b.bPressed && !heldSaid_[i]) {
        Say("held " + name);
        heldSaid_[i] = true;
      }
      if (b.bReleased) {
        Say("released " + name);
        heldSaid_[i] = false;
      }
    }
    for (uint32_t m = 0; m < olc::kMouseButtons; ++m) {
      const olc::HWButton b = GetMouse(m);
      if (b.bPressed) Say("mouse pressed " + std::to_string(m));
      if (b.bReleased) Say("mouse released " + std::to_string(m));
    }
    if (GetMouseX() != mouseX_ || GetMouseY() != mouseY_) {
      mouseX_ = GetMouseX();
      mouseY_ = GetMouseY();
      Say("mouse " + std::to_string(mouseX_) + " " + std::to_string(mouseY_));
    }
    if (IsFocused() != focused_) {
      focused_ = IsFocused();
      Say(focused_ ? "focus 1" : "focus 0");
    }
  }

  olc::Sprite tile_;
  std::string picturePath_;
  std::vector<int32_t> multiples_;
  bool savePending_ = false;
  bool frameSeen_ = false;
  bool reportFps_ = false;
  int fpsFrames_ = 0;
  float fpsClock_ = 0.0f;  // s
  std::array<bool, olc::kKeyCount> heldSaid_{};
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
  int focused_ = -1;  // unknown before the first frame, so the first frame reports it
};

}  // namespace

int main() {
  Demo demo;
  if (demo.Construct(kScreenW, kScreenH, kPixelSize, kPixelSize, false, false, false) != olc::OK)
    return 1;
  if (const char* cap = std::getenv("DEMO_FPS_CAP")) demo.SetFrameCap(std::atoi(cap));
  olc::SetBackend(demo, olc::MakeSdlWindow());
  return demo.Start() == olc::OK ? 0 : 1;
}
