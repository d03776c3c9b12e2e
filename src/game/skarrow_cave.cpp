// The game object: start values, the map and the pictures at start-up, and their release.
#include "game/skarrow_cave.h"

#include <array>

#include "game/pictures.h"

namespace {
constexpr std::array<olc::Sprite * SkarrowCave::*, kPictureCount> kHandles = {
#define SKARROW_PICTURE(handle, file, w, h, load) &SkarrowCave::handle,
#include "game/pictures.def"
};
}  // namespace

olc::Sprite* SkarrowCave::*PictureHandle(Picture p) {
  return kHandles[static_cast<size_t>(p)];
}

SkarrowCave::SkarrowCave() {
  sAppName = "Skarrow Cave";
  sTitleSuffix = " - Bellweir Project";
}

SkarrowCave::~SkarrowCave() {
  for (const PictureInfo& p : kLoadOrder) {
    delete (this->*PictureHandle(p.id));
    this->*PictureHandle(p.id) = nullptr;
  }
}

bool SkarrowCave::OnUserCreate() {
  BuildLevelMap();
  // A missing or unreadable picture leaves an empty sprite, which draws nothing.
  for (const PictureInfo& p : kLoadOrder)
    this->*PictureHandle(p.id) = new olc::Sprite(PicturePath(p, language));
  if (program != nullptr && program->afterCreate) program->afterCreate(*this);
  return true;
}

void SkarrowCave::SetLanguage(Language next) {
  const bool bLoaded = this->*PictureHandle(kLoadOrder[0].id) != nullptr;
  const bool bChanged = next != language;
  language = next;
  if (!bLoaded || !bChanged) return;
  // Only the worded pictures differ; each twin has the same size, so the record reads the same.
  for (const PictureInfo& p : kLoadOrder) {
    if (!IsWorded(p.id)) continue;
    olc::Sprite*& handle = this->*PictureHandle(p.id);
    delete handle;
    handle = new olc::Sprite(PicturePath(p, language));
  }
}
