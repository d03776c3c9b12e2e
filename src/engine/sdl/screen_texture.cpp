#include "screen_texture.h"

#include <SDL_opengl.h>

#include <cstring>

namespace olc {
namespace {

// GL_RENDERER names of rasterisers that run on the processor: Mesa's (llvmpipe, softpipe and
// the old swrast), Windows' own OpenGL 1.1, Apple's fallback and Google's SwiftShader.
constexpr const char* kSoftwareGlNames[] = {"llvmpipe", "softpipe", "Software Rasterizer",
                                            "GDI Generic", "Apple Software Renderer",
                                            "SwiftShader"};

bool Named(SDL_Renderer* renderer, const char* prefix) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
         std::strncmp(info.name, prefix, std::strlen(prefix)) == 0;
}

// The OpenGL renderer just made is current on this thread: its GL_RENDERER.
const char* GlRendererName() {
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr) return nullptr;
  return reinterpret_cast<const char*>(getString(GL_RENDERER));
}

int SoftwareDriverIndex() {
  const int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr &&
        std::strcmp(info.name, "software") == 0) {
      return i;
    }
  }
  return -1;
}

}  // namespace

bool IsSoftwareOpenGl(const char* glRenderer) {
  if (glRenderer == nullptr) return false;
  for (const char* name : kSoftwareGlNames) {
    if (std::strstr(glRenderer, name) != nullptr) return true;
  }
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync) {
  const Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (renderer == nullptr || (chosen != nullptr && *chosen != '\0')) return renderer;
  if (!Named(renderer, "opengl") || !IsSoftwareOpenGl(GlRendererName())) return renderer;
  const int software = SoftwareDriverIndex();
  if (software < 0) return renderer;
  // One renderer a window: OpenGL's goes first. Should the software one fail, SDL's first
  // choice is made again.
  SDL_DestroyRenderer(renderer);
  renderer = SDL_CreateRenderer(window, software, flags);
  // The software renderer takes the vsync flag without waiting for the display; asked again,
  // SDL paces its presents at the display's rate, as it does OpenGL's where the driver cannot.
  if (renderer != nullptr && vsync && SDL_RenderSetVSync(renderer, 1) != 0) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, flags);
}

bool CreateScreenTexture(SDL_Renderer* renderer, int32_t w, int32_t h, ScreenTexture* screen) {
  Uint32 format = SDL_PIXELFORMAT_RGBA32;  // r, g, b, a in memory on any byte order
  if (Named(renderer, "software")) {
    // The software renderer draws into the window's surface: a texture in its format is
    // scaled by copying pixels. Only a format of four 8-bit channels keeps every colour.
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface != nullptr && SDL_PIXELTYPE(surface->format->format) == SDL_PIXELTYPE_PACKED32 &&
        SDL_PIXELLAYOUT(surface->format->format) == SDL_PACKEDLAYOUT_8888) {
      format = surface->format->format;
    }
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  screen->texture = texture;
  screen->format = format;
  screen->converted.clear();
  if (texture == nullptr) return false;
  // The window has no alpha to blend with.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return true;
}

bool UploadScreen(ScreenTexture* screen, const void* rgba, int32_t w, int32_t h, int pitch) {
  if (screen->format == SDL_PIXELFORMAT_RGBA32) {
    return SDL_UpdateTexture(screen->texture, nullptr, rgba, pitch) == 0;
  }
  const int convertedPitch = w * int(sizeof(uint32_t));
  screen->converted.resize(size_t(w) * size_t(h));
  return SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, screen->format,
                           screen->converted.data(), convertedPitch) == 0 &&
         SDL_UpdateTexture(screen->texture, nullptr, screen->converted.data(), convertedPitch) == 0;
}

}  // namespace olc
