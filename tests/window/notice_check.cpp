// Finds the program's notice (program/notice.h) in a screenshot of the game's 1024 x 960 window,
// both read through the engine's own PNG reader.
//
//   notice_check SHOT LINE [PICTURE]
//
// Every window pixel that the notice of LINE lights has its colour: the text's, or the outline's
// where only the outline lies. With PICTURE (the headless picture of the same frame, 1024 x 960),
// every other pixel is the picture's as well, so the shot is exactly the picture with the notice
// on it. Only red, green and blue count. Exit status 0 when so, 1 when not, 2 when a file cannot
// be read or has the wrong size.
#include <cstdio>
#include <string>
#include <vector>

#include "game/screen.h"
#include "olc/pixel_game_engine.h"
#include "program/notice.h"
#include "shot_pixels.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s SHOT LINE [PICTURE]\n", argv[0]);
    return 2;
  }
  const olc::Sprite shot{std::string(argv[1])};
  const std::string line = argv[2];
  const int32_t w = kScreenWidth * kPixelScale;
  const int32_t h = kScreenHeight * kPixelScale;
  if (shot.width != w || shot.height != h) {
    std::fprintf(stderr, "the shot is %dx%d, not %dx%d\n", shot.width, shot.height, w, h);
    return 2;
  }
  olc::Sprite picture;
  if (argc == 4) {
    picture = olc::Sprite{std::string(argv[3])};
    if (picture.width != w || picture.height != h) {
      std::fprintf(stderr, "the picture is %dx%d, not %dx%d\n", picture.width, picture.height, w,
                   h);
      return 2;
    }
  }

  // The expected colour of each window pixel the notice lights, the texts in their order; the
  // alpha says which are lit.
  std::vector<olc::Pixel> expected(size_t(w) * size_t(h), olc::BLANK);
  std::vector<olc::Rect> blocks;
  for (const olc::DecalText& text : NoticeTexts(line)) {
    blocks.clear();
    olc::AppendTextRects(text, kPixelScale, kPixelScale, w, h, &blocks);
    for (const olc::Rect& b : blocks) {
      for (int32_t y = b.y; y < b.y + b.h; ++y) {
        for (int32_t x = b.x; x < b.x + b.w; ++x) {
          expected[size_t(y) * size_t(w) + size_t(x)] = text.colour;
        }
      }
    }
  }
  long lit = 0;
  DifferingPixels differing;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const olc::Pixel want = expected[size_t(y) * size_t(w) + size_t(x)];
      const bool bLit = want.a != 0;
      if (bLit) ++lit;
      if (!bLit && argc != 4) continue;
      differing.Check(x, y, bLit ? want : picture.GetPixel(x, y), shot.GetPixel(x, y),
                      bLit ? " (notice)" : "");
    }
  }
  if (lit == 0) {
    std::printf("the notice of '%s' lights no pixel\n", line.c_str());
    return 1;
  }
  if (differing.count > 0) {
    std::printf("%ld shot pixels differ (%ld lit by the notice of '%s')\n", differing.count, lit,
                line.c_str());
    return 1;
  }
  std::printf("the notice's %ld pixels are there%s\n", lit,
              argc == 4 ? ", over the picture" : "");
  return 0;
}
