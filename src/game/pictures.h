// The pictures the game loads, from the one list in pictures.def: names, files, sizes and the
// load order, for the game, the generator and the tests. Needs nothing but the screen size.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/language.h"
#include "game/screen.h"

// One value per picture, in the rows' order.
enum class Picture : int32_t {
#define SKARROW_PICTURE(handle, file, w, h, load) handle,
#include "game/pictures.def"
};

struct PictureInfo {
  Picture id;
  const char* handle;  // the state record's field
  const char* file;    // name inside Sprite/
  int32_t w;           // pixels
  int32_t h;           // pixels
  int32_t load;        // position in the load order
};

constexpr std::array kPictures = {
#define SKARROW_PICTURE(handle, file, w, h, load) \
  PictureInfo{Picture::handle, #handle, file, w, h, load},
#include "game/pictures.def"
};
constexpr size_t kPictureCount = kPictures.size();

// The folder the game reads them from, relative to the working directory.
constexpr const char* kPictureFolder = "./Sprite/";

inline std::string PicturePath(const PictureInfo& p) {
  return std::string(kPictureFolder) + p.file;
}

// The pictures with a word on them. Each has an English twin of the same name and size in
// kEnglishPictureFolder; the French ones stay in Sprite/ itself.
constexpr std::array kWordedPictures = {Picture::sprMenu, Picture::sprBoutonOui,
                                        Picture::sprBoutonNon, Picture::sprSoonSign};
constexpr const char* kEnglishPictureFolder = "./Sprite/en/";
constexpr const char* kEnglishSubfolder = "en";  // inside Sprite/

constexpr bool IsWorded(Picture p) {
  for (Picture w : kWordedPictures) {
    if (w == p) return true;
  }
  return false;
}

// Where the game reads a picture in a language.
inline std::string PicturePath(const PictureInfo& p, Language language) {
  if (language == Language::kEnglish && IsWorded(p.id))
    return std::string(kEnglishPictureFolder) + p.file;
  return PicturePath(p);
}

// The pictures in the order the game loads them.
constexpr std::array<PictureInfo, kPictureCount> PicturesInLoadOrder() {
  std::array<PictureInfo, kPictureCount> order{};
  for (const PictureInfo& p : kPictures) order[static_cast<size_t>(p.load)] = p;
  return order;
}
constexpr std::array<PictureInfo, kPictureCount> kLoadOrder = PicturesInLoadOrder();

constexpr bool LoadPositionsArePermutation() {
  for (size_t i = 0; i < kPictureCount; ++i) {
    if (kLoadOrder[i].load != static_cast<int32_t>(i) ||
        kLoadOrder[i].id != kPictures[static_cast<size_t>(kLoadOrder[i].id)].id) {
      return false;
    }
  }
  return true;
}
static_assert(LoadPositionsArePermutation(), "each load position in pictures.def once");
