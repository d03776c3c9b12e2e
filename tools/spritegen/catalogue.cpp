// The generator's catalogue: the game's picture list (game/pictures.def) in load order, each with
// the function that draws it.
#include "images.h"

#include "game/pictures.h"

namespace spritegen {
namespace {

// No default: a picture added to the list without a drawing is a -Wswitch warning here.
Canvas (*DrawingOf(Picture p))() {
  // One row per picture.
  // clang-format off
  switch (p) {
    case Picture::sprStone: return DrawStone;
    case Picture::sprPlayer: return DrawPlayerSheet;
    case Picture::sprJumping: return DrawJumping;
    case Picture::sprSky: return DrawSky;
    case Picture::sprDinoSign: return DrawDinoSign;
    case Picture::sprChest: return DrawChest;
    case Picture::sprPensement: return DrawPensement;
    case Picture::sprDoor0: return DrawDoor0;
    case Picture::sprDoor1: return DrawDoor1;
    case Picture::sprSoonSign: return [] { return DrawSoonSign(); };
    case Picture::sprBalance: return DrawBalance;
    case Picture::sprHiddenTrapDoor: return DrawHiddenTrapDoor;
    case Picture::sprTrapdoor: return DrawTrapdoor;
    case Picture::sprTrapdoorOpen: return DrawTrapdoorOpen;
    case Picture::sprFakeStone: return DrawFakeStone;
    case Picture::sprIndice: return DrawIndice;
    case Picture::sprBalancePuzzle: return DrawBalancePuzzle;
    case Picture::sprHintSign: return DrawHintSign;
    case Picture::sprEKey: return DrawEKey;
    case Picture::sprPanneauHintHUD: return DrawPanneauHint;
    case Picture::sprPanneauDinoHUD: return DrawPanneauDino;
    case Picture::sprLampCoin: return DrawLampCoin;
    case Picture::sprLampCoinOff: return DrawLampCoinOff;
    case Picture::sprMenu: return [] { return DrawMenu(); };
    case Picture::sprPopup: return DrawPopup;
    case Picture::sprBoutonOui: return [] { return DrawBoutonOui(); };
    case Picture::sprBoutonNon: return [] { return DrawBoutonNon(); };
    case Picture::sprCoinHUD: return DrawCoinHud;
  }
  // clang-format on
  return nullptr;
}

// The English drawing of a worded picture; null for every other.
Canvas (*EnglishDrawingOf(Picture p))() {
  switch (p) {
    case Picture::sprSoonSign: return [] { return DrawSoonSign(Language::kEnglish); };
    case Picture::sprMenu: return [] { return DrawMenu(Language::kEnglish); };
    case Picture::sprBoutonOui: return [] { return DrawBoutonOui(Language::kEnglish); };
    case Picture::sprBoutonNon: return [] { return DrawBoutonNon(Language::kEnglish); };
    default: return nullptr;
  }
}

}  // namespace

const std::vector<ImageSpec>& EnglishCatalogue() {
  static const std::vector<ImageSpec> images = [] {
    std::vector<ImageSpec> v;
    for (const PictureInfo& p : kLoadOrder)
      if (IsWorded(p.id)) v.push_back({p.file, p.w, p.h, EnglishDrawingOf(p.id)});
    return v;
  }();
  return images;
}

const std::vector<ImageSpec>& Catalogue() {
  static const std::vector<ImageSpec> images = [] {
    std::vector<ImageSpec> v;
    for (const PictureInfo& p : kLoadOrder) v.push_back({p.file, p.w, p.h, DrawingOf(p.id)});
    return v;
  }();
  return images;
}

}  // namespace spritegen
