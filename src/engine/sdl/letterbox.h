// Where the picture sits in a window of any size, and which screen pixel a window pixel shows.
// Pure integer arithmetic, so presentation and mouse mapping agree to the pixel.
#pragma once

#include <algorithm>
#include <cstdint>

namespace olc {

struct Box {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

// The largest rectangle with the picture's aspect ratio that fits the window, centred; the rest
// of the window is bars.
inline Box Letterbox(int32_t windowW, int32_t windowH, int32_t pictureW, int32_t pictureH) {
  if (windowW <= 0 || windowH <= 0 || pictureW <= 0 || pictureH <= 0) return {};
  Box box;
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

// The screen coordinate shown at window coordinate `windowPos` along one axis: the position in the
// box scaled to the picture, divided by the pixel size, clamped to the screen so that a pointer
// over the bars reports the nearest edge.
inline int32_t WindowToScreen(int32_t windowPos, int32_t boxPos, int32_t boxSize,
                              int32_t pictureSize, int32_t pixelSize, int32_t screenSize) {
  if (boxSize <= 0 || pixelSize <= 0 || screenSize <= 0) return 0;
  const int64_t inBox = int64_t(windowPos) - boxPos;
  if (inBox < 0) return 0;
  const int64_t picturePos = inBox * pictureSize / boxSize;
  return int32_t(std::min<int64_t>(picturePos / pixelSize, screenSize - 1));
}

}  // namespace olc
