// Compares a window screenshot with the picture the engine composed, both read through the
// engine's own PNG reader.
//
//   same_picture SHOT PICTURE [X Y]
//
// The picture must appear in the shot pixel for pixel with its top-left corner at (X, Y) (default
// 0, 0) and every other shot pixel must be black. Only red, green and blue count: a window has no
// alpha. Exit status 0 when they match, 1 when not, 2 when a file cannot be read.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "olc/pixel_game_engine.h"
#include "shot_pixels.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s SHOT PICTURE [X Y]\n", argv[0]);
    return 2;
  }
  const olc::Sprite shot{std::string(argv[1])};
  const olc::Sprite picture{std::string(argv[2])};
  const int32_t left = argc == 5 ? std::atoi(argv[3]) : 0;
  const int32_t top = argc == 5 ? std::atoi(argv[4]) : 0;
  if (shot.width == 0 || picture.width == 0) {
    std::fprintf(stderr, "cannot compare: a file did not load (shot %dx%d, picture %dx%d)\n",
                 shot.width, shot.height, picture.width, picture.height);
    return 2;
  }
  if (left < 0 || top < 0 || left + picture.width > shot.width ||
      top + picture.height > shot.height) {
    std::printf("shot %dx%d cannot hold picture %dx%d at (%d, %d)\n", shot.width, shot.height,
                picture.width, picture.height, left, top);
    return 1;
  }

  DifferingPixels differing;
  for (int32_t y = 0; y < shot.height; ++y) {
    for (int32_t x = 0; x < shot.width; ++x) {
      const bool inside =
          x >= left && x < left + picture.width && y >= top && y < top + picture.height;
      const olc::Pixel expected = inside ? picture.GetPixel(x - left, y - top) : olc::BLACK;
      differing.Check(x, y, expected, shot.GetPixel(x, y), inside ? "" : " (bar)");
    }
  }
  if (differing.count > 0) {
    std::printf("%ld of %d x %d shot pixels differ\n", differing.count, shot.width, shot.height);
    return 1;
  }
  std::printf("shot %dx%d matches picture %dx%d at (%d, %d)\n", shot.width, shot.height,
              picture.width, picture.height, left, top);
  return 0;
}
