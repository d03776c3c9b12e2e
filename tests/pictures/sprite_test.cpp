// The committed pictures are exactly what the generator draws, and they carry what the game and
// the player need from them: sizes, clean alpha, the clues, room for the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "icon.h"
#include "images.h"
#include "olc/pixel_game_engine.h"
#include "palette.h"
#include "world/level.h"
#include "world/tiles.h"

namespace {

using olc::Pixel;
using spritegen::Canvas;
namespace layout = spritegen::layout;
namespace pal = spritegen::pal;

// Writes a colour as (r, g, b, a) for failure messages. The longest result has 20 characters, well
// within the buffer.
std::string Describe(Pixel p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d)", p.r, p.g, p.b, p.a);
  return buf;
}

// Brightness as the generator computes it. The tests call a pixel dark in a shaft below 36, and
// light enough to carry dark text from 170 up.
int32_t Luma(Pixel p) {
  return spritegen::Luma(p);
}

// Every picture drawn once for the whole suite.
const Canvas& Drawn(const std::string& file) {
  // The map is filled on the first call and not changed afterwards, so the references handed out
  // stay valid for the whole run and tests can hold several at once.
  static const std::map<std::string, Canvas> drawn = [] {
    std::map<std::string, Canvas> m;
    for (const auto& image : spritegen::Catalogue()) m.emplace(image.file, image.draw());
    return m;
  }();
  auto it = drawn.find(file);
  // An assertion that returns early needs a void function, so an unknown name records a failure
  // and yields an empty 0 x 0 canvas instead. The size checks of the caller then fail too.
  if (it == drawn.end()) {
    ADD_FAILURE() << "no picture named " << file;
    static const Canvas empty(0, 0);
    return empty;
  }
  return it->second;
}

// The English twins, drawn once too.
const Canvas& DrawnEnglish(const std::string& file) {
  // Holds just the pictures that have an English version. Asking for any other name is a failure
  // and does not fall back to the French picture.
  static const std::map<std::string, Canvas> drawn = [] {
    std::map<std::string, Canvas> m;
    for (const auto& image : spritegen::EnglishCatalogue()) m.emplace(image.file, image.draw());
    return m;
  }();
  auto it = drawn.find(file);
  if (it == drawn.end()) {
    ADD_FAILURE() << "no English picture named " << file;
    static const Canvas empty(0, 0);
    return empty;
  }
  return it->second;
}

// A 32 x 32 cell of a sheet.
Canvas Cell(const Canvas& sheet, int32_t col, int32_t row) {
  // Copies the cell out, so that single frames can be compared, counted or mirrored like whole
  // pictures. Column 2 of row 3 starts at pixel (64, 96).
  Canvas c(layout::kCell, layout::kCell);
  spritegen::CopyBlock(c, 0, 0, sheet, col * layout::kCell, row * layout::kCell, layout::kCell,
                       layout::kCell);
  return c;
}

// Exact equality: both dimensions and every pixel, with no tolerance.
bool Same(const Canvas& a, const Canvas& b) {
  return a.w == b.w && a.h == b.h && a.px == b.px;
}

int32_t CountColour(const Canvas& c, Pixel p) {
  int32_t n = 0;
  for (Pixel q : c.px) n += q == p;
  return n;
}

// The names and sizes the game loads, in its order.
struct Expected {
  const char* file;
  int32_t w, h;
};
// Written out by hand and not derived from the catalogue, so that a renamed, resized or reordered
// picture in the generator shows up as a difference.
constexpr Expected kCatalogue[] = {
    {"Stone.png", 32, 32},
    {"Sprite.png", 192, 384},
    {"Jumping.png", 32, 32},
    {"Sky.png", 32, 32},
    {"DinoSign.png", 32, 32},
    {"Chest.png", 32, 64},
    {"Pensement.png", 32, 32},
    {"Door0.png", 32, 32},
    {"Door1.png", 32, 32},
    {"SoonSign.png", 32, 32},
    {"Balance.png", 32, 32},
    {"HiddenTrapDoor.png", 32, 32},
    {"Trapdoor.png", 32, 32},
    {"Trapdooropen.png", 32, 32},
    {"FakeStone.png", 32, 32},
    {"Indice.png", 32, 32},
    {"BALANCEPUZZLE.png", 64, 32},
    {"HintSign.png", 32, 32},
    {"E-Key.png", 32, 64},
    {"PanneauHintHUD.png", 256, 240},
    {"PanneauDinoHUD.png", 256, 240},
    {"LampCoinSprite.png", 32, 256},
    {"LampCoinEteinte.png", 32, 32},
    {"Menu.png", 256, 960},
    {"Popup.png", 256, 240},
    {"BoutonOui.png", 62, 29},
    {"BoutonNon.png", 62, 29},
    {"SkarrowCoinHUD.png", 24, 17},
};

TEST(SpriteCatalogue, NamesAndSizesInLoadOrder) {
  const auto& specs = spritegen::Catalogue();
  // Has to stop the test on a mismatch, because the loop below uses the same index for both lists.
  ASSERT_EQ(specs.size(), std::size(kCatalogue));
  for (size_t i = 0; i < specs.size(); ++i) {
    SCOPED_TRACE(kCatalogue[i].file);
    EXPECT_EQ(specs[i].file, kCatalogue[i].file) << "load position " << i;
    const Canvas& c = Drawn(specs[i].file);
    EXPECT_EQ(c.w, kCatalogue[i].w);
    EXPECT_EQ(c.h, kCatalogue[i].h);
  }
}

// Compares a file on disk with the drawing pixel by pixel. A wrong size ends only this helper, so
// the caller goes on to its next file.
void ExpectFileIsTheDrawing(const std::string& path, const Canvas& drawn) {
  const olc::Sprite file(path);
  ASSERT_EQ(file.width, drawn.w) << "run skarrow-spritegen Sprite to redraw";
  ASSERT_EQ(file.height, drawn.h);
  int32_t differing = 0;
  for (int32_t y = 0; y < drawn.h; ++y)
    for (int32_t x = 0; x < drawn.w; ++x) {
      // The counter goes up only for pixels that differ, and the first of them alone is reported
      // with its place and colours. A wholly changed picture thus gives two messages, not
      // thousands.
      const Pixel want = drawn.Get(x, y), got = file.GetPixel(x, y);
      if (want != got && differing++ == 0)
        ADD_FAILURE() << "first difference at (" << x << ", " << y << "): drawn "
                      << Describe(want) << ", file " << Describe(got);
    }
  EXPECT_EQ(differing, 0) << "pixels that differ";
}

TEST(SpriteFiles, CommittedFilesEqualTheGenerator) {
  for (const Expected& e : kCatalogue) {
    SCOPED_TRACE(e.file);
    ExpectFileIsTheDrawing(std::string(SKARROW_SPRITE_DIR) + "/" + e.file, Drawn(e.file));
  }
}

// The English twins: exactly the worded pictures, each at its French name and size.
TEST(EnglishSprites, AreTheWordedPicturesAtTheirFrenchNamesAndSizes) {
  std::vector<std::string> files;
  for (const auto& image : spritegen::EnglishCatalogue()) files.push_back(image.file);
  // Compares the order as well as the names, so a worded picture added to the English catalogue
  // has to be added here too.
  EXPECT_EQ(files, (std::vector<std::string>{"SoonSign.png", "Menu.png", "BoutonOui.png",
                                             "BoutonNon.png"}));
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Canvas& en = DrawnEnglish(file);
    const Canvas& fr = Drawn(file);
    EXPECT_EQ(en.w, fr.w);
    EXPECT_EQ(en.h, fr.h);
  }
}

TEST(EnglishSpriteFiles, CommittedFilesEqualTheGenerator) {
  for (const auto& image : spritegen::EnglishCatalogue()) {
    SCOPED_TRACE("en/" + image.file);
    ExpectFileIsTheDrawing(std::string(SKARROW_SPRITE_DIR) + "/en/" + image.file,
                           DrawnEnglish(image.file));
  }
}

// Only the words change: every pixel where a twin differs from the French picture lies in one
// of the places that carry a word, and each such place does differ.
TEST(EnglishSprites, DifferFromTheFrenchOnlyWhereTheWordsAre) {
  // A rectangle in which the two languages may differ. Everything outside all of a picture's
  // rectangles has to be identical.
  struct Place {
    int32_t x0, y0, x1, y1;  // both corners included
  };
  struct Case {
    const char* file;
    std::vector<Place> words;
  };
  std::vector<Case> cases = {{"SoonSign.png", {{1, 5, 30, 13}}},
                             {"BoutonOui.png", {{4, 5, 57, 23}}},
                             {"BoutonNon.png", {{4, 5, 57, 23}}}};
  Case menu{"Menu.png", {}};
  // The menu image stacks four pages, and each repeats the title and the tab labels, so every page
  // needs its own rectangles moved down by its offset.
  for (int32_t page = 0; page < 4; ++page) {
    const int32_t oy = page * layout::kPageH;
    menu.words.push_back({61, oy + 19, 196, oy + 45});  // the title on its plaque
    // The rectangle starts one pixel inside the tab's left, right and top edges. A change in those
    // border lines therefore counts as a change outside the words.
    for (const layout::Span& tab : layout::kTabs)
      menu.words.push_back({tab.lo + 1, oy + layout::kTabTop + 1, tab.hi - 1,
                            oy + layout::kTabBottom});
  }
  cases.push_back(menu);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Canvas& en = DrawnEnglish(c.file);
    const Canvas& fr = Drawn(c.file);
    ASSERT_EQ(en.w, fr.w);
    ASSERT_EQ(en.h, fr.h);
    // One counter for each rectangle: a picture can differ in some places and still have a label
    // that was left in French, and a single total would hide that.
    std::vector<int32_t> changed(c.words.size(), 0);
    int32_t outside = 0;
    for (int32_t y = 0; y < en.h; ++y)
      for (int32_t x = 0; x < en.w; ++x) {
        if (en.Get(x, y) == fr.Get(x, y)) continue;
        bool inWord = false;
        // The loop does not stop at the first match, so a pixel inside two overlapping rectangles
        // would count for both.
        for (size_t k = 0; k < c.words.size(); ++k) {
          const Place& p = c.words[k];
          if (x >= p.x0 && x <= p.x1 && y >= p.y0 && y <= p.y1) inWord = true, ++changed[k];
        }
        if (!inWord && outside++ == 0)
          ADD_FAILURE() << "changed outside the words at (" << x << ", " << y << ")";
      }
    EXPECT_EQ(outside, 0) << "pixels changed outside the words";
    for (size_t k = 0; k < c.words.size(); ++k)
      EXPECT_GT(changed[k], 0) << "word place " << k << " is still the French one";
  }
}

// The page's icons (web/icons/, named by its manifest) are committed, since the WebAssembly build
// cannot run the generator: each must be the generator's drawing at its size.
TEST(PageIcons, CommittedFilesEqualTheGenerator) {
  for (const int32_t size : {32, 192, 512}) {
    const std::string file =
        std::string(SKARROW_WEB_ICON_DIR) + "/skarrow-cave-" + std::to_string(size) + ".png";
    SCOPED_TRACE(file);
    const olc::Sprite icon(file);
    const Canvas drawn = spritegen::DrawIcon(size);
    ASSERT_EQ(icon.width, size) << "run skarrow-icongen web/icons 32 192 512 to redraw";
    ASSERT_EQ(icon.height, size);
    // Only the number of differing pixels is reported here. One is enough to fail, since the
    // committed icon has to be redrawn whenever the drawing changes.
    int32_t differing = 0;
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) differing += drawn.Get(x, y) != icon.GetPixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels that differ from the drawing";
  }
}

TEST(SpriteAlpha, EveryPixelIsFullyDrawnOrFullyTransparent) {
  for (const Expected& e : kCatalogue) {
    SCOPED_TRACE(e.file);
    const Canvas& c = Drawn(e.file);
    int32_t opaque = 0;
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x) {
        const Pixel p = c.Get(x, y);
        // Ends the whole test at the first half-transparent pixel, because a soft edge would
        // otherwise produce a message for each of its pixels. The pictures later in the list are
        // then not looked at.
        if (p.a != 0 && p.a != 255) {
          ADD_FAILURE() << "alpha " << int(p.a) << " at (" << x << ", " << y << ")";
          return;
        }
        // A transparent pixel has to be zero in all its channels, so (0, 0, 0, 0) is the one
        // accepted form.
        if (p.a == 0 && (p.r | p.g | p.b) != 0)
          ADD_FAILURE() << "transparent pixel with colour at (" << x << ", " << y << ")";
        opaque += p.a == 255;
      }
    EXPECT_GT(opaque, 0) << "a picture with nothing drawn";
  }
}

TEST(StoneLikeTiles, AreOpaqueAndJoinTheRockAtTheirSides) {
  // Drawn without a fill in the middle of rock: no hole may show the screen beneath, and the
  // outer columns must continue the neighbouring stone cells.
  const Canvas& stone = Drawn("Stone.png");
  for (const char* file : {"Stone.png", "Indice.png", "FakeStone.png", "HiddenTrapDoor.png",
                           "Trapdoor.png", "Trapdooropen.png"}) {
    SCOPED_TRACE(file);
    const Canvas& c = Drawn(file);
    int32_t holes = 0;
    for (Pixel p : c.px) holes += p.a != 255;
    EXPECT_EQ(holes, 0) << "transparent pixels";
    // Only columns 0 and 31 have to equal the plain stone; what lies between them may differ
    // freely. The break leaves the inner loop alone, so each row reports at most one difference
    // and the next row is still checked.
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x : {0, 31}) {
        if (c.Get(x, y) != stone.Get(x, y)) {
          ADD_FAILURE() << "column " << x << " row " << y << ": " << Describe(c.Get(x, y))
                        << ", stone has " << Describe(stone.Get(x, y));
          break;
        }
      }
  }
}

TEST(ClueStone, DiffersFromTheRockInOneSmallSpot) {
  const Canvas& stone = Drawn("Stone.png");
  const Canvas& clue = Drawn("Indice.png");
  // The box starts inside out, with its minimum at 32 and its maximum at -1, so the first
  // differing pixel sets all four sides. If nothing differed, the width would come out as -32 and
  // pass its limit; the minimum of 8 pixels catches that case.
  int32_t n = 0, x0 = 32, y0 = 32, x1 = -1, y1 = -1;
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      if (stone.Get(x, y) != clue.Get(x, y)) {
        ++n;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  EXPECT_GE(n, 8) << "too few pixels differ to be noticed";
  EXPECT_LE(n, 64) << "too many pixels differ: it no longer passes for rock";
  EXPECT_LE(x1 - x0 + 1, 12) << "the difference spreads over columns " << x0 << " to " << x1;
  EXPECT_LE(y1 - y0 + 1, 14) << "the difference spreads over rows " << y0 << " to " << y1;
}

TEST(ShaftTiles, OpenAWayDownThroughTheMiddle) {
  // Where the player falls, the open trapdoor, the hidden trapdoor and the fake stones show a
  // dark column from top to bottom; the rock does not.
  struct Case {
    const char* file;
    bool open;
  };
  for (const Case& k : {Case{"Trapdooropen.png", true},
                        {"HiddenTrapDoor.png", true},
                        {"FakeStone.png", true},
                        {"Stone.png", false}}) {
    SCOPED_TRACE(k.file);
    const Canvas& c = Drawn(k.file);
    int32_t dark = 0;
    // Column 16 stands for the middle of the tile. An open tile needs all 32 of its rows dark,
    // since one lighter pixel would break the shaft, while plain rock must stay below half.
    for (int32_t y = 0; y < 32; ++y) dark += Luma(c.Get(16, y)) < 36;
    if (k.open) {
      EXPECT_EQ(dark, 32) << "dark pixels in column 16";
    } else {
      EXPECT_LT(dark, 16) << "dark pixels in column 16";
    }
  }
}

TEST(ShaftTiles, TheClosedTrapdoorShutsTheWholeWayDownAtTheFloor) {
  // The way down is the columns that are dark from top to bottom in the fake stone; the shut
  // hatch lies across every one of them in the rows the player stands on.
  const Canvas& shaft = Drawn("FakeStone.png");
  const Canvas& hatch = Drawn("Trapdoor.png");
  constexpr int32_t kFloorRows = 2;  // the hatch's top face, under the player's feet
  int32_t way = 0;
  for (int32_t x = 0; x < 32; ++x) {
    bool down = true;
    // A column belongs to the way down only if all 32 of its rows are dark, so one lighter pixel
    // rules it out.
    for (int32_t y = 0; y < 32; ++y) down = down && Luma(shaft.Get(x, y)) < 36;
    if (!down) continue;
    ++way;
    // Looks at rows 0 and 1 of the hatch in this column. After a gap the break leaves the row loop
    // only, so each open column is reported once.
    for (int32_t y = 0; y < kFloorRows; ++y)
      if (Luma(hatch.Get(x, y)) < 36) {
        ADD_FAILURE() << "a gap in the shut hatch at (" << x << ", " << y
                      << "): " << Describe(hatch.Get(x, y));
        break;
      }
  }
  // Keeps the test from passing for nothing: with no dark columns in the fake stone, the check of
  // the hatch would not run at all.
  EXPECT_GE(way, 12) << "columns of the way down";
}

TEST(DinoPanel, DrawsRoomOneCellByCellWithTheEyeOnTheHiddenSpot) {
  // The level is indexed by row first, so this is the cell at x 6, y 3. If the hidden spot moves
  // in the map, the test stops here, before it blames the picture.
  ASSERT_EQ(kLevelRows[3][6], kHiddenSpot) << "the map's hidden spot moved";
  const Canvas& panel = Drawn("PanneauDinoHUD.png");
  // Samples the middle pixel of a map cell on the panel, away from the borders between
  // neighbouring blocks.
  auto centre = [&](int32_t x, int32_t y) {
    return panel.Get(layout::kDinoLeft + x * layout::kDinoBlock + layout::kDinoBlock / 2,
                     layout::kDinoTop + y * layout::kDinoBlock + layout::kDinoBlock / 2);
  };
  // The channels are widened to int before the sum, so nothing wraps: a red of 200 gives 280,
  // which no blue can exceed.
  auto blue = [](Pixel p) { return p.b > p.r + 80; };
  auto green = [](Pixel p) { return p.g > p.r + 40 && p.g > p.b + 40; };
  // Walks the rows of the map that the panel shows. A cell has to be green exactly when the map
  // has no stone there; the hidden spot is left out of that rule because the eye is painted over
  // it.
  for (int32_t y = 0; y < layout::kDinoRows; ++y)
    for (int32_t x = 0; x < kLevelWidth; ++x) {
      const bool open = kLevelRows[size_t(y)][size_t(x)] != kStone;
      const Pixel p = centre(x, y);
      SCOPED_TRACE("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") " + Describe(p));
      if (x == 6 && y == 3) {
        EXPECT_TRUE(blue(p)) << "the eye is not on the hidden spot";
      } else {
        EXPECT_FALSE(blue(p)) << "an eye outside the hidden spot";
        EXPECT_EQ(green(p), open) << (open ? "an open cell not in the body" : "rock in the body");
        if (!open) {
          EXPECT_GE(Luma(p), 170) << "rock should stay light parchment";
        }
      }
    }
  // The red ring around the eye centres on the same cell.
  int64_t sx = 0, sy = 0, n = 0;
  for (int32_t y = 0; y < panel.h; ++y)
    for (int32_t x = 0; x < panel.w; ++x)
      if (panel.Get(x, y) == pal::kMarkRed) sx += x, sy += y, ++n;
  ASSERT_GT(n, 0) << "no marking ring";
  EXPECT_EQ((sx / n - layout::kDinoLeft) / layout::kDinoBlock, 6);
  EXPECT_EQ((sy / n - layout::kDinoTop) / layout::kDinoBlock, 3);
}

// A rectangle in the coordinates of one page, with the row at which that page starts. The help
// text uses offset 720, so its rows 96 to 148 are rows 816 to 868 of the image.
struct Area {
  const char* what;
  int32_t y0;              // offset of the page inside its image
  int32_t x0, ya, x1, yb;  // both corners included
};

void ExpectArea(const Canvas& c, const Area& a, bool light) {
  SCOPED_TRACE(a.what);
  for (int32_t y = a.ya; y <= a.yb; ++y)
    for (int32_t x = a.x0; x <= a.x1; ++x) {
      const Pixel p = c.Get(x, a.y0 + y);
      // Light means a brightness of 170 or more and dark means 60 or less. Values between the two
      // fail both ways, because text of either kind would be hard to read on them.
      const bool ok = p.a == 255 && (light ? Luma(p) >= 170 : Luma(p) <= 60);
      if (!ok) {
        ADD_FAILURE() << "screen (" << x << ", " << y << ") is " << Describe(p) << ", want "
                      << (light ? "light" : "dark");
        return;
      }
    }
}

TEST(Pages, LeaveLightOrDarkRoomWhereTheTextsAreDrawn) {
  // Text boxes from the first line's top-left to the longest line's end (5.6 x 7.2 pixels a
  // character at the game's scales), a few pixels of margin round them.
  ExpectArea(Drawn("Popup.png"), {"popup lines", 0, 24, 96, 216, 134}, true);
  // The longest line of the welcome text has 37 characters from x 29, so it ends near 29 + 37 *
  // 5.6 = 236, inside the right limit of 239.
  ExpectArea(Drawn("PanneauHintHUD.png"), {"hint panel lines", 0, 26, 31, 239, 163}, true);
  const Canvas& menu = Drawn("Menu.png");
  // The first three pages share one light layout, and the rectangles meet without a gap: the lines
  // end at row 147 and the button area starts at 148. The fourth page is checked apart because its
  // ground is dark.
  for (int32_t page = 0; page < 3; ++page) {
    SCOPED_TRACE("menu page " + std::to_string(page));
    ExpectArea(menu, {"purchase and hint lines", page * 240, 20, 96, 228, 147}, true);
    ExpectArea(menu, {"around the buttons", page * 240, 55, 148, 202, 182}, true);
  }
  ExpectArea(menu, {"help text", 3 * 240, 23, 96, 222, 148}, false);
  ExpectArea(Drawn("SkarrowCoinHUD.png"), {"coin digit", 0, 2, 4, 11, 15}, false);
}

TEST(CoinHud, ShowsTheCoinRightOfTheDigits) {
  const Canvas& hud = Drawn("SkarrowCoinHUD.png");
  int32_t gold = 0;
  for (int32_t y = 0; y < hud.h; ++y)
    for (int32_t x = 0; x < hud.w; ++x) {
      const bool isGold = hud.Get(x, y) == pal::kGold;
      // Counting the gold keeps the position check from passing on a picture without a coin.
      gold += isGold;
      if (isGold) {
        EXPECT_GE(x, layout::kCoinIconLeft) << "coin pixel at (" << x << ", " << y << ")";
      }
    }
  EXPECT_GE(gold, 30) << "coin pixels";
}

void ExpectMenuTabs(const Canvas& menu) {
  // First and last column of each tab, both included. Single columns lie between the first three
  // tabs, and seven columns, 192 to 198, before the last; of those the test samples both ends and
  // the middle.
  constexpr int32_t kBoxes[4][2] = {{10, 69}, {71, 130}, {132, 191}, {199, 249}};
  constexpr int32_t kGaps[] = {70, 131, 192, 195, 198};
  for (int32_t page = 0; page < 4; ++page) {
    const int32_t oy = page * 240;
    Pixel fill[4];
    for (int32_t t = 0; t < 4; ++t) {
      SCOPED_TRACE("page " + std::to_string(page) + " tab " + std::to_string(t));
      const int32_t lo = kBoxes[t][0], hi = kBoxes[t][1];
      // The tab's top-left corner pixel serves as the reference colour, so the whole outline has
      // to be one colour without fixing which.
      const Pixel border = menu.Get(lo, oy + 61);
      for (int32_t y = 61; y <= 84; ++y) {  // the tab's sides run along the box's edges
        EXPECT_EQ(menu.Get(lo, oy + y), border) << "left edge, row " << y;
        EXPECT_EQ(menu.Get(hi, oy + y), border) << "right edge, row " << y;
      }
      for (int32_t x = lo; x <= hi; ++x) EXPECT_EQ(menu.Get(x, oy + 61), border) << "top, x " << x;
      // The tab's background is read just inside the left edge, where no label may reach. The
      // columns beside both edges must be this colour from row 63 to 83, which leaves the label to
      // the columns between.
      fill[t] = menu.Get(lo + 1, oy + 70);
      for (int32_t y = 63; y <= 83; ++y) {
        EXPECT_EQ(menu.Get(lo + 1, oy + y), fill[t]) << "inside the left edge, row " << y;
        EXPECT_EQ(menu.Get(hi - 1, oy + y), fill[t]) << "inside the right edge, row " << y;
      }
      int32_t ink = 0;
      for (int32_t y = 63; y <= 83; ++y)
        for (int32_t x = lo + 2; x <= hi - 2; ++x) ink += menu.Get(x, oy + y) != fill[t];
      EXPECT_GE(ink, 20) << "no label";
    }
    for (int32_t t = 0; t < 4; ++t) {
      SCOPED_TRACE("page " + std::to_string(page) + " tab " + std::to_string(t));
      // Only the page's own tab has to stand out. The other three may share one colour.
      if (t != page) {
        EXPECT_NE(fill[t], fill[page]) << "own tab not highlighted";
      }
    }
    // The own tab opens into the content area below it.
    EXPECT_EQ(menu.Get(kBoxes[page][0] + 5, oy + 85), fill[page]) << "page " << page;
    EXPECT_EQ(menu.Get(128, oy + 120), fill[page]) << "page " << page;
    // A gap column must not have the fill of any tab, or two tabs would seem joined there.
    for (int32_t x : kGaps)
      for (int32_t y = 63; y <= 83; ++y)
        for (int32_t t = 0; t < 4; ++t)
          if (menu.Get(x, oy + y) == fill[t]) {
            ADD_FAILURE() << "page " << page << ": tab colour in the gap at (" << x << ", " << y
                          << ")";
            // Puts both inner loop variables past their ends, so each gap column reports once and
            // the test moves on to the next.
            t = 4, y = 84;
          }
  }
}

TEST(MenuTabs, MatchTheHitBoxesAndMarkTheirOwnPage) {
  {
    // The braces end this trace before the English one begins, so a failure names one language
    // only.
    SCOPED_TRACE("French");
    ExpectMenuTabs(Drawn("Menu.png"));
  }
  SCOPED_TRACE("English");
  ExpectMenuTabs(DrawnEnglish("Menu.png"));
}

TEST(PlayerSheet, FacesBothWaysCarriesItemsAndStandsOnTheCellFloor) {
  const Canvas& sheet = Drawn("Sprite.png");
  // The sheet has 6 x 12 cells. Columns come in pairs, facing right and then left, and k picks
  // what is carried: 0 for nothing, 1 for the pensement, 2 for the key.
  for (int32_t row = 0; row < 12; ++row)
    for (int32_t k = 0; k < 3; ++k) {
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(2 * k));
      const Canvas right = Cell(sheet, 2 * k, row), left = Cell(sheet, 2 * k + 1, row);
      EXPECT_TRUE(Same(spritegen::MirrorX(right), left)) << "left column is not the mirror";
      const int32_t orb = CountColour(right, pal::kOrb);
      const int32_t key = CountColour(right, pal::kGold);
      if (k == 1) {
        EXPECT_GT(orb, 0) << "pensement not carried";
      } else {
        EXPECT_EQ(orb, 0) << "pensement pixels";
      }
      // The key is found by its gold. One gold pixel is tolerated in the other columns, so the
      // check asks for at least 8 here and at most 1 there.
      if (k == 2) {
        EXPECT_GE(key, 8) << "key not carried";
      } else {
        EXPECT_LE(key, 1) << "gold pixels";
      }
      // The idle and walk rows 0 to 8 need at least one opaque pixel in the bottom row of the
      // cell, or the player would seem to float. The jump rows 9 to 11 are exempt.
      if (row <= 8) {
        int32_t feet = 0;
        for (int32_t x = 0; x < 32; ++x) feet += right.Opaque(x, 31);
        EXPECT_GT(feet, 0) << "the explorer does not reach the bottom of the cell";
      }
    }
  for (int32_t k = 0; k < 6; ++k) {
    SCOPED_TRACE("column " + std::to_string(k));
    EXPECT_FALSE(Same(Cell(sheet, k, 0), Cell(sheet, k, 1))) << "idle rows 0 and 1 are equal";
    EXPECT_TRUE(Same(Cell(sheet, k, 9), Cell(sheet, k, 11))) << "row 9 is not the jump pose";
    EXPECT_TRUE(Same(Cell(sheet, k, 10), Cell(sheet, k, 11))) << "row 10 is not the jump pose";
    // Walk rows 2 to 8 are compared in pairs, each with the later ones only, which makes 21
    // comparisons a column. Two equal rows would look like a pause in the walk.
    for (int32_t a = 2; a <= 8; ++a) {
      EXPECT_FALSE(Same(Cell(sheet, k, a), Cell(sheet, k, 11))) << "walk row " << a << " = jump";
      for (int32_t b = a + 1; b <= 8; ++b)
        EXPECT_FALSE(Same(Cell(sheet, k, a), Cell(sheet, k, b)))
            << "walk rows " << a << " and " << b << " are equal";
    }
  }
}

TEST(Lamps, FlickerEveryFrameAndTheSpentLampIsOut) {
  const Canvas& lit = Drawn("LampCoinSprite.png");
  const Pixel flames[] = {pal::kFlameOuter, pal::kFlameMid, pal::kFlameCore};
  for (int32_t f = 0; f < 8; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Canvas frame = Cell(lit, 0, f);
    // The remainder compares frame 7 with frame 0, so the loop has no still moment where it starts
    // over.
    EXPECT_FALSE(Same(frame, Cell(lit, 0, (f + 1) % 8))) << "same as the next frame";
    int32_t flame = 0;
    for (Pixel p : flames) flame += CountColour(frame, p);
    EXPECT_GE(flame, 10) << "flame pixels";
  }
  const Canvas& off = Drawn("LampCoinEteinte.png");
  // The same three colours that prove the flame in the lit frames must be wholly absent here.
  for (Pixel p : flames) EXPECT_EQ(CountColour(off, p), 0) << "flame colour " << Describe(p);
  EXPECT_EQ(CountColour(off, pal::kGoldLight), 0) << "a coin still hangs from the spent lamp";
}

TEST(TwoStatePictures, ShowBothStates) {
  const Canvas& chest = Drawn("Chest.png");
  EXPECT_FALSE(Same(Cell(chest, 0, 0), Cell(chest, 0, 1))) << "chest closed equals opened";
  EXPECT_FALSE(Same(Drawn("Door0.png"), Drawn("Door1.png")));
  EXPECT_FALSE(Same(Drawn("Trapdoor.png"), Drawn("Trapdooropen.png")));
  EXPECT_FALSE(Same(Drawn("BoutonOui.png"), Drawn("BoutonNon.png")));
  // The pressed key sits lower.
  const Canvas& key = Drawn("E-Key.png");
  // Finds the first row from the top that holds a key-face colour, raised or pressed. With neither
  // present it gives -1, which the two checks below turn into a failure.
  auto top = [](const Canvas& c) {
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x)
        if (c.Get(x, y) == pal::kKeyTop || c.Get(x, y) == pal::kKeyPressed) return y;
    return -1;
  };
  const int32_t up = top(Cell(key, 0, 0)), down = top(Cell(key, 0, 1));
  ASSERT_GE(up, 0);
  EXPECT_GT(down, up) << "key face at row " << up << " up and " << down << " pressed";
}

// The colours of wood, which the hatch is made of.
bool Wood(Pixel p) {
  return p == pal::kWood || p == pal::kWoodDark || p == pal::kWoodLight || p == pal::kWoodPale;
}

// The smallest rectangle around the wood, ends included, with the number of wood pixels. The
// starting values are inside out for a 32-pixel tile, so n has to be checked before the corners
// are used.
struct Box {
  int32_t x0 = 32, y0 = 32, x1 = -1, y1 = -1, n = 0;
};

Box WoodBox(const Canvas& c) {
  Box b;
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x)
      if (Wood(c.Get(x, y))) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
        ++b.n;
      }
  return b;
}

TEST(Trapdoor, IsUnlikeTheChestAtAGlance) {
  // Met in the shaft, the hatch must not pass for a second chest: no gold lock plate, no box of
  // planks filling the cell, few pixels in common with the closed chest.
  const Canvas chest = Cell(Drawn("Chest.png"), 0, 0);
  const Canvas& hatch = Drawn("Trapdoor.png");
  for (Pixel lock : {pal::kGold, pal::kGoldDark}) {
    SCOPED_TRACE("lock plate colour " + Describe(lock));
    // Checked on the chest first: if these colours left its lock plate, finding none on the hatch
    // would prove nothing.
    EXPECT_GT(CountColour(chest, lock), 0) << "the chest lost its lock plate";
    EXPECT_EQ(CountColour(hatch, lock), 0) << "pixels on the hatch";
  }
  int32_t both = 0, same = 0;
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      if (chest.Opaque(x, y)) {
        ++both;
        same += chest.Get(x, y) == hatch.Get(x, y);
      }
  ASSERT_GT(both, 0);
  // Fewer than 15 in 100 may match, kept in whole numbers by multiplying both sides. With 900
  // opaque pixels in the chest, 134 matches pass and 135 fail.
  EXPECT_LT(same * 100, both * 15)
      << same << " of the chest's " << both << " pixels are the same in the hatch";
  const Box wood = WoodBox(hatch);
  ASSERT_GT(wood.n, 0) << "no wood in the hatch";
  // The wood has to stay in the top 11 rows, and its width must be over twice its height, which
  // makes it a flat board at floor level.
  EXPECT_LE(wood.y1, 10) << "wood down to row " << wood.y1 << ": a lid, not a hatch in the floor";
  EXPECT_GT(wood.x1 - wood.x0, 2 * (wood.y1 - wood.y0)) << "the hatch does not lie flat";
}

TEST(Trapdoor, OpensIntoTheSameHatchHangingDown) {
  const Box shut = WoodBox(Drawn("Trapdoor.png"));
  const Box open = WoodBox(Drawn("Trapdooropen.png"));
  SCOPED_TRACE("shut: " + std::to_string(shut.x1 - shut.x0 + 1) + " x " +
               std::to_string(shut.y1 - shut.y0 + 1) +
               ", open: " + std::to_string(open.x1 - open.x0 + 1) + " x " +
               std::to_string(open.y1 - open.y0 + 1));
  ASSERT_GT(shut.n, 0);
  ASSERT_GT(open.n, 0);
  // Turned a quarter: as long downwards as it was across, as thick across as it was down.
  EXPECT_NEAR(open.y1 - open.y0, shut.x1 - shut.x0, 1);
  // The old thickness becomes the new width. One pixel of tolerance on both axes leaves room for
  // the edges to be drawn a little differently.
  EXPECT_NEAR(open.x1 - open.x0, shut.y1 - shut.y0, 1);
  EXPECT_LT(open.x1, 16) << "it should hang on the left, where its hinge is";
  // Only the iron over the hinge's edge hides more of it: the same boards.
  EXPECT_NEAR(open.n, shut.n, shut.n / 10) << "wood pixels, open and shut";
}

TEST(Lamps, TheSpentLampHasColdGlassAndNoCheckeredPixels) {
  // A 2 x 2 checker (two colours on the diagonals) reads as stray pixels at the game's scale.
  const Canvas& off = Drawn("LampCoinEteinte.png");
  int32_t checkers = 0;
  for (int32_t y = 0; y + 1 < off.h; ++y)
    for (int32_t x = 0; x + 1 < off.w; ++x) {
      // Takes the four pixels of a 2 x 2 block. Equal diagonals of two different opaque colours
      // make a checker, while edges against transparency do not count. The loops stop one short,
      // so that the right and lower neighbours exist.
      const Pixel a = off.Get(x, y), b = off.Get(x + 1, y);
      const Pixel c = off.Get(x, y + 1), d = off.Get(x + 1, y + 1);
      if (a == d && b == c && a != b && a.a == 255 && b.a == 255 && checkers++ == 0)
        ADD_FAILURE() << "first checker at (" << x << ", " << y << "): " << Describe(a) << " and "
                      << Describe(b);
    }
  EXPECT_EQ(checkers, 0) << "2 x 2 checkers";
  // The glass behind the bars: dark and cold where the lit lamps glow warm.
  struct {
    int32_t x0, y0, x1, y1;
  } constexpr kGlass = {12, 9, 19, 21};
  const Canvas lit = Cell(Drawn("LampCoinSprite.png"), 0, 0);
  int64_t litLuma = 0, offLuma = 0, warm = 0, n = 0;
  for (int32_t y = kGlass.y0; y <= kGlass.y1; ++y)
    for (int32_t x = kGlass.x0; x <= kGlass.x1; ++x) {
      litLuma += Luma(lit.Get(x, y));
      offLuma += Luma(off.Get(x, y));
      // A pixel is warm when its red exceeds its blue by more than 20, which lets a nearly neutral
      // grey pass as cold.
      warm += off.Get(x, y).r > off.Get(x, y).b + 20;
      ++n;
    }
  // The spent glass has to be less than half as bright as the lit one. The means appear only in
  // the message.
  EXPECT_LT(offLuma * 2, litLuma) << "mean brightness of the glass: spent " << offLuma / n
                                  << ", lit " << litLuma / n;
  EXPECT_EQ(warm, 0) << "warm pixels in the spent lamp's glass";
}

TEST(Icon, IsACrispLampCoinOnTransparencyAtEverySize) {
  // Each size is a whole multiple of a 16- or 32-pixel drawing: every block of `factor` pixels
  // is one colour, so no size is a blurred resampling of another.
  const std::vector<int32_t> want = {16, 32, 48, 64, 128, 256};
  ASSERT_EQ(spritegen::IconSizes(), want);
  for (const int32_t size : want) {
    SCOPED_TRACE("icon of " + std::to_string(size) + " pixels");
    const Canvas icon = spritegen::DrawIcon(size);
    ASSERT_EQ(icon.w, size);
    ASSERT_EQ(icon.h, size);
    // Sizes divisible by 32 are scaled from the larger drawing and the rest from the 16-pixel one:
    // 48 gives blocks of 3 pixels, 64 blocks of 2.
    const int32_t factor = size % 32 == 0 ? size / 32 : size / 16;
    int32_t blurred = 0, halfAlpha = 0, opaque = 0;
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        const Pixel p = icon.Get(x, y);
        // Compares each pixel with the top-left pixel of its block. At size 48, column 47 is
        // compared with column 45.
        blurred += p != icon.Get(x - x % factor, y - y % factor);
        halfAlpha += p.a != 0 && p.a != 255;
        opaque += p.a == 255;
      }
    EXPECT_EQ(blurred, 0) << "pixels unlike their block of " << factor;
    EXPECT_EQ(halfAlpha, 0) << "pixels neither drawn nor transparent";
    // A round coin leaves the corners of its square empty. This catches a filled background that
    // the check for half-transparent pixels would let through.
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
      EXPECT_EQ(icon.Get(x, y).a, 0) << "corner (" << x << ", " << y << ") is not transparent";
    }
    // A coin: round, so about pi / 4 of the square, gold, and the lamp's flame in its middle.
    EXPECT_NEAR(opaque * 100 / (size * size), 78, 6) << "opaque share of the square, %";
    // The three gold shades together must cover more than half of the whole square, transparent
    // corners included.
    const int32_t gold = CountColour(icon, pal::kGold) + CountColour(icon, pal::kGoldDark) +
                         CountColour(icon, pal::kGoldLight);
    EXPECT_GT(gold, size * size / 2) << "gold pixels";
    // Sampled a sixteenth of the size below the middle: at size 32 this is the pixel (16, 18).
    const Pixel centre = icon.Get(size / 2, size / 2 + size / 16);
    EXPECT_TRUE(centre == pal::kFlameOuter || centre == pal::kFlameMid)
        << "the middle is " << Describe(centre) << ", not the flame";
  }
  // A size that neither drawing can fill in whole steps yields a canvas of width 0, which a caller
  // can test for.
  EXPECT_EQ(spritegen::DrawIcon(40).w, 0) << "a size that is no multiple of 16";
}

}  // namespace
