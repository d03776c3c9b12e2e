// The renderer the window draws with and the texture the engine's screen goes into, shared with
// the bare programs of the benchmarks so that they present the way the window does.
//
// Where OpenGL is itself drawn by the processor (Mesa's llvmpipe on a machine without a graphics
// card, a virtual machine, a remote desktop), SDL's software renderer shows the screen for a
// fraction of the processor time: scaling a texture by whole multiples is a plain copy of
// pixels to it, where llvmpipe runs a fragment program over every window pixel, on every core.
// Its texture is then in the window's own pixel format, so that the scaling copies pixels
// without converting each of them; the screen is converted once on upload, at screen size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace olc {

// True when an OpenGL renderer's name (GL_RENDERER) is one of the processor's own rasterisers.
bool IsSoftwareOpenGl(const char* glRenderer);

// A renderer for `window`: SDL's first choice, unless that is OpenGL drawn by the processor, in
// which case SDL's software renderer. A renderer named by SDL_RENDER_DRIVER is taken as it is.
// Null, with SDL's error set, when none can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync);

struct ScreenTexture {
  SDL_Texture* texture = nullptr;
  Uint32 format = SDL_PIXELFORMAT_RGBA32;  // the texture's pixel format
  std::vector<uint32_t> converted;         // the screen in `format`, when that is not RGBA32
};

// Streaming, w x h, replacing what is below it, scaled with no smoothing; in the window's pixel
// format under the software renderer, else RGBA32 (the engine's r, g, b, a bytes). False, with
// SDL's error set, when it cannot be made; `screen` then holds no texture.
bool CreateScreenTexture(SDL_Renderer* renderer, int32_t w, int32_t h, ScreenTexture* screen);

// The engine's w x h picture (r, g, b, a bytes, `pitch` bytes a row) into the texture: SDL's
// error and false on failure.
bool UploadScreen(ScreenTexture* screen, const void* rgba, int32_t w, int32_t h, int pitch);

}  // namespace olc
