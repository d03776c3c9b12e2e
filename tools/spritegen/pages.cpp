// The full-screen pages (sign panels, menu, coin popup) and the small screen pictures drawn over
// them (buttons, the E key, the coin counter's plate).
#include <algorithm>
#include <utility>

#include "label_font.h"
#include "images.h"
#include "palette.h"
#include "world/level.h"
#include "world/tiles.h"

namespace spritegen {
namespace {

using olc::Pixel;
using namespace layout;

// The cave wall, darkened, behind every page.
void Backdrop(Canvas& c, int32_t oy) {
  const Canvas stone = DrawStone();
  // The stone is sampled by y within the page, not by oy + y, so the pattern starts afresh on each
  // page of a stacked picture. Mix goes three fifths of the way to the dark colour.
  for (int32_t y = 0; y < kPageH; ++y)
    for (int32_t x = 0; x < kPageW; ++x)
      c.Set(x, oy + y, Mix(stone.Get(x % kCell, y % kCell), Pixel(18, 14, 12), 3, 5));
}

// A wooden board with nails at its corners and a light face inside.
void Board(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rim, Pixel face) {
  FillRect(c, x, y, w, h, pal::kWoodDark);
  DrawRect(c, x + 1, y + 1, w - 2, h - 2, pal::kWood);
  FillRect(c, x + rim, y + rim, w - 2 * rim, h - 2 * rim, face);
  DrawRect(c, x + rim - 1, y + rim - 1, w - 2 * rim + 2, h - 2 * rim + 2, pal::kOutline);
  // The nails fill pixels 2 and 3 in from each edge, and the outline lies at rim - 1. A rim under
  // 5 would let them touch the outline or the face.
  for (auto [nx, ny] :
       {std::pair{x + 2, y + 2}, {x + w - 4, y + 2}, {x + 2, y + h - 4}, {x + w - 4, y + h - 4}}) {
    FillRect(c, nx, ny, 2, 2, pal::kIron);
    c.Set(nx, ny, pal::kIronLight);
  }
}

void Post(Canvas& c, int32_t x, int32_t y0, int32_t y1) {
  FillRect(c, x, y0, 12, y1 - y0 + 1, pal::kWood);
  FillRect(c, x, y0, 2, y1 - y0 + 1, pal::kWoodLight);
  FillRect(c, x + 10, y0, 2, y1 - y0 + 1, pal::kWoodDark);
}

// A key cap seen from the front; pressed, its face sits lower on a shorter side.
void KeyCap(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, bool pressed, char label,
            int32_t scale) {
  // Both states end on the same bottom row; only the face moves. Raised, it leaves 6 rows of the
  // side visible below it; pressed, it leaves 3.
  const int32_t sink = pressed ? 3 : 0;
  FillBevelRect(c, x, y + 3, w, h - 3, 2, pal::kKeyEdge);
  FillBevelRect(c, x + 1, y + 4, w - 2, h - 5, 2, pal::kKeySide);
  FillBevelRect(c, x, y + sink, w, h - 6, 2, pal::kKeyEdge);
  FillBevelRect(c, x + 1, y + sink + 1, w - 2, h - 8, 2, pressed ? pal::kKeyPressed : pal::kKeyTop);
  const char text[2] = {label, 0};
  DrawTextCentred(c, Font::kRegular, x, y + sink, w, h - 6, text, pal::kKeyEdge, scale);
}

Canvas Button(const char* label, Pixel face, Pixel light) {
  Canvas c(62, 29);
  FillBevelRect(c, 0, 0, 62, 29, 3, pal::kOutline);
  FillBevelRect(c, 1, 1, 60, 27, 2, face);
  FillRect(c, 3, 2, 56, 2, light);
  FillRect(c, 3, 24, 56, 2, Shade(face, -34));
  // At scale 2 "Oui" is 34 x 14, so it starts at (14, 7). The darker copy one pixel down and right
  // goes first, so that the cream letters cover it.
  const int32_t tx = (62 - TextWidth(Font::kRegular, label, 2)) / 2;
  const int32_t ty = (29 - TextHeight(Font::kRegular, 2)) / 2;
  DrawText(c, Font::kRegular, tx + 1, ty + 1, label, Shade(face, -60), 2);
  DrawText(c, Font::kRegular, tx, ty, label, pal::kCream, 2);
  return c;
}

// The page number picks the 240-row-style slice through oy and also the tab that is drawn as open.
// The content area must come before the tabs, because the open tab paints over its top edge.
void MenuPage(Canvas& c, int32_t page, const PictureWords& words) {
  const int32_t oy = page * kPageH;
  const bool dark = page == 3;  // the help page carries light text
  const Pixel face = dark ? pal::kPageDark : pal::kParchment;
  Backdrop(c, oy);

  FillBevelRect(c, 56, oy + 14, 144, 34, 3, pal::kOutline);  // the title plaque
  FillBevelRect(c, 57, oy + 15, 142, 32, 3, pal::kWoodDark);
  FillBevelRect(c, 60, oy + 18, 136, 26, 2, pal::kWood);
  DrawTextCentred(c, Font::kRegular, 61, oy + 19, 136, 26, words.title, pal::kOutline, 2);
  DrawTextCentred(c, Font::kRegular, 60, oy + 18, 136, 26, words.title, pal::kCream, 2);
  DrawCoin(c, 36, oy + 31, 9);
  DrawCoin(c, 220, oy + 31, 9);

  // The content area, its top edge open under the page's own tab.
  FillRect(c, kContentLeft, oy + kTabBottom + 1, kContentRight - kContentLeft + 1,
           kContentBottom - kTabBottom, pal::kOutline);
  FillRect(c, kContentLeft + 1, oy + kTabBottom + 2, kContentRight - kContentLeft - 1,
           kContentBottom - kTabBottom - 2, dark ? pal::kPageDarkEdge : pal::kWoodLight);
  // Starts on the same row as the edge colour beneath it but ends two rows sooner and is two
  // pixels narrower on each side, so the edge shows at the sides and bottom and not at the top.
  FillRect(c, kContentLeft + 3, oy + kTabBottom + 2, kContentRight - kContentLeft - 5,
           kContentBottom - kTabBottom - 4, face);

  for (int32_t t = 0; t < 4; ++t) {
    const Span s = kTabs[t];
    const bool own = t == page;
    const int32_t w = s.hi - s.lo + 1, h = kTabBottom - kTabTop + 1;
    FillRect(c, s.lo, oy + kTabTop, w, h, pal::kOutline);
    const Pixel fill = own ? face : pal::kWood;
    // The page's own tab is filled h + 1 = 25 rows deep, rows 62 to 86, across its own bottom line
    // and the content's outline at row 85, so tab and page join. The other tabs stop at row 83 and
    // keep their bottom line.
    FillRect(c, s.lo + 1, oy + kTabTop + 1, w - 2, own ? h + 1 : h - 2, fill);
    if (!own) FillRect(c, s.lo + 1, oy + kTabTop + 1, w - 2, 1, pal::kWoodLight);
    const Pixel ink = own ? (dark ? pal::kCream : pal::kInkBrown) : pal::kCream;
    DrawTextCentred(c, Font::kRegular, s.lo, oy + kTabTop + 1, w, h - 1, words.tabs[t], ink);
  }
}

}  // namespace

// Any language other than kEnglish gets the French words. Each word may use only characters its
// font has: the last one is for the tiny font, with just seven capitals, the others for the
// regular one.
const PictureWords& WordsOf(Language language) {
  static constexpr PictureWords kFrench = {
      "Indices", {"Indice 1", "Indice 2", "Indice 3", "Aide"}, "Oui", "Non", "BIENTOT"};
  static constexpr PictureWords kEnglish = {
      "Hints", {"Hint 1", "Hint 2", "Hint 3", "Help"}, "Yes", "No", "SOON"};
  return language == Language::kEnglish ? kEnglish : kFrench;
}

Canvas DrawPanneauHint() {
  Canvas c(kPageW, kPageH);
  Backdrop(c, 0);
  // The posts start two rows above the board's lower edge, so the board has to be drawn after them
  // to hide their tops.
  Post(c, 44, 186, 239);
  Post(c, 200, 186, 239);
  Board(c, 6, 14, 244, 174, 6, pal::kParchment);
  for (int32_t seam : {45, 91, 137, 168})  // planks, joined between the lines of text
    FillRect(c, 12, seam, 232, 1, pal::kParchmentShade);
  return c;
}

Canvas DrawPanneauDino() {
  Canvas c(kPageW, kPageH);
  Backdrop(c, 0);
  Post(c, 44, 200, 239);
  Post(c, 200, 200, 239);
  Board(c, 6, 20, 244, 184, 6, pal::kParchment);

  // Room 1 as the map lays it out: its open cells are the dinosaur.
  auto body = [](int32_t x, int32_t y) {
    // Cells outside the room count as rock, including the map row just below it. This closes the
    // figure at the panel's edges and lets callers ask for neighbours without a check.
    if (x < 0 || y < 0 || x >= kLevelWidth || y >= kDinoRows) return false;
    return kLevelRows[size_t(y)][size_t(x)] != kStone;
  };
  const int32_t mapW = kLevelWidth * kDinoBlock, mapH = kDinoRows * kDinoBlock;
  DrawRect(c, kDinoLeft - 2, kDinoTop - 2, mapW + 4, mapH + 4, pal::kWoodDark);
  for (int32_t y = 0; y < kDinoRows; ++y)
    for (int32_t x = 0; x < kLevelWidth; ++x)
      for (int32_t j = 0; j < kDinoBlock; ++j)
        for (int32_t i = 0; i < kDinoBlock; ++i) {
          const int32_t px = kDinoLeft + x * kDinoBlock + i, py = kDinoTop + y * kDinoBlock + j;
          Pixel p;
          if (body(x, y)) {
            p = pal::kDino;
            // The last two of a cell's seven pixel rows are shaded, but only where rock lies
            // below.
            if (j >= kDinoBlock - 2 && !body(x, y + 1)) p = pal::kDinoShade;  // belly and feet
          } else {
            // The hatching follows panel pixels and not cell pixels, so its diagonals run on
            // unbroken from cell to cell.
            p = ((px + py) % 4 == 0) ? pal::kParchmentShade : pal::kParchment;  // rock, hatched
          }
          c.Set(px, py, p);
        }
  // An outline just outside the body, inside the rock cells.
  for (int32_t py = kDinoTop; py < kDinoTop + mapH; ++py)
    for (int32_t px = kDinoLeft; px < kDinoLeft + mapW; ++px) {
      auto cellBody = [&](int32_t qx, int32_t qy) {
        // Tested before the division, which rounds towards zero: pixel 22 would give (22 - 23) / 7
        // = 0 and be taken for column 0. Past the right or bottom edge the quotient is already out
        // of range and body answers false.
        if (qx < kDinoLeft || qy < kDinoTop) return false;
        return body((qx - kDinoLeft) / kDinoBlock, (qy - kDinoTop) / kDinoBlock);
      };
      // Decided from the map and not from colours already painted, so line pixels set earlier in
      // the loop cannot make the outline grow.
      if (!cellBody(px, py) && (cellBody(px + 1, py) || cellBody(px - 1, py) ||
                                cellBody(px, py + 1) || cellBody(px, py - 1)))
        c.Set(px, py, pal::kDinoLine);
    }
  // The eye: the hidden spot, drawn as the pensement that belongs there, and ringed.
  for (int32_t y = 0; y < kDinoRows; ++y)
    for (int32_t x = 0; x < kLevelWidth; ++x)
      if (kLevelRows[size_t(y)][size_t(x)] == kHiddenSpot) {
        // Half of 7 is 3, the exact middle pixel of the cell. The rings reach 6 pixels out, beyond
        // the cell, so they are drawn after the body and its outline.
        const int32_t cx = kDinoLeft + x * kDinoBlock + kDinoBlock / 2;
        const int32_t cy = kDinoTop + y * kDinoBlock + kDinoBlock / 2;
        DrawCircle(c, cx, cy, 6, pal::kMarkRed);
        DrawCircle(c, cx, cy, 5, pal::kMarkRed);
        FillCircle(c, cx, cy, 3, pal::kCream);
        DrawOrb(c, cx, cy, 3);
      }
  return c;
}

Canvas DrawMenu(Language language) {
  Canvas c(kPageW, 4 * kPageH);
  // The order of the pages is that of kTabs and of the words' tabs: one index serves all three.
  for (int32_t page = 0; page < 4; ++page) MenuPage(c, page, WordsOf(language));
  return c;
}

Canvas DrawPopup() {
  // A card over the paused cave; outside it the game shows through.
  Canvas c(kPageW, kPageH);
  FillBevelRect(c, 14, 26, 228, 156, 4, pal::kOutline);
  FillBevelRect(c, 15, 27, 226, 154, 4, pal::kGoldDark);
  FillBevelRect(c, 17, 29, 222, 150, 3, pal::kParchment);
  DrawRect(c, 20, 32, 216, 144, pal::kParchmentShade);
  for (int32_t k = 0; k < 8; ++k) {  // rays around the coin
    // Eight directions of length about 26, scaled to run from 27 to 31 pixels out, clear of the
    // coin's radius of 22. The multiplication must come first, as 27 / 26 alone is 1. A diagonal
    // 18 becomes 18 and 21, and negative values round the same way, which keeps the rays
    // symmetric.
    const int32_t dx[8] = {0, 18, 26, 18, 0, -18, -26, -18};
    const int32_t dy[8] = {-26, -18, 0, 18, 26, 18, 0, -18};
    DrawThickLine(c, 128 + dx[k] * 27 / 26, 61 + dy[k] * 27 / 26, 128 + dx[k] * 31 / 26,
                  61 + dy[k] * 31 / 26, 2, pal::kGold);
  }
  DrawCoin(c, 128, 61, 22);
  // The letter is 15 x 21 at scale 3, so it starts at (121, 51) and its middle falls on the coin's
  // centre, (128, 61).
  DrawTextCentred(c, Font::kRegular, 107, 40, 44, 44, "S", pal::kGoldDark, 3);
  KeyCap(c, 198, 140, 26, 30, false, 'H', 2);
  return c;
}

Canvas DrawBoutonOui(Language language) {
  return Button(WordsOf(language).yes, pal::kYes, pal::kYesLight);
}
Canvas DrawBoutonNon(Language language) {
  return Button(WordsOf(language).no, pal::kNo, pal::kNoLight);
}

Canvas DrawEKey() {
  Canvas c(kCell, 2 * kCell);
  // Two frames, raised above pressed, each in a cell of its own; the same offsets in both keep the
  // key in place when the frames are swapped.
  KeyCap(c, 3, 2, 26, 28, false, 'E', 2);
  KeyCap(c, 3, kCell + 2, 26, 28, true, 'E', 2);
  return c;
}

Canvas DrawCoinHud() {
  Canvas c(24, 17);
  FillBevelRect(c, 0, 0, 24, 17, 2, pal::kPageDarkEdge);
  FillBevelRect(c, 1, 1, 22, 15, 1, Pixel(30, 22, 16));
  // The centre is the icon's left edge plus the radius, so a new radius has to change both fives
  // to keep the coin clear of the digits.
  DrawCoin(c, kCoinIconLeft + 5, 8, 5);
  return c;
}

}  // namespace spritegen
