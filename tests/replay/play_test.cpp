// --play's reading of a recording and its run as a frame source, here through the headless back
// end: refusals in one line before any frame, the check's status at the end, a cut one's status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "game/screen.h"
#include "olc/headless.h"
#include "recorded_game.h"
#include "replay/play.h"
#include "replay/recording.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;  // s

// A short run with a walk, recorded as the window would record it.
std::string Recorded() {
  RecordedGame run;
  for (int i = 0; i < 90; ++i) {
    if (i == 40) run.h.KeyDown(olc::Key::D);
    if (i == 60) run.h.KeyUp(olc::Key::D);
    run.h.Step(kDt + 0.0001f * float(i % 7));
  }
  return run.Finish();
}

std::string WriteFile(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
  return name;
}

struct Played {
  bool loaded;
  std::string error;
  int status;
  int64_t frames;
};

// Loads the file and, when it loads, plays it as the window would: to its end, or until the
// viewer stops it after `most` frames.
Played Play(const std::string& path, int32_t most = 1000000) {
  SkarrowCave game;
  EXPECT_EQ(ConstructGameScreen(game), olc::OK);
  replay::RecordingPlay play;
  std::string error;
  if (!play.Load(path, game, &error)) return {false, error, replay::kBadScript, 0};
  int64_t frames = 0;
  game.AddFrameObserver([&](olc::PixelGameEngine&, float, const olc::InputSnapshot&) { ++frames; });
  game.SetFrameSource(&play);
  olc::SetBackend(game, olc::MakeHeadlessBackend(most, 0.0f));
  EXPECT_EQ(game.Start(), olc::OK);
  return {true, "", play.Finish(), frames};
}

TEST(Play, RefusesWhatIsNoRecordingAndChecksWhatIs) {
  const std::string good = Recorded();
  ::mkdir("a_folder.replay", 0755);
  struct Case {
    const char* name;
    std::string path;
    bool loaded;
    std::string error;  // a part of the one line
    int status;
    int64_t frames;
  };
  const Case cases[] = {
      {"a whole recording", WriteFile("good.replay", good), true, "", replay::kRunOk, 90},
      {"cut in the middle", WriteFile("cut.replay", good.substr(0, good.size() / 2)), true, "",
       replay::kExpectFailed, -1},
      {"an expect edited", WriteFile("edited.replay", [&] {
         std::string t = good;
         t.replace(t.find("expect nRoom 1"), 14, "expect nRoom 3");
         return t;
       }()),
       true, "", replay::kExpectFailed, 90},
      {"a script that is no recording", WriteFile("script.replay", "frames 10\n"), false,
       "script.replay: line 1: not a recording", replay::kBadScript, 0},
      {"an empty file", WriteFile("empty.replay", ""), false, "line 1: not a recording",
       replay::kBadScript, 0},
      {"a bad line", WriteFile("bad.replay", "recording 1\nframe 0.1 -2\n"), false,
       "bad.replay: line 2: frame needs times in seconds", replay::kBadScript, 0},
      {"a missing file", "no-such.replay", false, "cannot read no-such.replay",
       replay::kBadScript, 0},
      {"a folder", "a_folder.replay", false, "a_folder.replay: it is a directory",
       replay::kBadScript, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Played p = Play(c.path);
    EXPECT_EQ(p.loaded, c.loaded) << p.error;
    EXPECT_NE(p.error.find(c.error), std::string::npos) << "want: " << c.error
                                                        << "\ngot: " << p.error;
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line: " << p.error;
    EXPECT_EQ(p.status, c.status);
    if (c.frames >= 0) {
      EXPECT_EQ(p.frames, c.frames);
    }
  }
}

// A viewer who stops the playback before its end (Esc, a close) has checked nothing: a status of
// its own, not the failed check's.
TEST(Play, StoppedBeforeItsEndIsNeitherCheckedNorFailed) {
  const std::string path = WriteFile("stopped.replay", Recorded());
  const Played p = Play(path, 30);
  EXPECT_TRUE(p.loaded) << p.error;
  EXPECT_EQ(p.status, replay::kPlayStopped);
  EXPECT_NE(p.status, replay::kExpectFailed);
  EXPECT_EQ(p.frames, 30);
}

}  // namespace
