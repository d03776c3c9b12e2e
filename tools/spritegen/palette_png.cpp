/*
 * Numbers the distinct colours of a canvas in one pass and hands libpng those numbers with a
 * matching colour table; a picture with too many colours leaves the pass early and goes out
 * through olc::SavePng.
 */
#include "palette_png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace spritegen {
namespace {

constexpr size_t kMostColours = 256;  // the most a PNG palette holds

uint32_t Key(olc::Pixel p) {
  return uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a;
}

}  // namespace

bool SavePicture(const std::string& path, const Canvas& c) {
  std::map<uint32_t, uint8_t> index;
  std::vector<png_byte> colours;  // RGBA, one entry a colour, in the order first met
  std::vector<png_byte> pixels(c.px.size());
  for (size_t i = 0; i < c.px.size(); ++i) {
    const olc::Pixel p = c.px[i];
    auto found = index.find(Key(p));
    if (found == index.end()) {
      // A 257th colour would need number 256, which a uint8_t cannot hold; exactly 256 still fit.
      if (index.size() == kMostColours) return olc::SavePng(path, c.w, c.h, c.px.data()) == olc::OK;
      // The size is read before the insert, so numbers start at 0 and colour n fills bytes 4n to
      // 4n + 3 of colours.
      found = index.emplace(Key(p), uint8_t(index.size())).first;
      colours.insert(colours.end(), {p.r, p.g, p.b, p.a});
    }
    pixels[i] = found->second;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(c.w);
  image.height = png_uint_32(c.h);
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  image.colormap_entries = png_uint_32(index.size());
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, colours.data()) != 0;
  if (!written) std::fprintf(stderr, "skarrow-spritegen: cannot write %s: %s\n", path.c_str(), image.message);
  png_image_free(&image);
  return written;
}

}  // namespace spritegen
