// skarrow-icongen OUTDIR [SIZE...]: writes the program's icon at every size the desktop asks for,
// or at the sizes given (the page's, web/icons/), as OUTDIR/skarrow-cave-N.png.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "icon.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: skarrow-icongen OUTDIR [SIZE...]\n");
    return 2;
  }
  std::vector<int32_t> sizes = spritegen::IconSizes();
  if (argc > 2) sizes.clear();
  for (int i = 2; i < argc; ++i) sizes.push_back(int32_t(std::strtol(argv[i], nullptr, 10)));
  for (const int32_t size : sizes) {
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
