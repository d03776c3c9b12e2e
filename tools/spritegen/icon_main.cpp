// skarrow-icongen OUTDIR: writes the program's icon at every size as OUTDIR/skarrow-cave-N.png.
#include <cstdio>
#include <string>

#include "icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skarrow-icongen OUTDIR\n");
    return 2;
  }
  for (const int32_t size : spritegen::IconSizes()) {
    const spritegen::Canvas c = spritegen::DrawIcon(size);
    const std::string file =
        std::string(argv[1]) + "/skarrow-cave-" + std::to_string(size) + ".png";
    if (c.w != size || olc::SavePng(file, c.w, c.h, c.px.data()) != olc::OK) {
      std::fprintf(stderr, "skarrow-icongen: could not write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
