// Pictures: sprites loaded from PNG files within one budget, and PNG writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "olc/pixel.h"

namespace olc {

// All the pictures loaded from files together hold at most this many pixels (256 MB): far above
// what a game needs, far below what forged files could ask for. A picture past it is refused.
constexpr uint64_t kPicturePixelBudget = uint64_t(64) << 20;  // pixels
// The pixels that pictures loaded from files hold now.
uint64_t PicturePixelsHeld();

// A sprite's share of the pictures' budget, given back with its pixels. A copy of a sprite holds
// as much again: it holds the pixels again.
class PictureShare {
 public:
  PictureShare() = default;
  PictureShare(const PictureShare& o);
  PictureShare(PictureShare&& o) noexcept;
  PictureShare& operator=(const PictureShare& o);
  PictureShare& operator=(PictureShare&& o) noexcept;
  ~PictureShare();
  // Takes the pixels from the budget; false, taking nothing, when they would pass it.
  bool Take(uint64_t pixels);

 private:
  void Release();
  uint64_t pixels_ = 0;
};

class Sprite {
 public:
  Sprite() = default;
  Sprite(int32_t w, int32_t h);
  // Loads a PNG; on any failure the sprite stays 0 x 0 and one line on stderr says why.
  explicit Sprite(const std::string& sImageFile);

  rcode LoadFromFile(const std::string& sImageFile);
  // Fully transparent outside the sprite.
  Pixel GetPixel(int32_t x, int32_t y) const;
  bool SetPixel(int32_t x, int32_t y, Pixel p);
  Pixel* GetData() { return pColData.data(); }
  const Pixel* GetData() const { return pColData.data(); }

  int32_t width = 0;
  int32_t height = 0;
  std::vector<Pixel> pColData;

 private:
  PictureShare share_;  // none for a sprite the program makes itself
};

// Writes w x h pixels, row-major, as an 8-bit RGBA PNG.
rcode SavePng(const std::string& path, int32_t w, int32_t h, const Pixel* data);
inline rcode SavePng(const std::string& path, const Sprite& sprite) {
  return SavePng(path, sprite.width, sprite.height, sprite.GetData());
}

}  // namespace olc
