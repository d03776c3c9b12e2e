#include "window_limits.h"

#include <algorithm>

namespace olc {

WindowLimits LimitsFor(SDL_Renderer* renderer, int32_t screenW, int32_t screenH, PixelShape shape) {
  WindowLimits limits;
  limits.shape = shape;
  const int64_t unitW = int64_t(screenW) * shape.w;
  const int64_t unitH = int64_t(screenH) * shape.h;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0)
      limits.maxMultiple = std::min<int64_t>(limits.maxMultiple, info.max_texture_width / unitW);
    if (info.max_texture_height > 0)
      limits.maxMultiple = std::min<int64_t>(limits.maxMultiple, info.max_texture_height / unitH);
  }
  limits.maxMultiple = std::max(limits.maxMultiple, 1);
  limits.maxW = int32_t(unitW * limits.maxMultiple);
  limits.maxH = int32_t(unitH * limits.maxMultiple);
  return limits;
}

int DropOversizeEvents(void* userdata, SDL_Event* event) {
  const WindowLimits& limits = *static_cast<const WindowLimits*>(userdata);
  if (event->type != SDL_WINDOWEVENT) return 1;
  const SDL_WindowEvent& e = event->window;
  if (e.event != SDL_WINDOWEVENT_RESIZED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return 1;
  return e.data1 <= limits.maxW && e.data2 <= limits.maxH ? 1 : 0;
}

}  // namespace olc
