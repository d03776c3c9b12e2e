// Where the picture sits in a window of any size, and which screen pixel a window pixel shows.
// Pure integer arithmetic, so presentation and mouse mapping agree to the pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "olc/pixel.h"

namespace olc {

// The largest rectangle with the picture's aspect ratio that fits the window, centred; the rest
// of the window is bars.
inline Rect Letterbox(int32_t windowW, int32_t windowH, int32_t pictureW, int32_t pictureH) {
  if (windowW <= 0 || windowH <= 0 || pictureW <= 0 || pictureH <= 0) return {};
  Rect box;
  // Compare the aspect ratios in 64 bits: 8192 x 8192 windows must not overflow.
  if (int64_t(windowW) * pictureH <= int64_t(windowH) * pictureW) {
    box.w = windowW;
    box.h = int32_t(int64_t(windowW) * pictureH / pictureW);
  } else {
    box.h = windowH;
    box.w = int32_t(int64_t(windowH) * pictureW / pictureH);
  }
  box.x = (windowW - box.w) / 2;
  box.y = (windowH - box.h) / 2;
  return box;
}

// The shape of one screen pixel in its smallest whole numbers: a 4 x 4 pixel is 1 x 1, 2 x 4 is
// 1 x 2. The window shows the screen at whole multiples of it.
struct PixelShape {
  int32_t w = 1;
  int32_t h = 1;
};
inline PixelShape ShapeOf(int32_t pixelW, int32_t pixelH) {
  if (pixelW <= 0 || pixelH <= 0) return {};
  const int32_t g = std::gcd(pixelW, pixelH);
  return PixelShape{pixelW / g, pixelH / g};
}

// How the screen is shown in a window: in `box`, each screen pixel pixelW x pixelH window
// pixels. pixelW and pixelH are 0 when the window is too small for one whole multiple; the box
// then keeps the screen's aspect and the picture is shrunk to it.
struct WindowView {
  Rect box;
  int32_t pixelW = 0;
  int32_t pixelH = 0;
};

// The largest whole multiple (at most maxMultiple) of the screen that fits the window, centred.
inline WindowView ViewFor(int32_t windowW, int32_t windowH, int32_t screenW, int32_t screenH,
                          PixelShape shape, int32_t maxMultiple) {
  if (windowW <= 0 || windowH <= 0 || screenW <= 0 || screenH <= 0 || shape.w <= 0 ||
      shape.h <= 0 || maxMultiple <= 0)
    return {};
  const int64_t unitW = int64_t(screenW) * shape.w;  // window pixels of one multiple
  const int64_t unitH = int64_t(screenH) * shape.h;
  const int64_t multiple = std::min<int64_t>({windowW / unitW, windowH / unitH, maxMultiple});
  WindowView view;
  if (multiple < 1) {
    view.box = Letterbox(windowW, windowH, int32_t(unitW), int32_t(unitH));
    return view;
  }
  view.pixelW = int32_t(multiple * shape.w);
  view.pixelH = int32_t(multiple * shape.h);
  view.box.w = int32_t(multiple * unitW);
  view.box.h = int32_t(multiple * unitH);
  view.box.x = (windowW - view.box.w) / 2;
  view.box.y = (windowH - view.box.h) / 2;
  return view;
}

// The screen coordinate shown at window coordinate `windowPos` along one axis: the position in the
// box scaled to the screen, clamped to the screen so that a pointer over the bars reports the
// nearest edge.
inline int32_t WindowToScreen(int32_t windowPos, int32_t boxPos, int32_t boxSize,
                              int32_t screenSize) {
  if (boxSize <= 0 || screenSize <= 0) return 0;
  const int64_t inBox = int64_t(windowPos) - boxPos;
  if (inBox < 0) return 0;
  return int32_t(std::min<int64_t>(inBox * screenSize / boxSize, screenSize - 1));
}

// The window-pixel edge of a picture position `pos` (0 <= pos <= pictureSize) when a picture of
// pictureSize is shrunk into a box of boxSize: where the shrunk texts' blocks begin and end.
inline int32_t ShrunkEdge(int32_t pos, int32_t pictureSize, int32_t boxSize) {
  if (pictureSize <= 0) return 0;
  return int32_t(int64_t(pos) * boxSize / pictureSize);
}

}  // namespace olc
