// Stalls and wild input: the game on the headless engine, driven by seeded random keys, clicks,
// mouse moves, focus changes and frame times, checked after every frame. A failure names the seed
// and the frame and writes the whole run as a skarrow-replay script that repeats it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "game/state_fields.h"
#include "olc/headless.h"
#include "overlays/hint_menu.h"
#include "test_files.h"
#include "world/tiles.h"

using test_files::WorkingDirectory;

namespace {

namespace fs = std::filesystem;

constexpr int32_t kFramesPerSeed = 6000;
constexpr size_t kMapCells = 1020;
const std::string kTitle = "Skarrow Cave - Bellweir Project";

// The collision box, cells from the player's top-left corner: the collision probes its sides at
// 0.2 and 0.8, its floor and ceiling at 0.2 and 0.7, its rows at 0 and 0.9 (its floor at 1.0).
// A snap against a wall on the right leaves x + 0.8 exactly on the wall's border, inside the wall
// column by truncation; so the columns that must be open are those of 0.2 and 0.7.
constexpr float kBoxLeft = 0.2f;
constexpr float kBoxRightProbe = 0.7f;
constexpr float kBoxLowProbe = 0.9f;

// Every character the map may store.
constexpr char16_t kAlphabet[] = {
    kStone,    kEmpty,     kLitLamp,        kSpentLamp,      kHiddenSpot,   kPlacedPensement,
    kHintSign, kChest,     kDinoSign,       kClosedTrapdoor, kOpenTrapdoor, kClosedDoor,
    kOpenDoor, kClueStone, kHiddenTrapdoor, kFakeStone,      kSoonSign,
};

bool InAlphabet(char16_t c) {
  for (char16_t a : kAlphabet) {
    if (a == c) return true;
  }
  return false;
}

// The keys the game reads, and some it does not.
constexpr olc::Key kLeftKeys[] = {olc::Key::Q, olc::Key::A, olc::Key::LEFT};
constexpr olc::Key kRightKeys[] = {olc::Key::D, olc::Key::RIGHT};
constexpr olc::Key kJumpKeys[] = {olc::Key::SPACE, olc::Key::Z, olc::Key::UP};
constexpr olc::Key kOtherKeys[] = {olc::Key::W,     olc::Key::S,    olc::Key::X,     olc::Key::DOWN,
                                   olc::Key::ENTER, olc::Key::TAB,  olc::Key::SHIFT, olc::Key::K1,
                                   olc::Key::F1,    olc::Key::BACK, olc::Key::CTRL,  olc::Key::DEL};

// The map writes that the puzzles may make, so that a seed can start with rooms already open.
struct CellWrite {
  int32_t x;
  int32_t y;
  char16_t c;
};
constexpr CellWrite kPuzzleWrites[] = {
    {6, 3, kPlacedPensement},  {5, 15, kOpenTrapdoor}, {11, 25, kOpenDoor},
    {22, 26, kHiddenTrapdoor}, {22, 27, kFakeStone},   {22, 28, kFakeStone},
    {22, 29, kFakeStone},
};

std::string KeyText(olc::Key k) {
  return std::string(olc::KeyName(k));
}

std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// Feeds the headless engine and keeps the same input as a replay script.
class Driver {
 public:
  explicit Driver(olc::Headless& h) : h_(h) {}

  void Down(olc::Key k) {
    h_.KeyDown(k);
    script_ << "down " << KeyText(k) << "\n";
  }
  void Up(olc::Key k) {
    h_.KeyUp(k);
    script_ << "up " << KeyText(k) << "\n";
  }
  void Tap(olc::Key k) {
    h_.KeyDown(k);
    taps_.push_back(k);
    script_ << "tap " << KeyText(k) << "\n";
  }
  void Mouse(int32_t x, int32_t y) {
    h_.MouseMove(x, y);
    script_ << "mouse " << x << " " << y << "\n";
  }
  void Click() {
    h_.MouseDown(0);
    clicked_ = true;
    script_ << "click\n";
  }
  void Focus(bool focused) {
    h_.SetFocus(focused);
    script_ << "focus " << (focused ? 1 : 0) << "\n";
  }
  void Comment(const std::string& text) { script_ << "# " << text << "\n"; }
  void Set(const std::string& field, const std::string& value) {
    script_ << "set " << field << " " << value << "\n";
  }
  void Tile(int32_t x, int32_t y, char16_t c) {
    script_ << "tile " << x << " " << y << " " << static_cast<char>(c) << "\n";
  }

  void Frame(float dt) {
    if (dt != lastDt_) {
      script_ << "dt " << FloatText(dt) << "\n";
      lastDt_ = dt;
    }
    script_ << "frames 1\n";
    h_.Step(dt);
    for (olc::Key k : taps_) h_.KeyUp(k);
    taps_.clear();
    if (clicked_) h_.MouseUp(0);
    clicked_ = false;
  }

  std::string Script() const { return script_.str(); }

 private:
  olc::Headless& h_;
  std::ostringstream script_;
  std::vector<olc::Key> taps_;
  bool clicked_ = false;
  float lastDt_ = 1.0f / 60.0f;  // the replay tool's default
};

constexpr float kLongStall = 5.0f;  // s: a busy machine
// s: up to the largest float, a machine asleep for days or a clock that jumped
constexpr float kAbsurdStall = 3.4e38f;

// Frame times: most short, some exactly 0, some long stalls of up to 5 s; with absurd stalls,
// half of those stalls spread evenly over the orders of magnitude up to the longest.
float DrawFrameTime(std::mt19937& rng, float fLongestStall) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float pick = unit(rng);
  if (pick < 0.05f) return 0.0f;
  if (pick < 0.85f) return std::uniform_real_distribution<float>(1.0f / 250.0f, 1.0f / 30.0f)(rng);
  if (pick < 0.96f) return std::uniform_real_distribution<float>(1.0f / 30.0f, 0.3f)(rng);
  if (fLongestStall > kLongStall && unit(rng) < 0.5f) {
    const double lnLongest = std::log(static_cast<double>(fLongestStall));
    const double ln = std::uniform_real_distribution<double>(std::log(0.3), lnLongest)(rng);
    return static_cast<float>(std::min(std::exp(ln), static_cast<double>(fLongestStall)));
  }
  return std::uniform_real_distribution<float>(0.3f, kLongStall)(rng);
}

template <size_t N>
olc::Key PickKey(std::mt19937& rng, const olc::Key (&keys)[N]) {
  return keys[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

// Where the hint menu reacts to clicks; Oui twice, since only it spends coins.
const overlays::HitBox& PickTarget(std::mt19937& rng) {
  static const overlays::HitBox kTargets[] = {
      overlays::kOuiBox,      overlays::kOuiBox,      overlays::kNonBox,
      overlays::kTabBoxes[0], overlays::kTabBoxes[1], overlays::kTabBoxes[2],
      overlays::kTabBoxes[3],
  };
  return kTargets[std::uniform_int_distribution<size_t>(0, std::size(kTargets) - 1)(rng)];
}

// What a restless player holds: a direction for a while, a jump now and then.
struct Intent {
  olc::Key left = olc::Key::NONE;
  olc::Key right = olc::Key::NONE;
  olc::Key jump = olc::Key::NONE;
  bool g = false;
  bool focused = true;
};

// The inputs of one frame, drawn at random, applied through the driver.
void DrawInput(std::mt19937& rng, Driver& d, Intent& in) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto chance = [&](float p) { return unit(rng) < p; };
  auto setHeld = [&](olc::Key& held, olc::Key want) {
    if (held == want) return;
    if (held != olc::Key::NONE) d.Up(held);
    if (want != olc::Key::NONE) d.Down(want);
    held = want;
  };

  if (chance(0.04f)) {  // a new direction: none, left, right or both
    const int choice = std::uniform_int_distribution<int>(0, 3)(rng);
    setHeld(in.left, (choice & 1) ? PickKey(rng, kLeftKeys) : olc::Key::NONE);
    setHeld(in.right, (choice & 2) ? PickKey(rng, kRightKeys) : olc::Key::NONE);
  }
  if (chance(0.05f)) setHeld(in.jump, chance(0.5f) ? PickKey(rng, kJumpKeys) : olc::Key::NONE);
  if (chance(0.01f)) {
    in.g = !in.g;
    if (in.g) {
      d.Down(olc::Key::G);
    } else {
      d.Up(olc::Key::G);
    }
  }
  if (chance(0.06f)) d.Tap(olc::Key::E);
  if (chance(0.008f)) d.Tap(olc::Key::H);
  if (chance(0.03f)) d.Tap(olc::Key::ESCAPE);
  if (chance(0.01f)) d.Tap(chance(0.5f) ? PickKey(rng, kJumpKeys) : PickKey(rng, kLeftKeys));
  if (chance(0.03f)) d.Tap(PickKey(rng, kOtherKeys));
  if (chance(0.01f)) {  // another key held for a while, or let go
    const olc::Key k = PickKey(rng, kOtherKeys);
    if (chance(0.5f)) {
      d.Down(k);
    } else {
      d.Up(k);
    }
  }
  if (chance(0.05f)) {
    if (chance(0.5f)) {  // anywhere on the screen, sometimes beyond its edges
      std::uniform_int_distribution<int32_t> x(-20, kScreenWidth + 20);
      std::uniform_int_distribution<int32_t> y(-20, kScreenHeight + 20);
      d.Mouse(x(rng), y(rng));
    } else {  // on or around one of the menu's buttons and tabs
      const overlays::HitBox& b = PickTarget(rng);
      std::uniform_int_distribution<int32_t> x(b.nLeft - 2, b.nRight + 2);
      std::uniform_int_distribution<int32_t> y(b.nTop - 2, b.nBottom + 2);
      d.Mouse(x(rng), y(rng));
    }
  }
  if (chance(0.04f)) d.Click();
  if (in.focused ? chance(0.004f) : chance(0.03f)) {
    in.focused = !in.focused;
    d.Focus(in.focused);
  }
}

// The first broken rule after a frame, or "" when all hold.
struct Checker {
  std::u16string initialLevel;
  bool titleSeen = false;

  std::string Check(const SkarrowCave& g, const olc::Headless& h, float fPosXBefore,
                    float fPosYBefore, int32_t nPlayModeBefore) {
    std::ostringstream why;
    for (const StateField& f : StateFields()) {
      if (f.kind != FieldKind::kFloat) continue;
      const float v = g.State().*(f.f);
      if (!std::isfinite(v)) {
        why << f.name << " is " << FloatText(v);
        return why.str();
      }
    }

    const float x = g.fPlayerPosX;
    const float y = g.fPlayerPosY;
    if (std::fabs(x) > 1e6f || std::fabs(y) > 1e6f) {
      why << "player at (" << FloatText(x) << ", " << FloatText(y) << "), far off the map";
      return why.str();
    }
    const int32_t cols[] = {static_cast<int32_t>(x + kBoxLeft),
                            static_cast<int32_t>(x + kBoxRightProbe)};
    const int32_t rows[] = {static_cast<int32_t>(y), static_cast<int32_t>(y + kBoxLowProbe)};
    for (int32_t r : rows) {
      for (int32_t c : cols) {
        if (!g.InMap(c, r)) {
          why << "player at (" << FloatText(x) << ", " << FloatText(y) << "): box cell (" << c
              << ", " << r << ") is outside the map";
          return why.str();
        }
        if (!IsPassable(g.GetTile(c, r))) {
          why << "player at (" << FloatText(x) << ", " << FloatText(y) << "): box cell (" << c
              << ", " << r << ") holds solid '" << static_cast<char>(g.GetTile(c, r)) << "'";
          return why.str();
        }
      }
    }

    if (nPlayModeBefore == kOverlayHolds && (x != fPosXBefore || y != fPosYBefore)) {
      why << "held by an overlay, yet the player moved from (" << FloatText(fPosXBefore) << ", "
          << FloatText(fPosYBefore) << ") to (" << FloatText(x) << ", " << FloatText(y) << ")";
      return why.str();
    }

    if (g.nCoins < 0) return "nCoins is " + std::to_string(g.nCoins);
    if (g.nHintsUnlocked < 0) return "nHintsUnlocked is " + std::to_string(g.nHintsUnlocked);

    if (g.sLevel.size() != kMapCells) {
      why << "the map holds " << g.sLevel.size() << " cells, not " << kMapCells;
      return why.str();
    }
    for (size_t i = 0; i < g.sLevel.size(); ++i) {
      const char16_t c = g.sLevel[i];
      const int32_t cx = static_cast<int32_t>(i) % g.nLevelWidth;
      const int32_t cy = static_cast<int32_t>(i) / g.nLevelWidth;
      if (!InAlphabet(c)) {
        why << "cell (" << cx << ", " << cy << ") holds code " << static_cast<unsigned>(c)
            << ", not of the alphabet";
        return why.str();
      }
      // Puzzles only ever open cells: a cell that was passable stays passable.
      if (IsPassable(initialLevel[i]) && !IsPassable(c)) {
        why << "cell (" << cx << ", " << cy << ") turned from '"
            << static_cast<char>(initialLevel[i]) << "' to solid '" << static_cast<char>(c) << "'";
        return why.str();
      }
    }

    const std::string& title = h.Title();
    if (title != "" && title != kTitle) return "title is '" + title + "'";
    if (titleSeen && title.empty()) return "the title went back to empty";
    titleSeen = titleSeen || !title.empty();
    return "";
  }
};

// A seed, whether the game finds the repository's pictures, and the longest stall, s.
using Case = std::tuple<uint32_t, bool, float>;

class WildInput : public ::testing::TestWithParam<Case> {};

TEST_P(WildInput, EveryFrameKeepsTheGameSound) {
  const uint32_t seed = std::get<0>(GetParam());
  const bool withImages = std::get<1>(GetParam());
  const float fLongestStall = std::get<2>(GetParam());

  fs::path dir;
  fs::path scratch;
  if (withImages) {
    dir = SKARROW_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(dir / "Sprite")) << "no Sprite folder in " << dir;
  } else {
    char pattern[] = "/tmp/skarrow-noimages.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = scratch = pattern;
  }
  struct RemoveScratch {
    fs::path p;
    ~RemoveScratch() {
      if (!p.empty()) fs::remove_all(p);
    }
  } removeScratch{scratch};
  WorkingDirectory cwd(dir);

  SkarrowCave game;
  // As the replay tool's game, so that the script written on a failure replays the same.
  ProgramSide side;
  game.program = &side;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  olc::Headless h(game);
  ASSERT_TRUE(h.Create());

  std::mt19937 rng(seed);
  Driver d(h);
  d.Comment("seed " + std::to_string(seed) + (withImages ? ", pictures" : ", no pictures"));

  // Half the seeds start where the game starts; the others in a random open cell, standing, with
  // some of the puzzles' writes already made so that every room can be reached.
  if (seed % 2 == 0) {
    for (const CellWrite& w : kPuzzleWrites) {
      if (std::uniform_int_distribution<int>(0, 1)(rng) == 0) continue;
      game.SetTile(w.x, w.y, w.c);
      d.Tile(w.x, w.y, w.c);
    }
    std::vector<std::pair<int32_t, int32_t>> open;
    for (int32_t cy = 0; cy < game.nLevelHeight; ++cy) {
      for (int32_t cx = 0; cx < game.nLevelWidth; ++cx) {
        if (IsPassable(game.GetTile(cx, cy))) open.emplace_back(cx, cy);
      }
    }
    ASSERT_FALSE(open.empty());
    const auto cell = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng)];
    // Anywhere in the cell from which the box stays in it: x + 0.7 below the next column.
    const float fx =
        static_cast<float>(cell.first) + std::uniform_real_distribution<float>(0.0f, 0.25f)(rng);
    const float fy = static_cast<float>(cell.second);
    game.fPlayerPosX = fx;
    game.fPlayerPosY = fy;
    d.Set("fPlayerPosX", FloatText(fx));
    d.Set("fPlayerPosY", FloatText(fy));
    // A few coins, so that clicks in the hint menu can buy hints.
    game.nCoins = std::uniform_int_distribution<int32_t>(0, 3)(rng);
    d.Set("nCoins", std::to_string(game.nCoins));
  }

  Checker checker;
  {
    SkarrowCave fresh;
    fresh.BuildLevelMap();
    checker.initialLevel = fresh.sLevel;
  }
  ASSERT_EQ(checker.initialLevel.size(), kMapCells);

  Intent intent;
  int32_t maxCoinsSeen = 0;
  int32_t maxRoom = game.nRoom;
  int32_t heldFrames = 0;
  int32_t menuFrames = 0;
  int32_t mostHints = 0;
  float fLongestFrame = 0.0f;
  for (int32_t frame = 1; frame <= kFramesPerSeed; ++frame) {
    DrawInput(rng, d, intent);
    const float dt = DrawFrameTime(rng, fLongestStall);
    fLongestFrame = std::max(fLongestFrame, dt);
    const float fPosXBefore = game.fPlayerPosX;
    const float fPosYBefore = game.fPlayerPosY;
    const int32_t nPlayModeBefore = game.nPlayMode;
    d.Frame(dt);

    const std::string broken = checker.Check(game, h, fPosXBefore, fPosYBefore, nPlayModeBefore);
    if (!broken.empty()) {
      const fs::path replay =
          fs::temp_directory_path() / ("skarrow-wild-input-seed" + std::to_string(seed) +
                                       (withImages ? "-pictures" : "-none") + ".replay");
      std::ofstream(replay) << d.Script();
      FAIL() << "seed " << seed << (withImages ? " (pictures)" : " (no pictures)") << ", frame "
             << frame << " (dt " << FloatText(dt) << "): " << broken
             << "\nreplay it: skarrow-replay " << replay.string()
             << (withImages ? " from the repository root" : " from a folder without Sprite");
    }
    maxCoinsSeen = std::max(maxCoinsSeen, game.nCoins);
    maxRoom = std::max(maxRoom, game.nRoom);
    if (game.nPlayMode == kOverlayHolds) ++heldFrames;
    if (game.bMenuOpen == 1) ++menuFrames;
    mostHints = std::max(mostHints, game.nHintsUnlocked);
  }
  std::printf(
      "seed %u: %d frames, player ends at (%g, %g); most coins %d, most hints %d, room %d; held "
      "%d frames, %d of them in the menu; longest frame %g s\n",
      seed, kFramesPerSeed, static_cast<double>(game.fPlayerPosX),
      static_cast<double>(game.fPlayerPosY), maxCoinsSeen, mostHints, maxRoom, heldFrames,
      menuFrames, static_cast<double>(fLongestFrame));
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return "seed" + std::to_string(std::get<0>(info.param)) +
         (std::get<1>(info.param) ? "_pictures" : "_none");
}

INSTANTIATE_TEST_SUITE_P(Seeds, WildInput,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u),
                                            ::testing::Bool(), ::testing::Values(kLongStall)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(AbsurdStalls, WildInput,
                         ::testing::Combine(::testing::Values(9u, 10u, 11u, 12u), ::testing::Bool(),
                                            ::testing::Values(kAbsurdStall)),
                         CaseName);

}  // namespace
