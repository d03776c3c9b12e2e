// The best run kept (only a faster run replaces it, and a kill in the middle of the write leaves
// the old file or the new one, never a part) and the ghost (at the recorded run's position for
// the player's run time, drawn there, and never touching the player's run).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/skarrow_cave.h"
#include "recorded_game.h"
#include "replay/best_run.h"
#include "replay/ghost.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "replay/run_time.h"
#include "timer/run_timer.h"
#include "timer_rig.h"
#include "world/cells.h"

using namespace timer_test;

namespace {


std::string TempFolder() {
  char name[] = "/tmp/skarrow-timer-XXXXXX";
  const char* made = ::mkdtemp(name);
  EXPECT_NE(made, nullptr);
  return made != nullptr ? made : "/tmp";
}

timer::Splits EndingAt(double seconds) {
  timer::Splits s;
  s.at[size_t(timer::Split::kEnd)] = seconds;
  return s;
}

TEST(BestRun, OnlyAFasterRunBeatsIt) {
  struct Row {
    const char* what;
    timer::Splits run;
    timer::Splits best;
    bool bHaveBest;
    bool want;
  };
  const Row rows[] = {
      {"none kept yet", EndingAt(70.0), {}, false, true},
      {"faster", EndingAt(64.0), EndingAt(65.0), true, true},
      {"as fast", EndingAt(65.0), EndingAt(65.0), true, false},
      {"slower", EndingAt(66.0), EndingAt(65.0), true, false},
      {"not at the end", timer::Splits{}, {}, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(replay::Beats(r.run, r.best, r.bHaveBest), r.want);
  }
}

TEST(BestRun, ReplacedOnlyByARunThatReplaysFaster) {
  const std::string folder = TempFolder();
  const std::string best = folder + "/best.replay";
  const replay::TimedRun proved = replay::TimeRecordingFile(kRecording);
  ASSERT_EQ(proved.status, replay::kRunOk) << proved.error;
  const double total = proved.splits.Time(timer::Split::kEnd);
  struct Row {
    const char* what;
    double bestTotal;  // negative: no best yet
    bool bKept;
  };
  const Row rows[] = {{"no best yet", -1.0, true},
                      {"a best as fast", total, false},
                      {"a best a millisecond slower", total + 0.001, true},
                      {"a best a second faster", total - 1.0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    { std::ofstream(best, std::ios::binary) << "the old best\n"; }
    bool bKept = true;
    std::string error;
    ASSERT_TRUE(replay::KeepIfBest(kRecording, best, EndingAt(r.bestTotal), r.bestTotal >= 0.0,
                                   &bKept, &error))
        << error;
    EXPECT_EQ(bKept, r.bKept);
    EXPECT_EQ(ReadText(best), r.bKept ? ReadText(kRecording) : "the old best\n");
  }
  // A run that does not replay as played is never kept, whatever it claims.
  const std::string edited = folder + "/edited.replay";
  std::string text = ReadText(kRecording);
  text.replace(text.find("down D"), 6, "down Q");
  { std::ofstream(edited, std::ios::binary) << text; }
  { std::ofstream(best, std::ios::binary) << "the old best\n"; }
  bool bKept = true;
  std::string error;
  EXPECT_FALSE(replay::KeepIfBest(edited, best, {}, false, &bKept, &error));
  EXPECT_FALSE(bKept);
  EXPECT_NE(error.find("does not replay as played"), std::string::npos) << error;
  EXPECT_EQ(ReadText(best), "the old best\n");
}

TEST(BestRun, AKillDuringTheWriteLeavesAWholeFile) {
  const std::string folder = TempFolder();
  const std::string path = folder + "/best.replay";
  const std::string a(size_t(4) << 20, 'a');
  const std::string b(size_t(4) << 20, 'b');
  std::string error;
  ASSERT_TRUE(replay::WriteWhole(path, a, &error)) << error;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string why;
      for (int i = 0;; ++i) replay::WriteWhole(path, i % 2 ? a : b, &why);
    }
    ::usleep(useconds_t(3000 + 7000 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string got = ReadText(path);
    EXPECT_TRUE(got == a || got == b) << "a file of " << got.size() << " bytes";
  }
}

// The recorded run, frame by frame: its run time and its explorer after each frame.
struct Recorded {
  double time;
  bool bStarted;
  float x, y;
  int32_t col, row;
};

std::vector<Recorded> RecordedRun() {
  std::vector<Recorded> frames;
  timer::RunTimer runTimer;
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& game) {
    game.runTimer = &runTimer;
    game.AddFrameObserver([&](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
      frames.push_back({runTimer.Time(), runTimer.Started(), game.fPlayerPosX, game.fPlayerPosY,
                        game.nPlayerCol, game.nPlayerRow});
    });
  };
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(replay::RunReplay(Commands(ReadText(kRecording)), out, err, hooks), replay::kRunOk);
  return frames;
}

TEST(Ghost, StandsWhereTheRecordedRunWasAtThePlayersRunTime) {
  const std::vector<Recorded> recorded = RecordedRun();
  replay::GhostRun ghost;
  std::string error;
  ASSERT_TRUE(ghost.Load(Commands(ReadText(kRecording)), &error)) << error;
  // The player's run at frames of another length than the recording's 1/60 s.
  timer::RunTimer player;
  Controls walking;
  walking.right.bHeld = true;
  constexpr float kPlayerDt = 0.0213f;  // s
  double told = 0.0;
  for (const double at : {0.0213, 0.5, 3.0, 12.75, 46.36, 60.0, 65.85}) {
    SCOPED_TRACE(at);
    while (player.Time() + double(kPlayerDt) <= at) player.CountFrame(kPlayerDt, walking);
    timer::GhostPose pose;
    ASSERT_TRUE(ghost.PoseAt(player, &pose));
    // The last recorded frame whose run time is within the player's.
    const Recorded* want = nullptr;
    for (const Recorded& r : recorded) {
      if (r.bStarted && r.time <= player.Time()) want = &r;
    }
    ASSERT_NE(want, nullptr);
    EXPECT_EQ(ghost.Timer().Time(), want->time) << "the player at " << player.Time();
    EXPECT_EQ(pose.fPosX, want->x);
    EXPECT_EQ(pose.fPosY, want->y);
    EXPECT_EQ(pose.nCol, want->col);
    EXPECT_EQ(pose.nRow, want->row);
    EXPECT_GE(ghost.Timer().Time(), told);
    told = ghost.Timer().Time();
  }
}

// The player's own run: a recording of it (which holds its trail) and its last screen.
struct PlayerRun {
  std::string recording;
  olc::Sprite screen;
  float viewLeft = 0.0f, viewTop = 0.0f;
  timer::GhostPose ghost;
};

PlayerRun Play(bool bGhost, int nFrames) {
  PlayerRun run;
  timer::RunTimer runTimer;
  replay::GhostRun ghost;
  std::string error;
  if (bGhost) {
    EXPECT_TRUE(ghost.Load(Commands(ReadText(kRecording)), &error)) << error;
    runTimer.ghost = &ghost;
  }
  std::ostringstream recording;
  RunRecorder recorder(recording);
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& game) {
    game.runTimer = &runTimer;
    RecordEveryFrame(game, recorder);
  };
  hooks.ended = [&](const SkarrowCave& game) {
    recorder.Finish(game, game.Title());
    run.screen = olc::Sprite(game.Screen().width, game.Screen().height);
    run.screen.pColData = game.Screen().pColData;
    const View view = ComputeView(game.fCameraPosX, game.fCameraPosY, game.ScreenWidth(),
                                  game.ScreenHeight(), game.nLevelWidth, game.nLevelHeight);
    run.viewLeft = view.fViewLeft;
    run.viewTop = view.fViewTop;
  };
  // Frames of their own length, to the right and jumping, as no recorded run did.
  const std::string script = "dt 0.0213\ndown D\nframes " + std::to_string(nFrames) +
                             "\ntap SPACE\nframes 20\nup D\nframes 5\n";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(replay::RunReplay(Commands(script), out, err, hooks), replay::kRunOk) << err.str();
  if (bGhost) ghost.PoseAt(runTimer, &run.ghost);
  run.recording = recording.str();
  return run;
}

TEST(Ghost, IsDrawnWhereItStandsAndNeverTouchesThePlayersRun) {
  int nInView = 0;
  for (const int nFrames : {10, 40, 90, 400}) {
    SCOPED_TRACE(nFrames);
    const PlayerRun off = Play(false, nFrames);
    const PlayerRun on = Play(true, nFrames);
    // The recording holds every frame's time and input, the end's state and the trail.
    EXPECT_EQ(on.recording, off.recording);
    ASSERT_NE(on.ghost.sheet, nullptr);
    // Every pixel the ghost changed lies in its cell, where the player's view puts it.
    const int32_t gx = Trunc((on.ghost.fPosX - on.viewLeft) * kCellPixelsF);
    const int32_t gy = Trunc((on.ghost.fPosY - on.viewTop) * kCellPixelsF);
    int changed = 0;
    for (int32_t y = 0; y < on.screen.height; ++y) {
      for (int32_t x = 0; x < on.screen.width; ++x) {
        if (on.screen.GetPixel(x, y) == off.screen.GetPixel(x, y)) continue;
        ++changed;
        EXPECT_TRUE(x >= gx && x < gx + kCellPixels && y >= gy && y < gy + kCellPixels)
            << "a ghost pixel at " << x << "," << y << ", its cell at " << gx << "," << gy;
      }
    }
    const bool bInView =
        gx > -kCellPixels && gx < on.screen.width && gy > -kCellPixels && gy < on.screen.height;
    if (bInView) {
      ++nInView;
      EXPECT_GT(changed, 50) << "the ghost at " << gx << "," << gy << " is not drawn";
    } else {
      EXPECT_EQ(changed, 0);
    }
  }
  EXPECT_GE(nInView, 2);
}

}  // namespace
