// An engine whose frame the test gives, and small helpers to print pixels.
#pragma once

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "olc/headless.h"
#include "olc/pixel_game_engine.h"

namespace olc {
// Test support: an engine whose three callbacks forward to replaceable functions, so a test sets
// its frame with a lambda instead of a subclass, plus pixel printing for failure messages and a
// short way to read the screen.
inline std::ostream& operator<<(std::ostream& os, Pixel p) {
  return os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
}  // namespace olc

namespace engine_test {

class TestEngine : public olc::PixelGameEngine {
 public:
  std::function<bool()> create = [] { return true; };
  // Returning true by default lets a test set only the callbacks it cares about.
  std::function<bool(float)> update = [](float) { return true; };
  std::function<bool()> destroy = [] { return true; };

  bool OnUserCreate() override { return create(); }
  bool OnUserUpdate(float dt) override { return update(dt); }
  bool OnUserDestroy() override { return destroy(); }
};

inline olc::Pixel ScreenAt(const olc::PixelGameEngine& e, int32_t x, int32_t y) {
  return e.Screen().GetPixel(x, y);
}

}  // namespace engine_test
