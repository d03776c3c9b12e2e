/*
 * Checks how the game's map is read, written and tested for solidity, and that each picture file
 * reaches its own handle at start-up. The map is a row-major string of 30 x 34 cells; the tests go
 * through the game's cell accessors and compare with the raw string where a stray write has to be
 * noticed. The expected cells come from the level a fresh GameRig starts with, so a change to that
 * level means changing the tables here. The picture test also depends on the working directory,
 * which it sets before it builds its rig and restores afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/state_fields.h"
#include "game_rig.h"
#include "world/cells.h"
#include "world/level.h"

namespace {

// Quotes the cell so that a failure prints a readable character. The cast to char keeps only the
// low byte, so two cells are told apart only when their low bytes differ.
std::string Show(char16_t c) {
  return std::string("'") + static_cast<char>(c) + "'";
}

TEST(Map, ReadsCellsInsideAndTheOutsideCharacterBeyond) {
  GameRig rig;
  // 30 columns by 34 rows. The test stops here on another size, because the coordinates below
  // would then name other cells.
  ASSERT_EQ(rig.game.sLevel.size(), 1020u);
  struct Case {
    int32_t x, y;
    char16_t want;
  };
  // The outside cases sit one step past each edge. A bare index would not catch them all: (30, 5)
  // gives 5 * 30 + 30 = 180, which is the valid cell (0, 6), so columns need their own range
  // check.
  const Case cases[] = {
      {2, 0, kEmpty},        {6, 3, kHiddenSpot}, {22, 25, kClueStone}, {12, 30, kSoonSign},
      {4, 1, kLitLamp},      {2, 9, kChest},      {25, 10, kDinoSign},  {5, 15, kClosedTrapdoor},
      {11, 25, kClosedDoor}, {4, 5, kHintSign},   {0, 0, kStone},       {29, 33, kStone},
      {30, 5, kOutside},     {5, 34, kOutside},   {-1, 0, kOutside},    {0, -1, kOutside},
      {30, 0, kOutside},     {29, 34, kOutside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("GetTile(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    EXPECT_EQ(Show(rig.game.GetTile(c.x, c.y)), Show(c.want));
  }
}

TEST(Map, FloatPositionsTruncateTowardZero) {
  GameRig rig;
  struct Case {
    float x, y;
    char16_t want;
  };
  // Rounding down would send -0.5 to column -1 and read the outside character. Truncation widens
  // column and row 0 to everything above -1, while -1.0 and -1.2 both give -1.
  const Case cases[] = {
      {-0.5f, 0.0f, kStone},  // -0.5 is column 0
      {-1.0f, 0.0f, kOutside},
      {2.0f, -0.5f, kEmpty},  // the gap of row 0 reaches into the strip above it
      {2.0f, -1.0f, kOutside},
      {3.9f, 1.0f, kStone},  // column 3, not 4
      {-1.2f, 5.0f, kOutside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("position (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    EXPECT_EQ(Show(rig.game.GetTile(Trunc(c.x), Trunc(c.y))), Show(c.want));
  }
}

TEST(Map, WritesOutsideTheMapChangeNothing) {
  struct Case {
    int32_t x, y;
  };
  // Unchecked, some of these would land on real cells: (30, 0) is index 30, the cell (0, 1), and
  // (-1, 5) is index 149, the cell (29, 4). Others, such as (0, 34) at index 1020, would fall past
  // the end of the string.
  const Case cases[] = {{30, 0}, {0, 34}, {-1, 5}, {5, -1}, {30, 33}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("SetTile(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    // A new rig for each case keeps a failed write from spoiling the cases after it.
    GameRig rig;
    const std::u16string before = rig.game.sLevel;
    rig.game.SetTile(c.x, c.y, kOpenDoor);
    EXPECT_TRUE(rig.game.sLevel == before) << "the map changed";
    EXPECT_EQ(Show(rig.game.GetTile(0, 1)), Show(kStone));
  }
}

TEST(Map, WritesInsideChangeExactlyThatCell) {
  GameRig rig;
  std::u16string want = rig.game.sLevel;
  rig.game.SetTile(29, 0, kOpenDoor);
  rig.game.SetTile(0, 33, kFakeStone);
  // The index is row * 30 + column, so (29, 0) is 29 and (0, 33) is 990. Comparing the whole
  // string afterwards also catches a write that touched a second cell.
  want[29] = kOpenDoor;
  want[33 * 30] = kFakeStone;
  EXPECT_TRUE(rig.game.sLevel == want);
  EXPECT_EQ(Show(rig.game.GetTile(29, 0)), Show(kOpenDoor));
  EXPECT_EQ(Show(rig.game.GetTile(0, 33)), Show(kFakeStone));
}

TEST(Map, SolidAndOpenCellsOfTheAlphabet) {
  GameRig rig;
  struct Case {
    const char* what;
    int32_t x, y;
    bool solid;
  };
  // Being special does not make a cell solid: signs appear on both sides of this table. Cells
  // beyond the map count as solid.
  const Case cases[] = {
      {"hint sign", 4, 5, false},    {"clue stone", 22, 25, false},
      {"hidden spot", 6, 3, false},  {"lit lamp", 4, 1, false},
      {"chest", 2, 9, true},         {"dinosaur sign", 25, 10, true},
      {"closed door", 11, 25, true}, {"closed trapdoor", 5, 15, true},
      {"soon sign", 12, 30, true},   {"stone", 0, 0, true},
      {"outside", -1, 0, true},      {"outside below", 3, 34, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rig.game.IsSolidCell(c.x, c.y), c.solid);
  }
}

// Each picture file goes to its own handle: a Sprite folder of pictures whose widths number the
// files tells which file each handle got.
TEST(StartUp, EachPictureFileLandsInItsHandle) {
  struct File {
    const char* name;
    const char* handle;
  };
  const File files[] = {
      {"Stone.png", "sprStone"},
      {"Sprite.png", "sprPlayer"},
      {"Jumping.png", "sprJumping"},
      {"Sky.png", "sprSky"},
      {"DinoSign.png", "sprDinoSign"},
      {"Chest.png", "sprChest"},
      {"Pensement.png", "sprPensement"},
      {"Door0.png", "sprDoor0"},
      {"Door1.png", "sprDoor1"},
      {"SoonSign.png", "sprSoonSign"},
      {"Balance.png", "sprBalance"},
      {"HiddenTrapDoor.png", "sprHiddenTrapDoor"},
      {"Trapdoor.png", "sprTrapdoor"},
      {"Trapdooropen.png", "sprTrapdoorOpen"},
      {"FakeStone.png", "sprFakeStone"},
      {"Indice.png", "sprIndice"},
      {"BALANCEPUZZLE.png", "sprBalancePuzzle"},
      {"HintSign.png", "sprHintSign"},
      {"E-Key.png", "sprEKey"},
      {"PanneauHintHUD.png", "sprPanneauHintHUD"},
      {"PanneauDinoHUD.png", "sprPanneauDinoHUD"},
      {"LampCoinSprite.png", "sprLampCoin"},
      {"LampCoinEteinte.png", "sprLampCoinOff"},
      {"Menu.png", "sprMenu"},
      {"Popup.png", "sprPopup"},
      {"BoutonOui.png", "sprBoutonOui"},
      {"BoutonNon.png", "sprBoutonNon"},
      {"SkarrowCoinHUD.png", "sprCoinHUD"},
  };
  namespace fs = std::filesystem;
  const fs::path home = fs::current_path();
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const fs::path dir =
      fs::temp_directory_path() / ("skarrow_catalogue_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Sprite");
  // Widths run from 1 in table order, so Stone.png is 1 pixel wide and Sprite.png 2; two swapped
  // files would show as two wrong widths.
  int32_t width = 1;
  for (const File& f : files) {
    olc::Sprite picture(width++, 1);
    ASSERT_EQ(olc::SavePng((dir / "Sprite" / f.name).string(), picture), olc::OK) << f.name;
  }
  // This has to come before the rig is built, since the pictures are looked up in a Sprite folder
  // under the working directory.
  fs::current_path(dir);
  {
    GameRig rig;
    // The count starts again and must walk the table in the same order as the writing loop.
    width = 1;
    for (const File& f : files) {
      SCOPED_TRACE(std::string(f.name) + " -> " + f.handle);
      const StateField* field = FindStateField(f.handle);
      ASSERT_NE(field, nullptr);
      // The field holds a pointer to a member, and -> binds tighter than .*, so this picks that
      // member out of the game's pictures.
      const olc::Sprite* sprite = rig.game.GetPictures().*field->spr;
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->width, width++);
    }
    EXPECT_EQ(rig.game.sAppName, "Skarrow Cave");
  }
  fs::current_path(home);
  fs::remove_all(dir);
}

}  // namespace
