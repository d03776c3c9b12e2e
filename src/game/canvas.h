// Where a frame draws: the engine's screen, with the game's pictures and in the game's language;
// or nowhere, for a frame that no one will see (a ghost's game, a proof of a recording). Nothing
// the game decides reads a pixel, so a frame leaves the same state either way.
#pragma once

#include <cstdint>
#include <string>

#include "game/language.h"
#include "game/picture_table.h"
#include "game/screen.h"
#include "olc/pixel_game_engine.h"

class Canvas {
 public:
  // screen null: nothing is drawn.
  Canvas(olc::PixelGameEngine* screen, const Pictures& pictures, Language language)
      : pictures(pictures), language(language), screen_(screen) {}

  const Pictures& pictures;
  const Language language;

  bool Shown() const { return screen_ != nullptr; }
  // The screen's size, pixels; the game's own when nothing is drawn.
  int32_t ScreenWidth() const { return screen_ ? screen_->ScreenWidth() : kScreenWidth; }
  int32_t ScreenHeight() const { return screen_ ? screen_->ScreenHeight() : kScreenHeight; }

  void SetPixelMode(olc::Pixel::Mode m) {
    if (screen_) screen_->SetPixelMode(m);
  }
  olc::Pixel::Mode GetPixelMode() const {
    return screen_ ? screen_->GetPixelMode() : olc::Pixel::NORMAL;
  }
  void Draw(int32_t x, int32_t y, olc::Pixel p) {
    if (screen_) screen_->Draw(x, y, p);
  }
  void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, olc::Pixel p) {
    if (screen_) screen_->FillRect(x, y, w, h, p);
  }
  void DrawPartialSprite(int32_t x, int32_t y, const olc::Sprite* sprite, int32_t ox, int32_t oy,
                         int32_t w, int32_t h) {
    if (screen_) screen_->DrawPartialSprite(x, y, sprite, ox, oy, w, h);
  }
  void DrawStringDecal(const olc::vf2d& pos, const std::string& text, olc::Pixel colour,
                       const olc::vf2d& scale) {
    if (screen_) screen_->DrawStringDecal(pos, text, colour, scale);
  }

 private:
  olc::PixelGameEngine* screen_;
};
