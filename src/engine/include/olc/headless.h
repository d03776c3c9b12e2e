// The headless twin: the engine's frame with no window and no display. The caller gives each
// frame's time and input and reads back the screen, the picture, the text calls and the title.
#pragma once

#include <string>
#include <vector>

#include "olc/pixel_game_engine.h"

namespace olc {

class Headless {
 public:
  explicit Headless(PixelGameEngine& engine) : engine_(engine) {}

  bool Create() { return engine_.CoreCreate(); }  // runs OnUserCreate
  void Step(float fElapsedTime) { engine_.CoreFrame(fElapsedTime); }
  bool Destroy() { return engine_.CoreDestroy(); }  // runs OnUserDestroy

  void KeyDown(Key k) { engine_.Input().KeyDown(k); }
  void KeyUp(Key k) { engine_.Input().KeyUp(k); }
  void MouseMove(int32_t screenX, int32_t screenY) { engine_.Input().MouseMove(screenX, screenY); }
  void MouseDown(uint32_t button) { engine_.Input().MouseDown(button); }
  void MouseUp(uint32_t button) { engine_.Input().MouseUp(button); }
  void SetFocus(bool focused) { engine_.Input().SetFocus(focused); }

  const Sprite& Screen() const { return engine_.Screen(); }
  const std::vector<Pixel>& Picture() const { return engine_.Picture(); }
  const std::vector<DecalText>& Texts() const { return engine_.FrameTexts(); }
  const std::string& Title() const { return engine_.Title(); }

  rcode WriteScreenPng(const std::string& path) const { return SavePng(path, engine_.Screen()); }
  rcode WritePicturePng(const std::string& path) const {
    return SavePng(path, engine_.PictureWidth(), engine_.PictureHeight(), engine_.Picture().data());
  }

 private:
  PixelGameEngine& engine_;
};

}  // namespace olc
