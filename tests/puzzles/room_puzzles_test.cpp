// The five room checks: their zones, their writes and the room number.
#include <gtest/gtest.h>

#include <string>

#include "scene.h"

namespace {

using scene::Scene;

// Narrows the tile to one char so that a failed comparison prints a readable letter. This holds
// for the ASCII tiles compared here; a wider character would be cut to its low byte.
std::string Cell(char16_t c) {
  return std::string(1, char(c));
}

// gtest builds a new fixture, and so a new game, for each test but not for each case in a loop.
// Loops whose cases change the map or the carried item therefore write their starting state again
// on every pass.
class RoomPuzzles : public Scene {
 protected:
  // The checks ignore the pause mode; holding the game keeps a placed player where it was put.
  void Hold() { game.nPlayMode = 0; }
};

struct ChestCase {
  float x;
  float y;
  int32_t nPlayerCol;  // nCarry is 0: 1 faces left, 0 faces right
  bool bOpens;
};

TEST_F(RoomPuzzles, ChestOpensFacingLeftInItsZone) {
  // The zone takes the player's top-left from (1, 9) to (3, 11), edges included: the corners open
  // the chest, and 0.01 past any side does not. The last case stands in the zone but faces right.
  const ChestCase cases[] = {
      {1.0f, 9.0f, 1, true},    {3.0f, 11.0f, 1, true},  {2.8f, 9.0f, 1, true},
      {1.0f, 11.0f, 1, true},   {3.0f, 9.0f, 1, true},   {0.99f, 10.0f, 1, false},
      {3.01f, 10.0f, 1, false}, {2.0f, 8.99f, 1, false}, {2.0f, 11.01f, 1, false},
      {2.8f, 9.0f, 0, false},
  };
  for (const ChestCase& c : cases) {
    SCOPED_TRACE("top-left (" + std::to_string(c.x) + ", " + std::to_string(c.y) + "), column " +
                 std::to_string(c.nPlayerCol));
    SkarrowCave& g = game;
    g.nChestRow = 0;
    g.nCarry = 0;
    // The column is nCarry plus 1 when facing left: 0 + 1 = 1 before the chest opens, 2 + 1 = 3
    // after.
    g.nPlayerCol = c.nPlayerCol;
    Hold();
    Place(c.x, c.y);
    Tap(olc::Key::E);
    if (c.bOpens) {
      EXPECT_EQ(g.nChestRow, 1);
      EXPECT_EQ(g.nCarry, 2);
      EXPECT_EQ(g.nPlayerCol, 3) << "holds the pensement, still facing left";
    } else {
      EXPECT_EQ(g.nChestRow, 0);
      EXPECT_EQ(g.nCarry, 0);
      EXPECT_EQ(g.nPlayerCol, c.nPlayerCol);
    }
  }
}

TEST_F(RoomPuzzles, ChestOpensOnlyOnEAndOnlyOnce) {
  Hold();
  Place(2.8f, 9.0f);
  game.nPlayerCol = 1;
  // Place and facing are already right here, so only the missing key can keep the chest shut.
  Frame();
  EXPECT_EQ(game.nChestRow, 0) << "no E, no chest";
  Tap(olc::Key::E);
  ASSERT_EQ(game.nCarry, 2);
  // Carrying the pensement and facing left again, the open chest gives nothing more.
  game.nCarry = 4;
  // With nCarry at 4, a second opening would show, as it would write 2 again.
  game.nPlayerCol = 5;
  Tap(olc::Key::E);
  EXPECT_EQ(game.nCarry, 4);
  EXPECT_EQ(game.nChestRow, 1);
}

// Hold is not called, since the player has to move. The test never sets nPlayerCol either: the
// left facing that the chest asks for must come from the play itself.
TEST_F(RoomPuzzles, WalkingLeftAgainstTheChestReachesIt) {
  // On row 9, standing on the rock of row 10, the player is stopped by the chest at x 2.8.
  Place(4.0f, 9.0f);
  for (int i = 0; i < 30; ++i) Frame(1.0f / 60.0f);
  twin.KeyDown(olc::Key::A);
  // Two seconds of walking for a distance of 1.2 cells, so the player is pressed against the chest
  // well before the end.
  for (int i = 0; i < 120; ++i) Frame(1.0f / 60.0f);
  twin.KeyUp(olc::Key::A);
  Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(game.fPlayerPosX, 2.8f);
  EXPECT_EQ(game.fPlayerPosY, 9.0f);
  Tap(olc::Key::E, 1.0f / 60.0f);
  EXPECT_EQ(game.nChestRow, 1);
  EXPECT_EQ(game.nCarry, 2);
}

struct CentreCase {
  float cx;
  float cy;
  bool bPlaces;
};

TEST_F(RoomPuzzles, PensementGoesOnlyWhereTheCentreLiesInTheHiddenSpot) {
  // The spot is cell (6, 3), taken half-open: a centre at 6.0 or 6.99 lies in column 6, while 7.0
  // already belongs to column 7.
  const CentreCase cases[] = {
      {6.5f, 3.5f, true},  {6.0f, 3.0f, true},  {6.99f, 3.99f, true}, {5.99f, 3.5f, false},
      {7.0f, 3.5f, false}, {6.5f, 4.0f, false}, {6.5f, 2.99f, false}, {2.5f, 9.5f, false},
  };
  for (const CentreCase& c : cases) {
    SCOPED_TRACE("centre (" + std::to_string(c.cx) + ", " + std::to_string(c.cy) + ")");
    game.SetTile(6, 3, kHiddenSpot);
    game.nCarry = 2;
    game.nPlayerCol = 3;
    Hold();
    // Place takes the top-left corner, half a cell up and left of the centre: centre (6.5, 3.5) is
    // placed at (6, 3).
    Place(c.cx - 0.5f, c.cy - 0.5f);
    Tap(olc::Key::E);
    if (c.bPlaces) {
      EXPECT_EQ(Cell(game.GetTile(6, 3)), "P");
      EXPECT_EQ(game.nCarry, 4);
      EXPECT_EQ(game.nPlayerCol, 4) << "holds the second item, facing right";
    } else {
      EXPECT_EQ(Cell(game.GetTile(6, 3)), "F");
      EXPECT_EQ(game.nCarry, 2) << "still holds the pensement";
      EXPECT_EQ(game.nPlayerCol, 3);
    }
  }
}

TEST_F(RoomPuzzles, PensementNeedsToBeCarried) {
  for (int32_t nCarry : {0, 4}) {
    SCOPED_TRACE("nCarry " + std::to_string(nCarry));
    game.nCarry = nCarry;
    Hold();
    // The centre is then (6.5, 3.5), which is accepted with nCarry 2, so only the carried item can
    // refuse.
    Place(6.0f, 3.0f);
    Tap(olc::Key::E);
    EXPECT_EQ(Cell(game.GetTile(6, 3)), "F");
    EXPECT_EQ(game.nCarry, nCarry);
  }
}

struct TrapdoorCase {
  float x;
  float y;
  bool bOpens;
};

TEST_F(RoomPuzzles, TrapdoorOpensWithTheSecondItemInItsZone) {
  // The zone reaches one cell each way from the trapdoor's own cell (5, 15), edges included: x
  // from 4 to 6, y from 14 to 16.
  const TrapdoorCase cases[] = {
      {4.8f, 14.0f, true},   {5.2f, 14.0f, true},   {4.0f, 14.0f, true},   {6.0f, 16.0f, true},
      {3.99f, 14.0f, false}, {6.01f, 14.0f, false}, {5.0f, 13.99f, false}, {5.0f, 16.01f, false},
  };
  for (const TrapdoorCase& c : cases) {
    SCOPED_TRACE("top-left (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    game.SetTile(5, 15, kClosedTrapdoor);
    game.nRoom = 1;
    game.nCarry = 4;
    game.nPlayerCol = 5;
    // Row and hints start at values other than 0, so that their clearing by the opening can be
    // seen.
    game.nPlayerRow = 3;
    game.nHintsUnlocked = 2;
    Hold();
    Place(c.x, c.y);
    Tap(olc::Key::E);
    if (c.bOpens) {
      EXPECT_EQ(Cell(game.GetTile(5, 15)), "/");
      EXPECT_EQ(game.nCarry, 0);
      EXPECT_EQ(game.nPlayerCol, 0);
      EXPECT_EQ(game.nPlayerRow, 0);
      EXPECT_EQ(game.nRoom, 2);
      EXPECT_EQ(game.nHintsUnlocked, 0);
    } else {
      EXPECT_EQ(Cell(game.GetTile(5, 15)), "-");
      EXPECT_EQ(game.nCarry, 4);
      EXPECT_EQ(game.nRoom, 1);
      EXPECT_EQ(game.nHintsUnlocked, 2);
    }
  }
}

TEST_F(RoomPuzzles, TrapdoorStaysShutWithoutTheSecondItem) {
  for (int32_t nCarry : {0, 2}) {
    SCOPED_TRACE("nCarry " + std::to_string(nCarry));
    game.nCarry = nCarry;
    Hold();
    Place(5.0f, 14.0f);
    Tap(olc::Key::E);
    EXPECT_EQ(Cell(game.GetTile(5, 15)), "-");
    EXPECT_EQ(game.nRoom, 1);
  }
}

struct DoorCase {
  int32_t nRoom;
  float y;
  bool bOpens;
};

// G in room 3 or later must not take back the hints bought there; in room 1 the door is out of
// reach anyway.
TEST_F(RoomPuzzles, DoorOpensWithGFromRowNineteenOnlyFromTheShaftRoom) {
  // Row 19 is the inclusive upper edge in room 2. The x of 5 is far from the door in column 11, so
  // nearness to it is not asked for.
  const DoorCase cases[] = {
      {2, 18.5f, false}, {2, 18.99f, false}, {2, 19.0f, true},  {2, 25.0f, true},
      {3, 25.0f, false}, {3, 30.0f, false},  {1, 19.0f, false},
  };
  for (const DoorCase& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.nRoom) + ", top-left y " + std::to_string(c.y));
    game.SetTile(11, 25, kClosedDoor);
    game.nRoom = c.nRoom;
    game.nHintsUnlocked = 2;
    Hold();
    Place(5.0f, c.y);
    twin.KeyDown(olc::Key::G);
    Frame();
    // G is still held in this second frame. After an opening it runs in room 3 and must leave the
    // result as it is.
    Frame();
    twin.KeyUp(olc::Key::G);
    Frame();
    if (c.bOpens) {
      EXPECT_EQ(Cell(game.GetTile(11, 25)), "K");
      EXPECT_EQ(game.nRoom, 3);
      EXPECT_EQ(game.nHintsUnlocked, 0);
    } else {
      EXPECT_EQ(Cell(game.GetTile(11, 25)), "L");
      EXPECT_EQ(game.nRoom, c.nRoom);
      EXPECT_EQ(game.nHintsUnlocked, 2) << "hints bought in this room are kept";
    }
  }
}

TEST_F(RoomPuzzles, GAfterTheDoorKeepsTheHintsOfRoomThree) {
  game.nRoom = 2;
  Hold();
  Place(10.0f, 25.0f);
  twin.KeyDown(olc::Key::G);
  Frame();
  ASSERT_EQ(game.nRoom, 3);
  game.nHintsUnlocked = 1;  // bought in room 3 while G is still held
  Frame();
  twin.KeyUp(olc::Key::G);
  // Still below row 19, so this new press of G can be refused only because of the room.
  Place(15.0f, 30.0f);
  twin.KeyDown(olc::Key::G);
  Frame();
  twin.KeyUp(olc::Key::G);
  EXPECT_EQ(game.nHintsUnlocked, 1);
  EXPECT_EQ(game.nRoom, 3);
  EXPECT_EQ(Cell(game.GetTile(11, 25)), "K");
}

TEST_F(RoomPuzzles, ClueStoneOpensTheFourCellsBelow) {
  game.nRoom = 3;
  // Both ends of the range fall in column 22 once the fraction is dropped.
  for (float x : {22.0f, 22.9f}) {
    SCOPED_TRACE("top-left x " + std::to_string(x));
    // Closes the passage again; otherwise the second x would pass on the cells the first one
    // opened.
    for (int32_t y = 26; y <= 29; ++y) game.SetTile(22, y, kStone);
    Hold();
    Place(x, 25.0f);
    Tap(olc::Key::E);
    EXPECT_EQ(Cell(game.GetTile(22, 25)), "I") << "the clue stone itself stays";
    EXPECT_EQ(Cell(game.GetTile(22, 26)), "T");
    EXPECT_EQ(Cell(game.GetTile(22, 27)), "O");
    EXPECT_EQ(Cell(game.GetTile(22, 28)), "O");
    EXPECT_EQ(Cell(game.GetTile(22, 29)), "O");
    EXPECT_EQ(Cell(game.GetTile(22, 30)), ".") << "the corridor below the four stays";
    EXPECT_EQ(Cell(game.GetTile(21, 26)), "#");
    EXPECT_EQ(Cell(game.GetTile(23, 26)), "#");
    EXPECT_EQ(game.nRoom, 3);
  }
}

TEST_F(RoomPuzzles, ClueStoneNeedsTheCornerOnItAndE) {
  Hold();
  // The corner decides here, not the centre as for the hidden spot: at x 21.9 the centre is at
  // 22.4, over the clue stone, yet nothing opens. Column 21 is checked too, in case the passage
  // followed the corner.
  Place(21.9f, 25.0f);
  Tap(olc::Key::E);
  EXPECT_EQ(Cell(game.GetTile(21, 26)), "#");
  EXPECT_EQ(Cell(game.GetTile(22, 26)), "#");
  Place(22.0f, 25.0f);
  Frame();
  EXPECT_EQ(Cell(game.GetTile(22, 26)), "#") << "no E, no passage";
}

TEST_F(RoomPuzzles, ClueStoneAgainRewritesTheSameCells) {
  Hold();
  Place(22.0f, 25.0f);
  Tap(olc::Key::E);
  // The whole map is kept, so a stray write in any cell would show.
  const std::u16string after = game.sLevel;
  Tap(olc::Key::E);
  EXPECT_TRUE(game.sLevel == after);
}

// The open passage lets the player drop from the clue stone to the corridor of row 30.
TEST_F(RoomPuzzles, PlayerFallsThroughThePassage) {
  // The player is not held, as gravity has to act once the cells open.
  Place(22.0f, 25.0f);
  Frame(1.0f / 60.0f);
  Tap(olc::Key::E, 1.0f / 60.0f);
  // Three seconds, for a fall of five rows from 25 to 30.
  for (int i = 0; i < 180; ++i) Frame(1.0f / 60.0f);
  EXPECT_EQ(game.fPlayerPosY, 30.0f);
  EXPECT_TRUE(game.bPlayerOnGround);
}

}  // namespace
