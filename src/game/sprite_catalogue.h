// The 28 pictures the game loads, in load order, with the handle each one goes to.
#pragma once

#include <array>

#include "game/skarrow_cave.h"

struct SpriteFile {
  const char* path;  // relative to the working directory, matched exactly
  olc::Sprite* SkarrowCave::*handle;
};

extern const std::array<SpriteFile, 28> kSpriteCatalogue;
