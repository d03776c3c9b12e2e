// The 28 pictures the game loads, each drawn by one function, and the layout choices that the
// pictures and their checks share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "game/language.h"
#include "game/screen.h"

namespace spritegen {

struct ImageSpec {
  std::string file;  // name inside Sprite/
  int32_t w;
  int32_t h;
  Canvas (*draw)();
};

// In the game's load order.
const std::vector<ImageSpec>& Catalogue();
// The English twins of the worded pictures (game/pictures.h), same names and sizes, written
// into the subfolder kEnglishSubfolder of Sprite/.
const std::vector<ImageSpec>& EnglishCatalogue();

// The words painted into the pictures, one set per language.
struct PictureWords {
  const char* title;     // the menu's plaque
  const char* tabs[4];   // the menu's tabs, in order
  const char* yes;       // the buttons
  const char* no;
  const char* soon;      // the sign at the end of the way, in the tiny font
};
const PictureWords& WordsOf(Language language);

namespace layout {
constexpr int32_t kCell = 32;  // pixels

// The dinosaur panel: room 1 of the map (rows 0 to kDinoRows - 1), one block per cell.
constexpr int32_t kDinoRows = 15;
constexpr int32_t kDinoBlock = 7;  // pixels per map cell
constexpr int32_t kDinoLeft = 23;  // panel pixel of map column 0
constexpr int32_t kDinoTop = 64;   // panel pixel of map row 0

// The menu: one page per tab, stacked.
constexpr int32_t kPageW = kScreenWidth;
constexpr int32_t kPageH = kScreenHeight;
constexpr int32_t kTabTop = 61;
constexpr int32_t kTabBottom = 84;  // included
struct Span {
  int32_t lo, hi;  // both included
};
constexpr Span kTabs[4] = {{10, 69}, {71, 130}, {132, 191}, {199, 249}};
constexpr int32_t kContentLeft = 6;
constexpr int32_t kContentRight = 249;
constexpr int32_t kContentBottom = 218;

// The coin counter plate: the icon stays right of the digits, which the game draws from
// plate pixel (2, 4).
constexpr int32_t kCoinIconLeft = 12;
}  // namespace layout

// The rock that every stone-like tile is made of, so that they join seamlessly.
Canvas DrawStone();

// World tiles
Canvas DrawIndice();
Canvas DrawFakeStone();
Canvas DrawHiddenTrapDoor();
Canvas DrawTrapdoor();
Canvas DrawTrapdoorOpen();
Canvas DrawLampCoin();
Canvas DrawLampCoinOff();
Canvas DrawChest();
Canvas DrawPensement();
Canvas DrawDoor0();
Canvas DrawDoor1();
Canvas DrawHintSign();
Canvas DrawDinoSign();
Canvas DrawSoonSign(Language language = Language::kFrench);
Canvas DrawSky();
Canvas DrawBalance();
Canvas DrawBalancePuzzle();

// The explorer
Canvas DrawPlayerSheet();
Canvas DrawJumping();

// Pages, buttons and small screen pictures
Canvas DrawPanneauHint();
Canvas DrawPanneauDino();
Canvas DrawMenu(Language language = Language::kFrench);
Canvas DrawPopup();
Canvas DrawBoutonOui(Language language = Language::kFrench);
Canvas DrawBoutonNon(Language language = Language::kFrench);
Canvas DrawEKey();
Canvas DrawCoinHud();

// Small shared motifs
void DrawOrb(Canvas& c, int32_t cx, int32_t cy, int32_t r);
void DrawCoin(Canvas& c, int32_t cx, int32_t cy, int32_t r);

}  // namespace spritegen
