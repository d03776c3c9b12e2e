// The floor for the game's key-to-pixel latency in a window: the game's presenting path with
// nothing else on it. A 1024 x 960 window whose renderer draws on the same child window as the
// game's (drawing_window.cpp, compiled in), with the same hints, the same renderer and a
// 256 x 240 streaming texture made and uploaded as the game's (screen_texture.cpp, compiled in),
// scaled up by the renderer; one thread reads the events, and a key going down changes the
// whole picture in the frame that reads it.
//
//   bare_key_loop SECONDS [--fps N] [--vsync]
//     --fps N: sleeps before reading the events so that a frame starts every 1/N s;
//     --vsync: the renderer presents in step with the display.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "drawing_window.h"
#include "screen_texture.h"

namespace {
constexpr int kScreenW = 256;  // screen pixels, the game's
constexpr int kScreenH = 240;
constexpr int kWindowW = 1024;  // window pixels
constexpr int kWindowH = 960;
constexpr uint32_t kShades[2] = {0xFF203040u, 0xFFC0D0E0u};  // the picture before and after a key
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
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_key_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare key loop", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, kWindowW, kWindowH,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  olc::DrawingWindow drawing =
      window ? olc::MakeDrawingWindow(window, kWindowW, kWindowH) : olc::DrawingWindow{};
  SDL_Renderer* renderer = drawing.window ? olc::CreateWindowRenderer(drawing.window, vsync) : nullptr;
  olc::ScreenTexture screen;
  if (renderer == nullptr || !olc::CreateScreenTexture(renderer, kScreenW, kScreenH, &screen)) {
    std::fprintf(stderr, "bare_key_loop: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_ShowWindow(window);

  std::vector<uint32_t> picture(size_t(kScreenW) * kScreenH, kShades[0]);
  int shade = 0;
  const Clock::time_point start = Clock::now();
  const Clock::duration period =
      fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
              : Clock::duration::zero();
  Clock::time_point next = start;
  bool running = true;
  while (running) {
    if (fps > 0) {
      // As the game's pacer: the wait comes before the frame reads its input.
      std::this_thread::sleep_until(next);
      next += period;
      if (next < Clock::now()) next = Clock::now();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        shade = 1 - shade;
        std::fill(picture.begin(), picture.end(), kShades[shade]);
      }
    }
    olc::UploadScreen(&screen, picture.data(), kScreenW, kScreenH, kScreenW * int(sizeof(uint32_t)));
    SDL_RenderCopy(renderer, screen.texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) running = false;
  }
  SDL_DestroyTexture(screen.texture);
  SDL_DestroyRenderer(renderer);
  olc::DestroyDrawingWindow(&drawing);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
