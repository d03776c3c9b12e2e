// skarrow-spritegen OUTDIR: draws every picture of the game and writes it into OUTDIR.
#include <cstdio>
#include <string>

#include "images.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skarrow-spritegen OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (const spritegen::ImageSpec& spec : spritegen::Catalogue()) {
    const spritegen::Canvas c = spec.draw();
    if (c.w != spec.w || c.h != spec.h) {
      std::fprintf(stderr, "%s: drawn %d x %d, listed %d x %d\n", spec.file.c_str(), c.w, c.h,
                   spec.w, spec.h);
      return 1;
    }
    if (olc::SavePng(dir + "/" + spec.file, c.w, c.h, c.px.data()) != olc::OK) return 1;
  }
  return 0;
}
