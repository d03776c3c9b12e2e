// The program's own keys on the headless twin: F5 starts the game again exactly as a new start
// would, F12 writes the frame's picture to a PNG named after the moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "game/state_fields.h"
#include "game/state_values.h"
#include "olc/headless.h"
#include "program/program_keys.h"
#include "program/screenshot.h"
#include "world/tiles.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;  // s

// The game as the program wires it: constructed at its size, created, the program keys added.
struct Program {
  // The twin is built from game, so game has to be declared first: members are constructed in this
  // order and destroyed in reverse.
  SkarrowCave game;
  olc::Headless h{game};
  // The clock can be replaced so that screenshot names are predictable. EXPECT is used because
  // gtest's ASSERT macros return from the function and cannot be used in a constructor.
  explicit Program(ShotClock clock = LocalTimeNow) {
    EXPECT_EQ(ConstructGameScreen(game), olc::OK);
    EXPECT_TRUE(h.Create());
    AddProgramKeys(game, clock);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) h.Step(kDt);
  }
  // Runs exactly one frame with the key down. The release is not seen until the next Step, so the
  // picture read right after a Tap still belongs to the frame of the key press.
  void Tap(olc::Key k) {
    h.KeyDown(k);
    h.Step(kDt);
    h.KeyUp(k);
  }
};

// Every field of the state record and every timer, as the replay tool prints them; the map and
// the picture handles included.
std::vector<std::string> Fields(const SkarrowCave& game) {
  std::vector<std::string> fields;
  for (const StateField& f : StateFields()) {
    fields.push_back(std::string(f.name) + "=" + FormatField(game.State(), game.GetPictures(), f));
  }
  return fields;
}

// The first field that differs, or "" when every one is the same.
std::string FieldDifference(const SkarrowCave& a, const SkarrowCave& b) {
  const std::vector<std::string> fa = Fields(a);
  const std::vector<std::string> fb = Fields(b);
  // Both lists follow the order of StateFields, so equal indexes mean the same field and one size
  // serves for both.
  for (size_t i = 0; i < fa.size(); ++i) {
    if (fa[i] != fb[i]) return "fresh " + fa[i] + ", restarted " + fb[i];
  }
  return "";
}

// The first difference of two frames, or "" when they are the same.
std::string FrameDifference(const Program& a, const Program& b) {
  // State is compared before the picture because it names the field that diverged, while a picture
  // can just be reported as different.
  const std::string fields = FieldDifference(a.game, b.game);
  if (!fields.empty()) return fields;
  if (a.h.Title() != b.h.Title()) {
    return "title: fresh '" + a.h.Title() + "', restarted '" + b.h.Title() + "'";
  }
  if (a.h.Picture() != b.h.Picture()) return "the pictures differ";
  if (a.h.Texts().size() != b.h.Texts().size()) return "the number of texts differs";
  for (size_t i = 0; i < a.h.Texts().size(); ++i) {
    if (a.h.Texts()[i].text != b.h.Texts()[i].text) return "text " + std::to_string(i) + " differs";
  }
  return "";
}

// A scene is reached by play or by setting fields, then confirmed by its own check, so that a
// scene which silently stops working fails instead of testing F5 from the wrong state.
struct RestartCase {
  const char* state;
  std::function<void(Program&)> reach;          // from the explorer at rest after the fall
  std::function<bool(const SkarrowCave&)> in;   // the state was reached
  std::vector<olc::Key> heldThroughF5;          // keys down in the frame of F5
};

TEST(Restart, F5FromAnyStateGivesTheStartAndTheFramesOfAFreshStart) {
  const RestartCase cases[] = {
      {"a hint bought",
       [](Program& p) {
         p.game.nCoins = 1;  // as if the first lamp had been taken
         p.Tap(olc::Key::H);
         p.h.MouseMove(90, 165);  // the offer's Oui
         p.h.MouseDown(0);
         // The press needs a frame of its own; releasing the button before any Step would leave no
         // frame in which it is down.
         p.Frames(1);
         p.h.MouseUp(0);
         p.Frames(70);
         p.Tap(olc::Key::H);
         p.Frames(3);
       },
       [](const SkarrowCave& g) { return g.nHintsUnlocked == 1 && g.bMenuOpen == 0; },
       {}},
      {"the trapdoor open, a coin lost behind it",
       [](Program& p) {
         // Tiles are changed directly, so this scene proves that F5 rebuilds the map and not just
         // the counters.
         for (int32_t y = 0; y < p.game.nLevelHeight; ++y) {
           for (int32_t x = 0; x < p.game.nLevelWidth; ++x) {
             if (p.game.GetTile(x, y) == kClosedTrapdoor) p.game.SetTile(x, y, kOpenTrapdoor);
           }
         }
         p.game.nRoom = 2;
         p.game.nCoins = 2;
         p.game.bCoinCounterShown = 1;
         p.Frames(20);
       },
       [](const SkarrowCave& g) { return g.sLevel.find(kOpenTrapdoor) != std::u16string::npos; },
       {}},
      {"the hint menu open",
       [](Program& p) {
         p.Tap(olc::Key::H);
         p.Frames(10);
       },
       [](const SkarrowCave& g) { return g.bMenuOpen == 1 && g.nPlayMode == kOverlayHolds; },
       {}},
      {"mid-jump, walking right",
       [](Program& p) {
         p.h.KeyDown(olc::Key::SPACE);
         p.h.KeyDown(olc::Key::D);
         // Twelve frames are 0.2 s: a jump at -12 with gravity 20 is then still rising at about
         // -8, clear of the ground. Both keys stay down into the F5 frame.
         p.Frames(12);
       },
       [](const SkarrowCave& g) { return !g.bPlayerOnGround && g.fPlayerVelY != 0.0f; },
       {olc::Key::SPACE, olc::Key::D}},
      {"the first frame", [](Program&) {}, [](const SkarrowCave&) { return true; }, {}},
  };
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(std::string("F5 with ") + c.state);
    Program fresh;
    Program played;
    played.Frames(90);  // fallen to rest, the title shown
    c.reach(played);
    ASSERT_TRUE(c.in(played.game)) << "the scene did not reach its state";
    // If the scene equalled the start, the comparisons after F5 would pass even with a key that
    // does nothing.
    ASSERT_NE(FieldDifference(fresh.game, played.game), "") << "the scene is the start state";

    played.h.KeyDown(olc::Key::F5);
    played.h.Step(kDt);
    played.h.KeyUp(olc::Key::F5);
    // The fresh program has no keys down, so held ones are released before the two are run side by
    // side.
    for (const olc::Key k : c.heldThroughF5) played.h.KeyUp(k);
    // The fresh program has not stepped yet, so the frame of F5 must end on the start state
    // itself, not on the state one frame later.
    EXPECT_EQ(FieldDifference(fresh.game, played.game), "") << "right after the F5 frame";
    EXPECT_EQ(played.h.Title(), "") << "the title rule from zero";
    ASSERT_EQ(played.game.sLevel, fresh.game.sLevel) << "the map";
    EXPECT_NE(played.game.sprPlayer, nullptr) << "the pictures were let go";

    // The same frames on both, with some walking and a jump; over a second, for the title.
    for (int frame = 1; frame <= 150; ++frame) {
      for (Program* p : {&fresh, &played}) {
        if (frame == 20) p->h.KeyDown(olc::Key::D);
        if (frame == 50) p->h.KeyDown(olc::Key::SPACE);
        if (frame == 70) p->h.KeyUp(olc::Key::SPACE);
        if (frame == 90) p->h.KeyUp(olc::Key::D);
        p->h.Step(kDt);
      }
      const std::string diff = FrameDifference(fresh, played);
      ASSERT_EQ(diff, "") << "frame " << frame << " after the start";
    }
  }
}

// std::tm counts years from 1900 and months from 0, so month 0 must print as 01. The first shot of
// a second has no number; later ones add -2, -3 and so on.
TEST(Screenshot, NamesFollowTheMomentAndCountWithinASecond) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 4;
  t.tm_sec = 9;
  std::tm late = t;
  late.tm_year = 1999 - 1900;
  late.tm_mon = 11;
  late.tm_mday = 31;
  late.tm_hour = 23;
  late.tm_min = 59;
  late.tm_sec = 60;  // a leap second
  const struct {
    std::tm when;
    int32_t n;
    const char* name;
  } cases[] = {
      {t, 1, "skarrow-cave-20260105-070409.png"},
      {t, 2, "skarrow-cave-20260105-070409-2.png"},
      {t, 17, "skarrow-cave-20260105-070409-17.png"},
      {late, 1, "skarrow-cave-19991231-235960.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("expected ") + c.name);
    EXPECT_EQ(ScreenshotName(c.when, c.n), c.name);
  }
}

// Always returns the same second, so repeated shots collide on the name and must be numbered.
std::tm FixedMoment() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 22;
  t.tm_hour = 9;
  t.tm_min = 30;
  t.tm_sec = 5;
  return t;
}

// Gives each test a new folder and names it in SKARROW_CALLER_DIR, where the screenshots are
// expected.
class ScreenshotKey : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this has to be a writable array.
    char pattern[] = "/tmp/skarrow-shot-test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ::setenv("SKARROW_CALLER_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("SKARROW_CALLER_DIR");
    // rmdir removes nothing but an empty folder, so the shots go first. Removing a name that was
    // not written simply fails; a test taking a fourth shot would need its name added here.
    for (const char* name : {"skarrow-cave-20261222-093005.png", "skarrow-cave-20261222-093005-2.png",
                             "skarrow-cave-20261222-093005-3.png"}) {
      std::remove((dir_ + "/" + name).c_str());
    }
    ::rmdir(dir_.c_str());
  }
  std::string dir_;
};

TEST_F(ScreenshotKey, F12WritesTheFramesPictureAndPrintsItsPath) {
  Program p(FixedMoment);
  p.Frames(90);
  std::string printed;
  std::vector<std::vector<olc::Pixel>> pictures;
  for (int shot = 0; shot < 3; ++shot) {
    p.h.KeyDown(olc::Key::D);  // the picture changes between shots
    p.Frames(10);
    p.h.KeyUp(olc::Key::D);
    ::testing::internal::CaptureStdout();
    p.Tap(olc::Key::F12);
    // Taken before the next Step, which draws a new picture. The extra frame after it still lies
    // inside the capture, so a path printed then is also collected.
    pictures.push_back(p.h.Picture());  // the picture of the frame of F12
    p.Frames(1);
    printed += ::testing::internal::GetCapturedStdout();
  }
  ASSERT_NE(pictures[0], pictures[1]) << "the scene did not change between the shots";
  const std::string base = dir_ + "/skarrow-cave-20261222-093005";
  EXPECT_EQ(printed, base + ".png\n" + base + "-2.png\n" + base + "-3.png\n");
  const std::string files[] = {base + ".png", base + "-2.png", base + "-3.png"};
  for (int shot = 0; shot < 3; ++shot) {
    SCOPED_TRACE(files[shot]);
    // The PNG is decoded again and compared pixel by pixel, with the size checked first.
    const olc::Sprite read(files[shot]);
    ASSERT_EQ(read.width, 1024);
    ASSERT_EQ(read.height, 960);
    EXPECT_TRUE(read.pColData == pictures[shot]) << "the PNG is not the picture of its frame";
  }
}

TEST_F(ScreenshotKey, AFailureToWriteIsOneLineAndTheGameGoesOn) {
  ::setenv("SKARROW_CALLER_DIR", (dir_ + "/no-such-folder").c_str(), 1);
  Program p(FixedMoment);
  p.Frames(10);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  p.Tap(olc::Key::F12);
  p.h.KeyDown(olc::Key::D);
  // Read after the frame of F12, so the growth in x comes from the 30 frames that follow the
  // failed shot.
  const float x = p.game.fPlayerPosX;
  p.Frames(30);
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "") << "no path printed for a shot not written";
  ASSERT_FALSE(err.empty());
  // The first newline being the last character means exactly one line, properly ended.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line, got: " << err;
  EXPECT_NE(err.find("no-such-folder"), std::string::npos) << err;
  EXPECT_GT(p.game.fPlayerPosX, x) << "the game stopped after the failed shot";
}

}  // namespace
