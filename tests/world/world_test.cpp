/*
 * Checks the path from the player's position to the pixels on the screen: StepCamera turns the
 * position into a View, which places the map cells and then the player over them. The drawing
 * tests swap in plain coloured pictures, so that a single pixel tells which sprite, sheet row or
 * background reached it. StepCamera has to run before the drawing calls, because it supplies the
 * view and also switches the pixel mode to MASK. The last tests cover the lamp's animation timer,
 * which needs no drawing.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_rig.h"
#include "world/cells.h"
#include "world/world_drawing.h"

namespace {

constexpr olc::Pixel kRed(200, 0, 0);
constexpr olc::Pixel kBlue(0, 0, 200);
constexpr olc::Pixel kGreen(0, 200, 0);
constexpr olc::Pixel kStale(255, 0, 255);  // stands for the previous frame's picture

// Alpha is part of the text, so comparing two of these strings compares all four channels and a
// failure prints both colours.
std::string Show(olc::Pixel p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
         std::to_string(p.a) + ")";
}

// A w x h sprite of one colour.
olc::Sprite* Solid(int32_t w, int32_t h, olc::Pixel p) {
  // The caller owns the new sprite; the tests hand it straight to Replace.
  auto* s = new olc::Sprite(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) s->SetPixel(x, y, p);
  return s;
}

// Frees the picture the handle held and gives the handle ownership of the new one. The two must be
// different sprites, or the handle would be left pointing at freed memory.
void Replace(olc::Sprite*& handle, olc::Sprite* with) {
  delete handle;
  handle = with;
}

// A map of hidden spots, which draw as nothing, so every pixel comes from the cells a test puts.
void BlankMap(SkarrowCave& game) {
  game.sLevel.assign(static_cast<size_t>(game.nLevelWidth * game.nLevelHeight), kHiddenSpot);
}

TEST(Camera, ViewFollowsTheFocusAndStopsAtTheEdges) {
  struct Case {
    float fx, fy;
    float left, top, shiftX, shiftY;
  };
  // The view starts half its size before the focus: 10.5 - 8 / 2 = 6.5 and 12 - 7 / 2 = 8.5, with
  // the halving done in fractions. The half cell left over becomes a shift of 0.5 * 32 = 16
  // pixels.
  const Case cases[] = {
      {2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},      // start: clamped to the top-left corner
      {10.5f, 12.0f, 6.5f, 8.5f, 16.0f, 16.0f},  // focus four and three and a half cells in
      {28.0f, 12.0f, 22.0f, 8.5f, 0.0f, 16.0f},  // right edge: 30 - 8
      {10.0f, 32.0f, 6.0f, 27.0f, 0.0f, 0.0f},   // bottom edge: 34 - 7
      {-3.0f, -3.0f, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("focus (" + std::to_string(c.fx) + ", " + std::to_string(c.fy) + ")");
    // 256 / 32 gives 8 columns, but 240 / 32 is 7.5 and counts as 7 rows. The remaining half row
    // on the screen is why the drawing has to go one row further than nViewRows.
    const View v = ComputeView(c.fx, c.fy, 256, 240, 30, 34);
    EXPECT_EQ(v.nViewCols, 8);
    EXPECT_EQ(v.nViewRows, 7);
    EXPECT_EQ(v.fViewLeft, c.left);
    EXPECT_EQ(v.fViewTop, c.top);
    EXPECT_EQ(v.fPixelShiftX, c.shiftX);
    EXPECT_EQ(v.fPixelShiftY, c.shiftY);
  }
}

TEST(Camera, AMapSmallerThanTheViewTakesTheUpperBound) {
  // Here the bounds cross: the lower one is 0, the upper ones are 5 - 8 = -3 and 4 - 7 = -3. The
  // unclamped view would start at -2 and -1.5, so -3 shows that the upper bound has the last word.
  const View v = ComputeView(2.0f, 2.0f, 256, 240, 5, 4);
  EXPECT_EQ(v.fViewLeft, -3.0f);
  EXPECT_EQ(v.fViewTop, -3.0f);
}

TEST(Camera, StepTakesThePlayerPositionAndSetsTheMaskMode) {
  GameRig rig;
  // Starts from another mode, so that the MASK found at the end can only have been set by the
  // step.
  rig.game.SetPixelMode(olc::Pixel::NORMAL);
  rig.game.fPlayerPosX = 10.5f;
  rig.game.fPlayerPosY = 12.0f;
  Canvas canvas = rig.Screen();
  const View v = StepCamera(rig.game.State(), canvas);
  EXPECT_EQ(rig.game.fCameraPosX, 10.5f);
  EXPECT_EQ(rig.game.fCameraPosY, 12.0f);
  EXPECT_EQ(v.fViewLeft, 6.5f);
  EXPECT_EQ(rig.game.GetPixelMode(), olc::Pixel::MASK);
}

TEST(WorldDrawing, CellPlacementAndFarEdgeFills) {
  struct Case {
    const char* what;
    int32_t x, y;
    float shiftX, shiftY;
    CellPlacement want;
  };
  // The last two numbers are the cell's far edges on the screen, (x + 1) * 32 - shift, yet they
  // are used as the fill's width and height. Column 1 at shift 16 therefore fills 48 pixels from x
  // = 16, not 32. All four values truncate toward zero: -9.6 becomes -9 and 22.4 becomes 22.
  const Case cases[] = {
      {"empty cell at column 2, row 3, no shift", 2, 3, 0.0f, 0.0f, {64, 96, 96, 128}},
      {"column 0 with shift 16: fill ends at -1", 0, 0, 16.0f, 16.0f, {-16, -16, 16, 16}},
      {"column 1 with shift 16: fill 16 to 63", 1, 1, 16.0f, 16.0f, {16, 16, 48, 48}},
      {"column -1: no fill at all", -1, -1, 16.0f, 16.0f, {-48, -48, -16, -16}},
      {"shift 9.6 places column 0 at -9", 0, 0, 9.6f, 0.0f, {-9, 0, 22, 32}},
      {"shift 9.6 places column 1 at 22", 1, 0, 9.6f, 0.0f, {22, 0, 54, 32}},
      {"bottom row 7 with no shift", 8, 7, 0.0f, 0.0f, {256, 224, 288, 256}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View v;
    v.fPixelShiftX = c.shiftX;
    v.fPixelShiftY = c.shiftY;
    const CellPlacement got = PlaceViewCell(c.x, c.y, v);
    EXPECT_EQ(got.sx, c.want.sx);
    EXPECT_EQ(got.sy, c.want.sy);
    EXPECT_EQ(got.fillW, c.want.fillW);
    EXPECT_EQ(got.fillH, c.want.fillH);
  }
}

TEST(WorldDrawing, SpritesLandWhereTheViewPutsTheirCells) {
  struct Case {
    const char* what;
    float focusX, focusY;
    int32_t mapX, mapY;
    char16_t tile;
    int32_t sx, sy;  // expected top-left on the screen
  };
  // The expected corner is (map cell - view corner) * 32. For the stone at (7, 9) seen from (6.5,
  // 8.5) that is 0.5 * 32 = 16 both ways.
  const Case cases[] = {
      {"stone at (1,1), view at the corner", 2.0f, 0.0f, 1, 1, kStone, 32, 32},
      {"stone at (7,9), view (6.5,8.5)", 10.5f, 12.0f, 7, 9, kStone, 16, 16},
      {"lit lamp at (7,8), view (6.5,8.5): half off the top", 10.5f, 12.0f, 7, 8, kLitLamp, 16,
       -16},
      {"chest in the partly shown row 7", 2.0f, 0.0f, 3, 7, kChest, 96, 224},
      {"right edge: map column 29 at screen column 7", 28.0f, 12.0f, 29, 10, kFakeStone, 224, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig rig;
    Replace(rig.game.sprStone, Solid(32, 32, kRed));
    Replace(rig.game.sprFakeStone, Solid(32, 32, kRed));
    // Lamp and chest sheets: only the frame in use is red, the others blue.
    Replace(rig.game.sprLampCoin, Solid(32, 8 * 32, kBlue));
    // Frame 5 occupies sheet rows 160 to 191. Drawing another frame would bring blue to the screen
    // and fail the probes.
    for (int32_t y = 5 * 32; y < 6 * 32; ++y)
      for (int32_t x = 0; x < 32; ++x) rig.game.sprLampCoin->SetPixel(x, y, kRed);
    rig.game.nLampFrame = 5;
    Replace(rig.game.sprChest, Solid(32, 64, kBlue));
    for (int32_t y = 32; y < 64; ++y)
      for (int32_t x = 0; x < 32; ++x) rig.game.sprChest->SetPixel(x, y, kRed);
    rig.game.nChestRow = 1;
    BlankMap(rig.game);
    rig.game.SetTile(c.mapX, c.mapY, c.tile);
    rig.game.fPlayerPosX = c.focusX;
    rig.game.fPlayerPosY = c.focusY;
    Canvas canvas = rig.Screen();
    const View v = StepCamera(rig.game.State(), canvas);
    DrawWorldCells(rig.game.State(), v, canvas);
    const olc::Sprite& screen = rig.h.Screen();
    // Two opposite corners must show the sprite, and the pixels just left, above, right and below
    // must not, which pins both its position and its 32 x 32 size.
    const struct {
      int32_t x, y;
      bool inside;
    } probes[] = {
        {c.sx, c.sy, true},      {c.sx + 31, c.sy + 31, true},  {c.sx - 1, c.sy, false},
        {c.sx, c.sy - 1, false}, {c.sx + 32, c.sy + 31, false}, {c.sx + 31, c.sy + 32, false}};
    for (const auto& p : probes) {
      // Some sprites are partly off the 256 x 240 screen, so only their visible probes count. The
      // lamp at y = -16 is still checked at its bottom corner, (47, 15).
      if (p.x < 0 || p.y < 0 || p.x >= 256 || p.y >= 240) continue;
      SCOPED_TRACE("pixel (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
      EXPECT_EQ(Show(screen.GetPixel(p.x, p.y)), Show(p.inside ? kRed : kBackgroundGrey));
    }
  }
}

TEST(WorldDrawing, AtAFractionalShiftTheLaterColumnWinsTheSharedPixel) {
  GameRig rig;
  Replace(rig.game.sprStone, Solid(32, 32, kRed));
  Replace(rig.game.sprFakeStone, Solid(32, 32, kBlue));
  BlankMap(rig.game);
  rig.game.SetTile(6, 10, kStone);      // screen column 0, from x = -9 to 22
  rig.game.SetTile(7, 10, kFakeStone);  // screen column 1, from x = 22
  rig.game.fPlayerPosX = 10.3f;         // view left 6.3: shift 9.6
  rig.game.fPlayerPosY = 12.0f;
  Canvas canvas = rig.Screen();
  const View v = StepCamera(rig.game.State(), canvas);
  DrawWorldCells(rig.game.State(), v, canvas);
  const olc::Sprite& screen = rig.h.Screen();
  // View row 2 is map row 10, because 2 + 8.5 truncates to 10; its top is at 2 * 32 - 16 = 48.
  const int32_t sy = PlaceViewCell(0, 2, v).sy;
  // Column 0 covers x up to 22 and column 1 covers 22 to 53, so both paint pixel 22. Blue there
  // requires columns to be drawn from left to right.
  EXPECT_EQ(Show(screen.GetPixel(21, sy)), Show(kRed));
  EXPECT_EQ(Show(screen.GetPixel(22, sy)), Show(kBlue));
  EXPECT_EQ(Show(screen.GetPixel(53, sy)), Show(kBlue));
  EXPECT_EQ(Show(screen.GetPixel(54, sy)), Show(kBackgroundGrey));
}

TEST(WorldDrawing, PlayerSheetCellAtItsScreenPosition) {
  struct Case {
    const char* what;
    float x, y;
    int32_t col, row;
    int32_t sx, sy;
  };
  // The screen position is (player - view corner) * 32. At the right edge the view stops at (22,
  // 27), so the player at (28, 32) moves off centre to (192, 160).
  const Case cases[] = {
      {"start position", 2.0f, 0.0f, 0, 0, 64, 0},
      {"centred, facing left with the first item", 10.5f, 12.0f, 3, 11, 128, 112},
      {"against the right edge of the map", 28.0f, 32.0f, 1, 8, 192, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig rig;
    // A 6 x 12 sheet, blue except the cell in use.
    Replace(rig.game.sprPlayer, Solid(6 * 32, 12 * 32, kBlue));
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x)
        rig.game.sprPlayer->SetPixel(c.col * 32 + x, c.row * 32 + y, kGreen);
    BlankMap(rig.game);
    rig.game.fPlayerPosX = c.x;
    rig.game.fPlayerPosY = c.y;
    rig.game.nPlayerCol = c.col;
    rig.game.nPlayerRow = c.row;
    Canvas canvas = rig.Screen();
    const View v = StepCamera(rig.game.State(), canvas);
    DrawWorldCells(rig.game.State(), v, canvas);
    // The player has to come after the cells, because DrawWorldCells also paints the background
    // and would cover the sprite.
    DrawPlayerSprite(rig.game.State(), v, canvas);
    const olc::Sprite& screen = rig.h.Screen();
    EXPECT_EQ(Show(screen.GetPixel(c.sx, c.sy)), Show(kGreen));
    EXPECT_EQ(Show(screen.GetPixel(c.sx + 31, c.sy + 31)), Show(kGreen));
    // A sprite at the screen's left or top edge has no neighbouring pixel on that side to check.
    if (c.sx > 0) {
      EXPECT_EQ(Show(screen.GetPixel(c.sx - 1, c.sy)), Show(kBackgroundGrey));
    }
    if (c.sy > 0) {
      EXPECT_EQ(Show(screen.GetPixel(c.sx, c.sy - 1)), Show(kBackgroundGrey));
    }
    EXPECT_EQ(Show(screen.GetPixel(c.sx + 32, c.sy)), Show(kBackgroundGrey));
  }
}

// The cell rules drawn on their own, over a screen of the stale colour: what the world drawing
// must reproduce wherever these rules paint.
void DrawCellsByTheRules(SkarrowCave& game, const View& v) {
  // The range goes one cell beyond the view on each side, since a shifted view shows part of the
  // column and row after the last whole one. Columns form the outer loop so that later columns
  // paint over earlier ones, as the expected picture requires.
  for (int32_t x = -1; x <= v.nViewCols; ++x) {
    for (int32_t y = -1; y <= v.nViewRows; ++y) {
      const char16_t c = game.GetTile(Trunc(static_cast<float>(x) + v.fViewLeft),
                                      Trunc(static_cast<float>(y) + v.fViewTop));
      const CellLook look = LookOfTile(c, game.State(), game.GetPictures());
      const CellPlacement at = PlaceViewCell(x, y, v);
      // The fill comes first, so that it shows through the sprite's transparent pixels. It needs
      // MASK mode to be on already, otherwise those pixels would overwrite it.
      if (look.fill) game.FillRect(at.sx, at.sy, at.fillW, at.fillH, kBackgroundGrey);
      // A null sprite is a cell without a picture. The sheet row selects a 32-pixel band: row 1
      // starts at y = 32.
      if (look.sprite != nullptr)
        game.DrawPartialSprite(at.sx, at.sy, look.sprite, 0, look.sheetRow * 32, 32, 32);
    }
  }
}

// Frames used to keep the previous picture wherever the cell rules leave a pixel undrawn (the
// short fills of screen column and row 0, cells drawn as nothing, transparent sprite pixels
// without a fill below). Now those pixels are background grey, and every other pixel is what
// the cell rules paint.
TEST(WorldDrawing, PixelsTheCellsLeaveUndrawnAreBackgroundNotStale) {
  // The views cover both clamped corners, half-cell shifts and uneven ones: focus (10.3, 12.7)
  // gives a view corner of (6.3, 9.2) and shifts of about 9.6 and 6.4 pixels.
  const struct {
    float x, y;
  } focuses[] = {{2.0f, 0.0f},  {10.5f, 12.0f}, {10.3f, 12.7f},
                 {6.0f, 25.0f}, {23.9f, 9.1f},  {28.0f, 32.0f}};
  for (const auto& f : focuses) {
    SCOPED_TRACE("focus (" + std::to_string(f.x) + ", " + std::to_string(f.y) + ")");
    GameRig rig;
    // Stone with a transparent hole, so the hole shows whatever lies below.
    Replace(rig.game.sprStone, Solid(32, 32, kRed));
    for (int32_t y = 10; y < 20; ++y)
      for (int32_t x = 10; x < 20; ++x) rig.game.sprStone->SetPixel(x, y, olc::BLANK);
    Replace(rig.game.sprHintSign, Solid(32, 32, kBlue));
    Replace(rig.game.sprLampCoin, Solid(32, 8 * 32, kGreen));
    rig.game.fPlayerPosX = f.x;
    rig.game.fPlayerPosY = f.y;
    Canvas canvas = rig.Screen();
    const View v = StepCamera(rig.game.State(), canvas);

    // Any pixel still in this colour after the rules have run was painted by none of them. That
    // works only while no sprite or fill uses the colour itself.
    rig.game.FillRect(0, 0, 256, 240, kStale);
    DrawCellsByTheRules(rig.game, v);
    // Held by value, because the second drawing goes to the same screen. A reference would end up
    // comparing that drawing with itself.
    const olc::Sprite rules = rig.h.Screen();

    // Wipes out the first drawing, so that a pixel DrawWorldCells misses shows the stale colour
    // and not the right answer left from before.
    rig.game.FillRect(0, 0, 256, 240, kStale);
    DrawWorldCells(rig.game.State(), v, canvas);
    const olc::Sprite& got = rig.h.Screen();

    int mismatches = 0;
    // Stops after five mismatches, so that one misplaced cell does not print hundreds of failures.
    for (int32_t y = 0; y < 240 && mismatches < 5; ++y) {
      for (int32_t x = 0; x < 256 && mismatches < 5; ++x) {
        const olc::Pixel want =
            rules.GetPixel(x, y) == kStale ? kBackgroundGrey : rules.GetPixel(x, y);
        if (got.GetPixel(x, y) != want) {
          ++mismatches;
          ADD_FAILURE() << "pixel (" << x << "," << y << "): want " << Show(want) << ", got "
                        << Show(got.GetPixel(x, y));
        }
      }
    }
  }
}

TEST(WorldDrawing, RunsWithEmptyPictures) {
  GameRig rig;  // no Sprite folder: every handle holds a 0 x 0 picture
  ASSERT_NE(rig.game.sprStone, nullptr);
  EXPECT_EQ(rig.game.sprStone->width, 0);
  // Two seconds of frames let the player fall from the start in row 0 and come to rest at row 5,
  // so movement and landing do not depend on any picture being loaded.
  rig.Frames(120, 1.0f / 60.0f);
  EXPECT_EQ(rig.game.fPlayerPosX, 2.0f);
  EXPECT_EQ(rig.game.fPlayerPosY, 5.0f);
  EXPECT_TRUE(rig.game.bPlayerOnGround);
  // Only the grey of the fills and the background is left.
  EXPECT_EQ(Show(rig.h.Screen().GetPixel(0, 0)), Show(kBackgroundGrey));
  EXPECT_EQ(Show(rig.h.Screen().GetPixel(255, 239)), Show(kBackgroundGrey));
}

TEST(LampFlicker, OneRowPerPeriodAtMostOnePerFrame) {
  struct Case {
    const char* what;
    float timer;
    int32_t frame;
    float dt;
    float wantTimer;
    int32_t wantFrame;
  };
  // The timer must be strictly past 0.2 s to step, and a step takes off a single period however
  // long the frame was. From 0 s, a 1.0 s frame gives row 1 and leaves 0.8 s. Row 7 is the last of
  // eight, so the next step leads to row 0.
  const Case cases[] = {
      {"a 1.0 s frame steps once and keeps 0.8 s", 0.0f, 0, 1.0f, 0.8f, 1},
      {"exactly 0.2 s is not past the period", 0.1f, 3, 0.1f, 0.2f, 3},
      {"just past the period", 0.19f, 3, 0.02f, 0.19f + 0.02f - 0.2f, 4},
      {"row 7 steps round to 0 in the same frame", 0.15f, 7, 0.1f, 0.15f + 0.1f - 0.2f, 0},
      {"row 7 without a step stays", 0.0f, 7, 0.1f, 0.1f, 7},
      {"a frame of 0 s", 0.05f, 2, 0.0f, 0.05f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig rig;
    rig.game.fLampTimer = c.timer;
    rig.game.nLampFrame = c.frame;
    AdvanceLampFlicker(rig.game.State(), c.dt);
    EXPECT_EQ(rig.game.nLampFrame, c.wantFrame);
    // Compares the floats bit for bit, so the expected values above are written as the same sums
    // in the same order; a rounded literal could differ in its last bit.
    EXPECT_EQ(Bits(rig.game.fLampTimer), Bits(c.wantTimer));
  }
}

TEST(LampFlicker, ALongFrameIsUsedUpOneRowPerFollowingFrame) {
  GameRig rig;
  AdvanceLampFlicker(rig.game.State(), 1.0f);
  // The first call leaves row 1 and 0.8 s. Each short frame adds 0.001 s and takes off 0.2 s while
  // it can: 0.601, 0.402, 0.203, then 0.004 at row 5. After that the timer is below the period and
  // the row stays.
  const int32_t want[] = {2, 3, 4, 5, 5, 5};  // 0.8 s left: four more steps, then done
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("short frame " + std::to_string(i + 1));
    AdvanceLampFlicker(rig.game.State(), 0.001f);
    EXPECT_EQ(rig.game.nLampFrame, want[i]);
  }
}

}  // namespace
