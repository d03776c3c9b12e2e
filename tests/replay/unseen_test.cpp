// Frames that draw nothing (the proofs, the ghost's game) against drawn ones: the committed runs
// replayed both ways go through the same states, events and trail frame by frame; and the proof
// of a recording runs in several threads at once, each to the same splits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "game/skarrow_cave.h"
#include "game/state_fields.h"
#include "replay/replay.h"
#include "replay/run_time.h"
#include "replay/trail.h"
#include "test_files.h"

namespace {

const std::string kSource = SKARROW_SOURCE_DIR;
// The committed runs: the whole game as a script of keys and clicks, and the same as the
// recorder writes it (the timed one).
const char* const kRuns[] = {"tests/puzzles/playthrough.replay",
                             "tests/timer/playthrough_run.replay"};

// What one run went through: after every frame its trail and events, and at the end every field
// and the title, with what the screen and the texts show.
struct Seen {
  int status = -1;
  std::vector<uint64_t> trails;
  std::vector<uint32_t> events;
  std::string fields;
  std::string title;
  bool bScreenTouched = false;  // a pixel of the screen is not the black it starts in
  size_t nTexts = 0;            // the last frame's text calls
};

Seen Replay(const std::vector<replay::Command>& commands, bool bDrawn) {
  Seen seen;
  uint64_t trail = kTrailStart;
  replay::ReplayHooks hooks;
  hooks.bDrawn = bDrawn;
  hooks.constructed = [&](SkarrowCave& game) {
    game.AddFrameObserver([&](olc::PixelGameEngine&, float dt, const olc::InputSnapshot&) {
      trail = AdvanceTrail(trail, dt, game.State(), game.GetPictures());
      seen.trails.push_back(trail);
      seen.events.push_back(game.events.Bits());
    });
  };
  hooks.ended = [&](const SkarrowCave& game) {
    for (const StateField& f : StateFields()) {
      seen.fields +=
          std::string(f.name) + "=" + FormatField(game.State(), game.GetPictures(), f) + "\n";
    }
    seen.title = game.Title();
    const olc::Sprite& screen = game.Screen();
    seen.bScreenTouched = std::any_of(screen.pColData.begin(), screen.pColData.end(),
                                      [](olc::Pixel p) { return p != olc::BLACK; });
    seen.nTexts = game.FrameTexts().size();
  };
  std::string out, err;
  seen.status = replay::RunReplay(commands, out, err, hooks);
  EXPECT_EQ(err, "") << (bDrawn ? "drawn" : "unseen");
  return seen;
}

// The run's commands without the ones that write files (the script's pictures).
std::vector<replay::Command> Commands(const std::string& path) {
  std::vector<replay::Command> commands;
  std::string why;
  EXPECT_TRUE(replay::ParseScriptText(test_files::ReadText(path), &commands, &why))
      << path << ": " << why;
  commands.erase(std::remove_if(commands.begin(), commands.end(),
                                [](const replay::Command& c) {
                                  return c.op == replay::Op::kShot || c.op == replay::Op::kScreen ||
                                         c.op == replay::Op::kSound;
                                }),
                 commands.end());
  return commands;
}

TEST(Unseen, FramesGoThroughTheStatesOfDrawnOnes) {
  for (const char* run : kRuns) {
    SCOPED_TRACE(run);
    const std::vector<replay::Command> commands = Commands(kSource + "/" + run);
    const Seen drawn = Replay(commands, true);
    const Seen unseen = Replay(commands, false);
    EXPECT_EQ(drawn.status, replay::kRunOk);
    EXPECT_EQ(unseen.status, replay::kRunOk);
    ASSERT_GT(drawn.trails.size(), 1000u) << "a whole run";
    ASSERT_EQ(unseen.trails.size(), drawn.trails.size());
    for (size_t i = 0; i < drawn.trails.size(); ++i) {
      ASSERT_EQ(unseen.trails[i], drawn.trails[i]) << "frame " << i + 1 << ": the state differs";
      ASSERT_EQ(unseen.events[i], drawn.events[i]) << "frame " << i + 1 << ": the events differ";
    }
    EXPECT_EQ(unseen.fields, drawn.fields);
    EXPECT_EQ(unseen.title, drawn.title);
    // Both ways really ran: the drawn frames painted the screen, the unseen ones left it black.
    EXPECT_TRUE(drawn.bScreenTouched);
    EXPECT_GT(drawn.nTexts, 0u);
    EXPECT_FALSE(unseen.bScreenTouched);
    EXPECT_EQ(unseen.nTexts, 0u);
  }
}

// The board proves recordings from several threads: the games share nothing they change.
TEST(Unseen, ProofsRunInSeveralThreadsAtOnce) {
  const std::string text = test_files::ReadText(kSource + "/tests/timer/playthrough_run.replay");
  const std::string want = test_files::ReadText(kSource + "/tests/timer/playthrough_run.time");
  constexpr int kThreads = 3;
  constexpr int kProofsEach = 2;
  std::vector<std::vector<std::string>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&text, &got, t] {
      for (int i = 0; i < kProofsEach; ++i) {
        const replay::TimedRun timed = replay::TimeRecordingText(text);
        got[size_t(t)].push_back(timed.status == replay::kRunOk ? replay::FormatSplits(timed.splits)
                                                                : timed.error);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kProofsEach; ++i) {
      EXPECT_EQ(got[size_t(t)][size_t(i)], want) << "thread " << t << ", proof " << i;
    }
  }
}

}  // namespace
