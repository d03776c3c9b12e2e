// skarrow-spritegen OUTDIR: draws every picture of the game and writes it into OUTDIR.
#include <cstdio>
#include <string>

#include "images.h"
#include "palette_png.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skarrow-spritegen OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (const spritegen::ImageSpec& image : spritegen::Catalogue()) {
    const spritegen::Canvas c = image.draw();
    if (c.w != image.w || c.h != image.h) {
      std::fprintf(stderr, "%s: drawn %d x %d, listed %d x %d\n", image.file.c_str(), c.w, c.h,
                   image.w, image.h);
      return 1;
    }
    if (!spritegen::SavePicture(dir + "/" + image.file, c)) return 1;
  }
  return 0;
}
