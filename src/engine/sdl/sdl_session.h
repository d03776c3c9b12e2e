// SDL's objects for one window, released in reverse order on every path.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "drawing_window.h"
#include "window_limits.h"

namespace olc {

struct SdlSession {
  bool initialised = false;
  SDL_Window* window = nullptr;
  DrawingWindow drawing;  // inside `window`; what the renderer draws on
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;  // the engine's screen, screen-sized
  WindowLimits limits;
  bool filtering = false;  // DropOversizeEvents is SDL's event filter, reading `limits`

  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    if (filtering) SDL_SetEventFilter(nullptr, nullptr);
    if (screen) SDL_DestroyTexture(screen);
    if (renderer) SDL_DestroyRenderer(renderer);
    DestroyDrawingWindow(&drawing);
    if (window) SDL_DestroyWindow(window);
    if (initialised) SDL_Quit();
  }
};

// The screen texture: streaming, the picture's byte order, replacing what is below it, scaled by
// whole multiples with no smoothing.
inline SDL_Texture* CreateScreenTexture(SDL_Renderer* renderer, int32_t w, int32_t h) {
  // The screen's bytes are r, g, b, a in memory, which is what RGBA32 names on any byte order.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (texture == nullptr) return nullptr;
  // The window has no alpha to blend with.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

}  // namespace olc
