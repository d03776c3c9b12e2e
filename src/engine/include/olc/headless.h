// The headless twin: the engine's frame with no window and no display. The caller gives each
// frame's time and input and reads back the screen, the picture, the text calls and the title.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "olc/backend.h"
#include "olc/pixel_game_engine.h"

namespace olc {

class Headless {
 public:
  explicit Headless(PixelGameEngine& engine) : engine_(engine), core_(engine) {}

  bool Create() { return core_.Create(); }  // runs OnUserCreate
  // One frame through the same frame as the window: input latched, OnUserUpdate, title, picture.
  void Step(float fElapsedTime) { core_.Frame(fElapsedTime); }
  bool Destroy() { return core_.Destroy(); }  // runs OnUserDestroy

  // Input for the next Step.
  void KeyDown(Key k) { engine_.Input().KeyDown(k); }
  void KeyUp(Key k) { engine_.Input().KeyUp(k); }
  void MouseMove(int32_t screenX, int32_t screenY) { engine_.Input().MouseMove(screenX, screenY); }
  void MouseDown(uint32_t button) { engine_.Input().MouseDown(button); }
  void MouseUp(uint32_t button) { engine_.Input().MouseUp(button); }
  void SetFocus(bool focused) { engine_.Input().SetFocus(focused); }
  void TouchDown(uint32_t control) { engine_.Input().TouchDown(control); }
  void TouchUp(uint32_t control) { engine_.Input().TouchUp(control); }

  const Sprite& Screen() const { return engine_.Screen(); }
  const std::vector<Pixel>& Picture() const { return engine_.Picture(); }
  int32_t PictureWidth() const { return engine_.PictureWidth(); }
  int32_t PictureHeight() const { return engine_.PictureHeight(); }
  Pixel PicturePixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) return BLANK;
    return engine_.Picture()[size_t(y) * size_t(PictureWidth()) + size_t(x)];
  }
  const std::vector<DecalText>& Texts() const { return core_.FrameTexts(); }
  const std::string& Title() const { return engine_.Title(); }
  bool StopRequested() const { return core_.StopRequested(); }

  rcode WriteScreenPng(const std::string& path) const { return SavePng(path, engine_.Screen()); }
  rcode WritePicturePng(const std::string& path) const {
    return SavePng(path, engine_.PictureWidth(), engine_.PictureHeight(), engine_.Picture().data());
  }

 private:
  PixelGameEngine& engine_;
  EngineCore core_;
};

// A back end for Start with no window: OnUserCreate, then up to `frames` frames of `dt`
// seconds each (fewer when OnUserUpdate asks to stop; with a frame source, its frames instead),
// then OnUserDestroy. Runs on the calling thread.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(int32_t frames, float dt) : frames_(frames), dt_(dt) {}
  rcode Run(PixelGameEngine& engine) override {
    FrameDriver driver(engine);
    if (driver.Create()) {
      for (int32_t i = 0; i < frames_ && driver.Running(); ++i) {
        float dt = dt_;
        if (driver.Sourced() && !driver.SourcedTime(&dt)) break;
        driver.Frame(dt);
      }
    }
    driver.End();  // the frames given have run out
    return OK;
  }

 private:
  int32_t frames_;
  float dt_;
};

inline std::unique_ptr<Backend> MakeHeadlessBackend(int32_t frames, float dt) {
  return std::make_unique<HeadlessBackend>(frames, dt);
}

}  // namespace olc
