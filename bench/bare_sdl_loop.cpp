// The yardstick for the game's frame rate in a window: a 1024 x 960 window that presents a
// 1024 x 960 streaming picture each frame, vsync off, set up as the game's window back end sets
// up its own (same renderer choice, texture format and scale mode). Each frame the picture
// changes and is uploaded whole, as the game's is.
//
//   bare_sdl_loop SECONDS    runs that long, or until the window is closed
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int kPictureW = 1024;  // window pixels
constexpr int kPictureH = 960;
}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare SDL loop", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kPictureW,
                       kPictureH, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STREAMING, kPictureW, kPictureH)
                             : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);

  std::vector<uint32_t> picture(size_t(kPictureW) * kPictureH);
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  uint64_t frames = 0;
  bool running = true;
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
    }
    // A new shade each frame, so that no layer can skip an unchanged upload.
    picture[(frames * 7919) % picture.size()] = uint32_t(frames) | 0xFF000000u;
    SDL_UpdateTexture(texture, nullptr, picture.data(), kPictureW * int(sizeof(uint32_t)));
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    ++frames;
    if (double(SDL_GetPerformanceCounter() - start) / frequency >= seconds) running = false;
  }
  const double elapsed = double(SDL_GetPerformanceCounter() - start) / frequency;
  std::printf("bare_sdl_loop: %llu frames in %.2f s, %.1f frames/s\n",
              static_cast<unsigned long long>(frames), elapsed, double(frames) / elapsed);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
