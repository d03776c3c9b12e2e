// The pictures as the game holds them: one handle per row of pictures.def, loaded once at the
// start (a worded one again when the language changes) and released with the game.
#pragma once

#include "game/language.h"
#include "game/pictures.h"
#include "olc/sprite.h"

struct Pictures {
#define SKARROW_PICTURE(handle, file, w, h, load) olc::Sprite* handle = nullptr;
#include "game/pictures.def"
};

// The table's handle of a picture.
olc::Sprite* Pictures::*PictureHandle(Picture p);

// Every picture, in the load order. A missing or unreadable one is an empty sprite, which draws
// nothing.
void LoadPictures(Pictures& pictures, Language language);
// The worded pictures again, in another language; nothing before LoadPictures.
void LoadWordedPictures(Pictures& pictures, Language language);
void ReleasePictures(Pictures& pictures);
