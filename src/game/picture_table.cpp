// The pictures' table: loaded in the load order, a worded one again in another language.
#include "game/picture_table.h"

#include <array>

namespace {
constexpr std::array<olc::Sprite * Pictures::*, kPictureCount> kHandles = {
#define SKARROW_PICTURE(handle, file, w, h, load) &Pictures::handle,
#include "game/pictures.def"
};
}  // namespace

olc::Sprite* Pictures::*PictureHandle(Picture p) {
  return kHandles[static_cast<size_t>(p)];
}

void LoadPictures(Pictures& pictures, Language language) {
  for (const PictureInfo& p : kLoadOrder)
    pictures.*PictureHandle(p.id) = new olc::Sprite(PicturePath(p, language));
}

void LoadWordedPictures(Pictures& pictures, Language language) {
  if (pictures.*PictureHandle(kLoadOrder[0].id) == nullptr) return;
  // Only the worded pictures differ; each twin has the same size, so the record reads the same.
  for (const PictureInfo& p : kLoadOrder) {
    if (!IsWorded(p.id)) continue;
    olc::Sprite*& handle = pictures.*PictureHandle(p.id);
    delete handle;
    handle = new olc::Sprite(PicturePath(p, language));
  }
}

void ReleasePictures(Pictures& pictures) {
  for (const PictureInfo& p : kLoadOrder) {
    delete (pictures.*PictureHandle(p.id));
    pictures.*PictureHandle(p.id) = nullptr;
  }
}
