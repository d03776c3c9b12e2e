// Frames of absurd lengths, up to the largest float: a machine that slept for days, a clock that
// jumped. The game must come out of each one sound, and each must cost a bounded amount of work.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "game/state_fields.h"
#include "olc/headless.h"
#include "world/cells.h"
#include "world/tiles.h"

namespace {

constexpr float kLargestFloat = std::numeric_limits<float>::max();  // s, about 3.4e38
// The most collision steps any frame may run: a few tenths of a second of work under the
// sanitizers (measured with skarrow-replay on a frame that never comes to rest).
constexpr int32_t kMostStepsAllowed = 1 << 20;

std::string Text(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// The game on the headless engine, in a working directory without pictures.
struct Game {
  SkarrowCave game;
  olc::Headless h{game};
  Game() {
    EXPECT_EQ(ConstructGameScreen(game), olc::OK);
    EXPECT_TRUE(h.Create());
  }
};

// The first broken rule, or "": every float field and timer finite, the player's probe box
// (columns at 0.2 and 0.7, rows at 0 and 0.9 of its square) inside the map and in open cells.
std::string Unsound(const SkarrowCave& g) {
  for (const StateField& f : StateFields()) {
    if (f.kind == FieldKind::kFloat && !std::isfinite(g.State().*(f.f))) {
      return std::string(f.name) + " is " + Text(g.State().*(f.f));
    }
  }
  const float x = g.fPlayerPosX;
  const float y = g.fPlayerPosY;
  const int32_t cols[] = {Trunc(x + 0.2f), Trunc(x + 0.7f)};
  const int32_t rows[] = {Trunc(y), Trunc(y + 0.9f)};
  for (const int32_t r : rows) {
    for (const int32_t c : cols) {
      const std::string at = "player at (" + Text(x) + ", " + Text(y) + "): cell (" +
                             std::to_string(c) + ", " + std::to_string(r) + ")";
      if (!g.InMap(c, r)) return at + " is outside the map";
      if (!IsPassable(g.GetTile(c, r))) return at + " is rock";
    }
  }
  return "";
}

const float kAbsurdFrames[] = {1e6f, 3e6f, 1e9f, 1e20f, 3.4e38f, kLargestFloat};

TEST(AbsurdFrames, NoFrameCutsIntoMoreStepsThanTheBound) {
  std::vector<float> lengths(std::begin(kAbsurdFrames), std::end(kAbsurdFrames));
  for (float t = 1.0f; std::isfinite(t); t *= 2.0f) lengths.push_back(t);
  for (const float dt : lengths) {
    SCOPED_TRACE("dt " + Text(dt));
    const int32_t n = PlayerSubSteps(dt);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, kMostStepsAllowed);
    // A frame is never cut into steps longer than the half-cell steps of the speed limit.
    const float played = PlayedFrameTime(dt);
    EXPECT_LE(played, dt);
    EXPECT_LE(static_cast<double>(played) / n * 100.0, 0.5) << "played " << Text(played);
  }
  // Ordinary frames, stalls of a minute included, play in full.
  for (const float dt : {0.0f, 1.0f / 60.0f, 0.25f, 5.0f, 60.0f, 3600.0f}) {
    SCOPED_TRACE("dt " + Text(dt));
    EXPECT_EQ(PlayedFrameTime(dt), dt);
  }
}

// From the start (falling onto the floor of row 6) and from row 25 (standing between its walls),
// with no key, a direction, or a direction and jump held through the frame, which then never
// comes to rest: each absurd frame, twice, leaves the game sound; with no jump held, standing.
TEST(AbsurdFrames, LeaveThePlayerStandingInsideTheMapWithFiniteFields) {
  struct Start {
    const char* what;
    float x, y;
  };
  const Start starts[] = {{"the start", 2.0f, 0.0f}, {"row 25", 6.0f, 25.0f}};
  struct Hold {
    const char* what;
    std::vector<olc::Key> keys;
  };
  const Hold holds[] = {{"no key", {}},
                        {"right", {olc::Key::D}},
                        {"left", {olc::Key::A}},
                        {"right and jump", {olc::Key::D, olc::Key::SPACE}}};
  for (const Start& s : starts) {
    for (const Hold& hold : holds) {
      for (const float dt : kAbsurdFrames) {
        SCOPED_TRACE(std::string("from ") + s.what + ", " + hold.what + ", dt " + Text(dt));
        Game g;
        g.game.fPlayerPosX = s.x;
        g.game.fPlayerPosY = s.y;
        for (const olc::Key k : hold.keys) g.h.KeyDown(k);
        const bool jumping = hold.keys.size() > 1;
        for (int frame = 1; frame <= 2; ++frame) {
          g.h.Step(dt);
          const std::string broken = Unsound(g.game);
          if (!broken.empty()) {
            ADD_FAILURE() << "after frame " << frame << ": " << broken;
            break;
          }
          if (jumping) continue;
          const float x = g.game.fPlayerPosX;
          const float y = g.game.fPlayerPosY;
          EXPECT_TRUE(g.game.bPlayerOnGround) << "frame " << frame << " at y " << Text(y);
          EXPECT_EQ(g.game.fPlayerVelY, 0.0f) << "frame " << frame;
          EXPECT_EQ(y, std::floor(y)) << "standing on a cell's top, frame " << frame;
          EXPECT_TRUE(g.game.IsSolidCell(Trunc(x + 0.2f), Trunc(y) + 1) ||
                      g.game.IsSolidCell(Trunc(x + 0.7f), Trunc(y) + 1))
              << "a floor under (" << Text(x) << ", " << Text(y) << "), frame " << frame;
        }
      }
    }
  }
}

// A frame ends where the chain of its short steps ends, to the bit: the steps of an absurd frame
// are those of the longest frame the game plays, and a chain that comes to rest may stop early.
TEST(AbsurdFrames, ALongFrameEndsLikeItsChainOfShortSteps) {
  struct Case {
    const char* what;
    float x, y;
    std::vector<olc::Key> keys;
    float dt;
  };
  const Case cases[] = {
      {"falling from the start for an hour", 2.0f, 0.0f, {}, 3600.0f},
      {"walking into the wall of row 25 for a day", 6.0f, 25.0f, {olc::Key::D}, 86400.0f},
      {"jumping along row 25 for 1e9 s", 6.0f, 25.0f, {olc::Key::A, olc::Key::SPACE}, 1e9f},
      {"jumping from the start for the longest frame",
       2.0f,
       0.0f,
       {olc::Key::SPACE},
       kLargestFloat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", dt " + Text(c.dt));
    Game once;
    Game chain;
    for (Game* g : {&once, &chain}) {
      for (const olc::Key k : c.keys) g->h.KeyDown(k);
      g->h.Step(0.0f);  // latches the keys
      g->game.fPlayerPosX = c.x;
      g->game.fPlayerPosY = c.y;
      g->game.fPlayerVelX = 0.0f;
      g->game.fPlayerVelY = 0.0f;
      g->game.bPlayerOnGround = false;
    }
    CommitPlayerPosition(once.game.State(),
                         StepPlayerPhysics(once.game.State(), once.game.controls, once.game.fall,
                                           once.game.events, c.dt));
    const int32_t n = PlayerSubSteps(c.dt);
    const float sub = PlayedFrameTime(c.dt) / static_cast<float>(n);
    for (int32_t i = 0; i < n; ++i) {
      CommitPlayerPosition(chain.game.State(),
                           StepPlayerPhysics(chain.game.State(), chain.game.controls,
                                             chain.game.fall, chain.game.events, sub));
    }
    EXPECT_EQ(Text(once.game.fPlayerPosX), Text(chain.game.fPlayerPosX));
    EXPECT_EQ(Text(once.game.fPlayerPosY), Text(chain.game.fPlayerPosY));
    EXPECT_EQ(Text(once.game.fPlayerVelX), Text(chain.game.fPlayerVelX));
    EXPECT_EQ(Text(once.game.fPlayerVelY), Text(chain.game.fPlayerVelY));
    EXPECT_EQ(once.game.bPlayerOnGround, chain.game.bPlayerOnGround);
    EXPECT_EQ(once.game.nPlayerRow, chain.game.nPlayerRow);
    EXPECT_EQ(Unsound(once.game), "");
  }
}

}  // namespace
