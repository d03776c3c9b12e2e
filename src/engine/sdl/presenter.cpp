#include "presenter.h"

#include <algorithm>
#include <cstdio>

namespace olc {

bool Presenter::WithinLimits() {
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(sdl_.window, &windowW, &windowH);
  const WindowLimits& limits = sdl_.limits;
  if (windowW <= limits.maxW && windowH <= limits.maxH) {
    SizeDrawingWindow(sdl_.drawing, windowW, windowH);
    return true;
  }
  SDL_SetWindowSize(sdl_.window, std::min(windowW, limits.maxW), std::min(windowH, limits.maxH));
  return false;
}

void Presenter::Present() {
  if (!WithinLimits()) return;
  int outputW = 0;
  int outputH = 0;
  if (SDL_GetRendererOutputSize(sdl_.renderer, &outputW, &outputH) != 0) {
    return Fail("cannot read the window's drawing size");
  }
  const WindowView view = ViewOf(outputW, outputH);
  // Bars, or nothing to show yet: black first. A screen that fills the window covers it all.
  const bool covered = haveFrame_ && view.box.x == 0 && view.box.y == 0 && view.box.w == outputW &&
                       view.box.h == outputH;
  if (SDL_SetRenderDrawColor(sdl_.renderer, 0, 0, 0, 255) != 0 ||
      SDL_SetRenderDrawBlendMode(sdl_.renderer, SDL_BLENDMODE_NONE) != 0 ||
      (!covered && SDL_RenderClear(sdl_.renderer) != 0)) {
    return Fail("cannot clear the window");
  }
  if (haveFrame_) {
    if (!uploaded_) {
      if (!UploadScreen(&sdl_.screen, shown_.screen.data(), screenW_, screenH_,
                        screenW_ * int(sizeof(Pixel)))) {
        return Fail("cannot upload the screen");
      }
      uploaded_ = true;
    }
    const SDL_Rect target{view.box.x, view.box.y, view.box.w, view.box.h};
    if (SDL_RenderCopy(sdl_.renderer, sdl_.screen.texture, nullptr, &target) != 0) {
      return Fail("cannot draw the screen");
    }
    if (!DrawTexts(view)) return;
  }
  SDL_RenderPresent(sdl_.renderer);
}

// The frame's texts as blocks of window pixels, in call order, composed at the size shown so
// that they match the headless twin's picture at that size pixel for pixel. A window too small
// for one whole multiple gets the blocks of the screen-sized picture, shrunk.
bool Presenter::DrawTexts(const WindowView& view) {
  const bool whole = view.pixelW > 0;
  const int32_t pixelW = whole ? view.pixelW : 1;
  const int32_t pixelH = whole ? view.pixelH : 1;
  const int32_t pictureW = whole ? view.box.w : screenW_;
  const int32_t pictureH = whole ? view.box.h : screenH_;
  blocks_.Update(shown_.texts, pixelW, pixelH, pictureW, pictureH);
  for (size_t i = 0; i < shown_.texts.size(); ++i) {
    const DecalText& text = shown_.texts[i];
    const std::vector<Rect>& blocks = blocks_.Blocks(i);
    if (blocks.empty()) continue;
    rects_.clear();
    for (const Rect& b : blocks) {
      SDL_Rect r{b.x, b.y, b.w, b.h};
      if (!whole) {
        r.x = ShrunkEdge(b.x, pictureW, view.box.w);
        r.y = ShrunkEdge(b.y, pictureH, view.box.h);
        r.w = ShrunkEdge(b.x + b.w, pictureW, view.box.w) - r.x;
        r.h = ShrunkEdge(b.y + b.h, pictureH, view.box.h) - r.y;
      }
      r.x += view.box.x;
      r.y += view.box.y;
      rects_.push_back(r);
    }
    const Pixel c = text.colour;
    // An opaque colour replaces the pixels exactly; a see-through one is blended by the
    // renderer (within one level of the twin's rounding).
    const SDL_BlendMode mode = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (SDL_SetRenderDrawBlendMode(sdl_.renderer, mode) != 0 ||
        SDL_SetRenderDrawColor(sdl_.renderer, c.r, c.g, c.b, c.a) != 0 ||
        SDL_RenderFillRects(sdl_.renderer, rects_.data(), int(rects_.size())) != 0) {
      Fail("cannot draw the texts");
      return false;
    }
  }
  return true;
}

void Presenter::RecreateScreenTexture() {
  if (sdl_.screen.texture) SDL_DestroyTexture(sdl_.screen.texture);
  if (!CreateScreenTexture(sdl_.renderer, screenW_, screenH_, &sdl_.screen)) {
    return Fail("cannot make the screen texture again");
  }
  uploaded_ = false;
}

void Presenter::Fail(const std::string& what) {
  if (failed_) return;
  failed_ = true;
  std::fprintf(stderr, "%s: the window failed: %s: %s\n", who_.c_str(), what.c_str(),
               SDL_GetError());
  {
    std::lock_guard<std::mutex> lock(handOver_.mutex);
    handOver_.failed = true;
  }
  handOver_.changed.notify_all();
}

}  // namespace olc
