// Compares two PNG files pixel by pixel, red, green, blue and alpha, both read through the
// engine's native loader (libpng): the WebAssembly build writes its pictures through another
// codec, so its files differ in their bytes but must not in their pixels.
//
//   same_pixels A B
//
// Exit status 0 when the sizes and every pixel match, 1 when not, 2 when a file cannot be read.
#include <cstdio>
#include <string>

#include "olc/pixel_game_engine.h"

namespace {
constexpr int kMaxListed = 10;  // differing pixels printed before the count
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s A B\n", argv[0]);
    return 2;
  }
  const olc::Sprite a{std::string(argv[1])};
  const olc::Sprite b{std::string(argv[2])};
  if (a.width == 0 || b.width == 0) {
    std::fprintf(stderr, "cannot compare: a file did not load (%dx%d, %dx%d)\n", a.width,
                 a.height, b.width, b.height);
    return 2;
  }
  if (a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "%s is %dx%d, %s is %dx%d\n", argv[1], a.width, a.height, argv[2],
                 b.width, b.height);
    return 1;
  }
  long differing = 0;
  for (int32_t y = 0; y < a.height; ++y) {
    for (int32_t x = 0; x < a.width; ++x) {
      const olc::Pixel p = a.GetPixel(x, y);
      const olc::Pixel q = b.GetPixel(x, y);
      if (p == q) continue;
      if (++differing <= kMaxListed) {
        std::fprintf(stderr, "(%d, %d): %u,%u,%u,%u against %u,%u,%u,%u\n", x, y, p.r, p.g, p.b,
                     p.a, q.r, q.g, q.b, q.a);
      }
    }
  }
  if (differing > 0) {
    std::fprintf(stderr, "%ld of %d pixels differ\n", differing, a.width * a.height);
    return 1;
  }
  return 0;
}
