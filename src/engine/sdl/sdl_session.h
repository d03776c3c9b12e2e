// SDL's objects for one window, released in reverse order on every path.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "drawing_window.h"
#include "screen_texture.h"
#include "window_limits.h"

namespace olc {

struct SdlSession {
  bool initialised = false;
  SDL_Window* window = nullptr;
  DrawingWindow drawing;  // inside `window`; what the renderer draws on
  SDL_Renderer* renderer = nullptr;
  ScreenTexture screen;  // the engine's screen, screen-sized
  WindowLimits limits;
  bool filtering = false;  // DropOversizeEvents is SDL's event filter, reading `limits`

  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    if (filtering) SDL_SetEventFilter(nullptr, nullptr);
    if (screen.texture) SDL_DestroyTexture(screen.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    DestroyDrawingWindow(&drawing);
    if (window) SDL_DestroyWindow(window);
    if (initialised) SDL_Quit();
  }
};

}  // namespace olc
