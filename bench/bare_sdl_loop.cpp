// The yardstick for the game's frame rate and processor time in a window: a 1024 x 960 window
// that presents a 1024 x 960 streaming picture each frame, the way SDL sets a window up by
// itself (its first renderer, an RGBA32 texture, nearest scaling). Each frame the picture changes
// and is uploaded whole. The game chooses its renderer itself (src/engine/sdl/screen_texture.h);
// this loop stays on SDL's first choice, the way the game presented before that choice.
//
//   bare_sdl_loop SECONDS [--fps N] [--vsync]    runs that long, or until the window is closed
//     --fps N: sleeps before reading the events so that a frame starts every 1/N s (as the
//              game's frame cap does); --vsync: the renderer presents in step with the display.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {
constexpr int kPictureW = 1024;  // window pixels
constexpr int kPictureH = 960;
}  // namespace

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  int fps = 0;
  bool vsync = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fps") == 0 && i + 1 < argc) fps = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--vsync") == 0) vsync = true;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, vsync ? "1" : "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare SDL loop", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kPictureW,
                       kPictureH, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0) : nullptr;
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
  const Clock::time_point start = Clock::now();
  const Clock::duration period =
      fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
              : Clock::duration::zero();
  Clock::time_point next = start;
  uint64_t frames = 0;
  bool running = true;
  while (running) {
    if (fps > 0) {
      std::this_thread::sleep_until(next);
      next += period;
      if (next < Clock::now()) next = Clock::now();
    }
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
    if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) running = false;
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("bare_sdl_loop: %llu frames in %.2f s, %.1f frames/s\n",
              static_cast<unsigned long long>(frames), elapsed, double(frames) / elapsed);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
