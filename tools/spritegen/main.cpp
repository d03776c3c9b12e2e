// skarrow-spritegen OUTDIR: draws every picture of the game and writes it into OUTDIR, the
// English twins of the worded ones into OUTDIR/en (made when missing).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/pictures.h"
#include "images.h"
#include "palette_png.h"

namespace {

bool WriteAll(const std::vector<spritegen::ImageSpec>& images, const std::string& dir) {
  for (const spritegen::ImageSpec& image : images) {
    const spritegen::Canvas c = image.draw();
    if (c.w != image.w || c.h != image.h) {
      std::fprintf(stderr, "%s: drawn %d x %d, listed %d x %d\n", image.file.c_str(), c.w, c.h,
                   image.w, image.h);
      return false;
    }
    if (!spritegen::SavePicture(dir + "/" + image.file, c)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skarrow-spritegen OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::string english = dir + "/" + kEnglishSubfolder;
  if (mkdir(english.c_str(), 0777) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "skarrow-spritegen: cannot make %s: %s\n", english.c_str(),
                 std::strerror(errno));
    return 1;
  }
  if (!WriteAll(spritegen::Catalogue(), dir)) return 1;
  return WriteAll(spritegen::EnglishCatalogue(), english) ? 0 : 1;
}
