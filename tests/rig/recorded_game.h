// The recorder attached to the game as the window program attaches it, for the tests that record
// a run on the headless twin or record a replay anew. For targets that link the replay library.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "olc/headless.h"
#include "replay/recording.h"
#include "replay/replay.h"

// Every frame of the game from now on goes to the recorder, with the input the engine latched.
inline void RecordEveryFrame(SkarrowCave& game, RunRecorder& recorder) {
  game.AddFrameObserver([&](olc::PixelGameEngine&, float dt, const olc::InputSnapshot& input) {
    recorder.Frame(dt, input, game);
  });
}

// Hooks that record a replay's game anew, its check written when the replay ends.
inline replay::ReplayHooks RerecordingHooks(RunRecorder& recorder) {
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& game) { RecordEveryFrame(game, recorder); };
  hooks.ended = [&](const SkarrowCave& game) { recorder.Finish(game, game.Title()); };
  return hooks;
}

// The game constructed as the program constructs it, recorded from its first frame, on the
// headless twin. setUp runs before the recorder is attached (the program's own settings).
struct RecordedGame {
  SkarrowCave game;
  ProgramSide side;
  std::ostringstream file;
  RunRecorder recorder{file};
  olc::Headless h{game};
  bool bCreated = false;

  explicit RecordedGame(const std::function<void(SkarrowCave&)>& setUp = nullptr) {
    game.program = &side;
    EXPECT_EQ(ConstructGameScreen(game), olc::OK);
    if (setUp) setUp(game);
    RecordEveryFrame(game, recorder);
    bCreated = h.Create();
    EXPECT_TRUE(bCreated);
  }
  // The recorder's observer holds this game and this recorder.
  RecordedGame(const RecordedGame&) = delete;
  RecordedGame& operator=(const RecordedGame&) = delete;

  // The key is down in exactly one frame of dt.
  void Tap(olc::Key k, float dt) {
    h.KeyDown(k);
    h.Step(dt);
    h.KeyUp(k);
  }

  // Ends the recording with its check; the whole script.
  std::string Finish() {
    recorder.Finish(game, game.Title());
    return file.str();
  }
};
