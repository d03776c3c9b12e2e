// The ghost: at the recorded run's position for the player's run time, drawn there, and never
// touching the player's run. (The best run kept is the program's: tests/program/race_test.cpp.)
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/skarrow_cave.h"
#include "recorded_game.h"
#include "replay/ghost.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "replay/run_time.h"
#include "timer/run_timer.h"
#include "timer_rig.h"
#include "world/cells.h"

using namespace timer_test;

namespace {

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
