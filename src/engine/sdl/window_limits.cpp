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

Opening OpeningFor(int32_t pictureW, int32_t pictureH, int32_t unitW, int32_t unitH,
                   const Rect& usable, const FrameBorders& borders) {
  Opening opening;
  opening.box.w = pictureW;
  opening.box.h = pictureH;
  if (usable.w <= 0 || usable.h <= 0 || unitW <= 0 || unitH <= 0) return opening;
  // The room left for the window's own area once its frame is around it.
  const int64_t roomW = int64_t(usable.w) - borders.left - borders.right;
  const int64_t roomH = int64_t(usable.h) - borders.top - borders.bottom;
  if (pictureW <= roomW && pictureH <= roomH) return opening;
  const int64_t multiple =
      std::max<int64_t>(1, std::min({roomW / unitW, roomH / unitH, int64_t(pictureW) / unitW,
                                     int64_t(pictureH) / unitH}));
  opening.box.w = int32_t(multiple * unitW);
  opening.box.h = int32_t(multiple * unitH);
  // The frame centred in the area: a window larger than the area keeps its top left corner in it.
  const int64_t frameW = int64_t(opening.box.w) + borders.left + borders.right;
  const int64_t frameH = int64_t(opening.box.h) + borders.top + borders.bottom;
  opening.box.x = int32_t(usable.x + std::max<int64_t>(0, (usable.w - frameW) / 2) + borders.left);
  opening.box.y = int32_t(usable.y + std::max<int64_t>(0, (usable.h - frameH) / 2) + borders.top);
  opening.moved = true;
  return opening;
}

namespace {

// A window manager frames a window soon after it shows; one that has not framed it by then
// is taken for none.
constexpr Uint32 kFrameWaitMs = 2000;  // ms

// The desktop's usable area on the window's display (without panels and docks); empty when SDL
// cannot tell.
Rect UsableArea(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect r;
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0) return {};
  return Rect{r.x, r.y, r.w, r.h};
}

bool FullScreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
         0;
}

}  // namespace

void DesktopFit::Fit(SDL_Window* window, const FrameBorders& borders) {
  const Opening opening = OpeningFor(askedW_, askedH_, unitW_, unitH_, UsableArea(window), borders);
  if (!opening.moved) return;
  SDL_SetWindowSize(window, opening.box.w, opening.box.h);
  SDL_SetWindowPosition(window, opening.box.x, opening.box.y);
}

void DesktopFit::Open(SDL_Window* window) {
  if (!FullScreen(window)) Fit(window, FrameBorders{});
}

void DesktopFit::Shown() {
  looking_ = true;
  shownMs_ = SDL_GetTicks();
}

void DesktopFit::Check(SDL_Window* window) {
  if (!looking_) return;
  if (FullScreen(window) || SDL_GetTicks() - shownMs_ > kFrameWaitMs) {
    looking_ = false;
    return;
  }
  FrameBorders b;
  if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) {
    looking_ = false;  // this system does not tell
    return;
  }
  if (b.top == 0 && b.left == 0 && b.bottom == 0 && b.right == 0) return;
  looking_ = false;
  Fit(window, b);
}

}  // namespace olc
