// How large the window may be.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "letterbox.h"

namespace olc {

// The largest window size: kMaxMultiple multiples of the screen, fewer when the renderer says its
// textures (and so its drawing surfaces) cannot be that large. A larger window would only cost
// memory: 8 x is 2048 x 1920.
constexpr int32_t kMaxMultiple = 8;

struct WindowLimits {
  PixelShape shape;
  int32_t maxMultiple = kMaxMultiple;
  int32_t maxW = 0;  // window pixels
  int32_t maxH = 0;
};

WindowLimits LimitsFor(SDL_Renderer* renderer, int32_t screenW, int32_t screenH, PixelShape shape);

// SDL's event filter, ahead of everything else that watches events (the renderer among them):
// a size past the limit never reaches the renderer, which would otherwise make its drawing
// surface that large (gigabytes, or a size that overflows SDL's own arithmetic) before the
// window is brought back within the limit. `userdata` is the WindowLimits.
int DropOversizeEvents(void* userdata, SDL_Event* event);

}  // namespace olc
