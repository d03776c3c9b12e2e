// The session on the window's platform, end to end on the headless twin: a timed run leaves its
// recording and the best in the data folder, both proved to the run's time; an untimed run keeps
// its progress, which the next session continues; a settings file that does not read is set
// aside with one line and the run goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "olc/headless.h"
#include "overlays/pause_menu.h"
#include "program/kept_files.h"
#include "program/session.h"
#include "program/window_platform.h"
#include "program_rig.h"
#include "progress/save_format.h"
#include "replay/run_time.h"

using namespace program_test;

namespace {

struct Folder {
  std::string path;
  Folder() {
    char name[] = "/tmp/skarrow-session-XXXXXX";
    const char* made = ::mkdtemp(name);
    EXPECT_NE(made, nullptr);
    path = made != nullptr ? made : "/tmp";
  }
  ~Folder() { EXPECT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0); }
  std::string File(const std::string& name) const { return path + "/skarrow-cave/" + name; }
};

// The timed playthrough run under a session, as the window's entry runs it; End's status,
// taken while the game still stands, as the window's entry takes it after its close.
int RunSession(Session& session) {
  int begun = -1;
  int ended = -1;
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& game) { begun = session.Begin(game); };
  hooks.ended = [&](const SkarrowCave&) { ended = session.End(true); };
  EXPECT_EQ(RunTimedPlaythrough(hooks), replay::kRunOk);
  EXPECT_EQ(begun, 0);
  return ended;
}

TEST(Session, ATimedRunLeavesItsRecordingAndTheBestBothProved) {
  Folder folder;
  WindowPlatform platform("skarrow-cave", folder.path.c_str(), nullptr);
  SessionChoices choices;
  choices.settings.bTimer = true;
  Session session(platform, choices);
  ASSERT_TRUE(session.Start().bTimer);
  EXPECT_EQ(RunSession(session), 0);

  const replay::TimedRun proved = replay::TimeRecordingFile(kTimedRun);
  for (const char* name : {kLastRunFile, kBestRunFile}) {
    SCOPED_TRACE(name);
    const replay::TimedRun run = replay::TimeRecordingFile(folder.File(name));
    ASSERT_EQ(run.status, replay::kRunOk) << run.error;
    EXPECT_EQ(run.splits.Time(timer::Split::kEnd), proved.splits.Time(timer::Split::kEnd));
  }
  // A race keeps no progress, and the settings, unchanged, are not written.
  struct stat st {};
  EXPECT_NE(::lstat(folder.File(kSaveFileName).c_str(), &st), 0);
  EXPECT_NE(::lstat(folder.File(kSettingsFileName).c_str(), &st), 0);
}

TEST(Session, AnUntimedRunKeepsItsProgressForTheNext) {
  Folder folder;
  WindowPlatform platform("skarrow-cave", folder.path.c_str(), nullptr);
  {
    Session session(platform, {});
    EXPECT_EQ(RunSession(session), 0);
  }
  const std::string save = ReadText(folder.File(kSaveFileName));
  ASSERT_FALSE(save.empty()) << "no save after a whole playthrough";
  // The next session continues from it, saying so on the game.
  Session next(platform, {});
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  ASSERT_EQ(next.Begin(game), 0);
  ASSERT_TRUE(next.Side().afterCreate);
  game.BuildLevelMap();
  next.Side().afterCreate(game);
  EXPECT_EQ(next.Side().notice.sText, std::string(PlayerTextsOf(game.language).sContinued));
  EXPECT_EQ(SaveText(game.State()), save);
}

TEST(Session, ABadSettingsFileIsSetAsideWithOneLineAndTheGameShowsIt) {
  Folder folder;
  std::string why;
  ASSERT_TRUE(KeptFile(folder.path + "/skarrow-cave", kSettingsFileName)
                  .Write("skarrow-cave settings 1\nmuted 7\n", &why))
      << why;
  WindowPlatform platform("skarrow-cave", folder.path.c_str(), nullptr);
  testing::internal::CaptureStderr();
  Session session(platform, {});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("skarrow-cave: Reglages illisibles, mis de cote : " +
                      folder.File(kSettingsFileName) + ".bad"),
            std::string::npos)
      << said;
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  ASSERT_EQ(session.Begin(game), 0);
  game.BuildLevelMap();
  session.Side().afterCreate(game);
  EXPECT_NE(session.Side().notice.sText.find("Reglages illisibles"), std::string::npos)
      << session.Side().notice.sText;
}

// One game at a time keeps a data folder: a second, started while the first runs, says so in one
// line and saves nothing, neither its progress nor its settings; once the first is gone, however
// it ended (a kill included), the next one keeps the folder again.
TEST(Session, OneGameAtATimeKeepsTheDataFolder) {
  Folder folder;
  WindowPlatform first("skarrow-cave", folder.path.c_str(), nullptr);
  Session keeping(first, {});
  {
    WindowPlatform second("skarrow-cave", folder.path.c_str(), nullptr);
    testing::internal::CaptureStderr();
    Session other(second, {});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "skarrow-cave: Une autre partie garde deja les fichiers, celle-ci joue sans "
                    "sauvegarder : " + folder.path + "/skarrow-cave\n");
    EXPECT_EQ(RunSession(other), 0);
    struct stat st {};
    EXPECT_NE(::lstat(folder.File(kSaveFileName).c_str(), &st), 0) << "the second game saved";
  }
  // The first still keeps it.
  EXPECT_EQ(RunSession(keeping), 0);
  EXPECT_FALSE(ReadText(folder.File(kSaveFileName)).empty());

  // A game killed while it kept the folder leaves it to the next.
  Folder killed;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WindowPlatform held("skarrow-cave", killed.path.c_str(), nullptr);
    const char owned = held.Own() ? '1' : '0';
    if (::write(ready[1], &owned, 1) != 1) ::_exit(3);
    for (;;) ::pause();
  }
  char owned = 0;
  ASSERT_EQ(::read(ready[0], &owned, 1), 1);
  EXPECT_EQ(owned, '1');
  EXPECT_FALSE(WindowPlatform("skarrow-cave", killed.path.c_str(), nullptr).Own())
      << "held by the child";
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WindowPlatform("skarrow-cave", killed.path.c_str(), nullptr).Own())
      << "still held after the child's death";
  ::close(ready[0]);
  ::close(ready[1]);
}

// A platform that takes the recording the session offers when it stops.
struct RecordedPlatform : MemoryPlatform {
  void Recorded(const std::string& text) override { recorded = text; }
  std::string recorded;
};

// The explorer's height after one tap of the key and a second of falling back.
float RiseOnTap(olc::Headless& h, SkarrowCave& game, olc::Key key) {
  constexpr float kDt = 1.0f / 60.0f;  // s
  const float fStartY = game.fPlayerPosY;
  float fHighest = fStartY;
  h.KeyDown(key);
  h.Step(kDt);
  h.KeyUp(key);
  for (int i = 0; i < 60; ++i) {
    h.Step(kDt);
    fHighest = std::min(fHighest, game.fPlayerPosY);
  }
  return fStartY - fHighest;
}

// settings.txt's bind lines are the keys the game reads: "bind jump K" makes K alone jump, and
// the run's recording, which names its keys, checks in a game with the key table.
TEST(Session, ABoundKeyPlaysAndItsRecordingChecksWithoutTheBinding) {
  RecordedPlatform platform;
  platform.files[kSettingsFileName] =
      "skarrow-cave settings 1\nmuted 0\nfullscreen 0\nbind jump K\n";
  SessionChoices choices;
  choices.bRecordInMemory = true;
  Session session(platform, choices);
  ASSERT_TRUE(platform.lines.empty()) << Lines(platform.lines);
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  ASSERT_EQ(session.Begin(game), 0);
  olc::Headless h{game};
  ASSERT_TRUE(h.Create());
  for (int i = 0; i < 30; ++i) h.Step(1.0f / 60.0f);  // the explorer lands
  EXPECT_EQ(RiseOnTap(h, game, olc::Key::SPACE), 0.0f) << "Space jumps, though jump is K alone";
  EXPECT_GT(RiseOnTap(h, game, olc::Key::K), 0.5f) << "K does not jump";
  session.StopRecording();
  const std::string& recording = platform.recorded;
  ASSERT_NE(recording.find("\nbind jump K\n"), std::string::npos) << recording;

  std::vector<replay::Command> commands;
  std::string err, out;
  ASSERT_TRUE(
      replay::ParseScriptText(recording, &commands, &err, replay::Reader::kPlayback))
      << err;
  EXPECT_EQ(replay::RunReplay(commands, out, err), replay::kRunOk) << err << "\n" << recording;
  // Nothing changed in the run: the settings are not written again.
  EXPECT_EQ(platform.writes[kSettingsFileName], 0);
}

// The pause menu's Son entry: left and right step the volume, which the next frame's sound plays
// at, the entry says beside Son, and settings.txt keeps as volume N; the next session starts there.
TEST(Session, TheVolumeStepsOnSonIsHeardSaidAndKept) {
  MemoryPlatform platform;
  constexpr float kDt = 1.0f / 60.0f;  // s
  auto tap = [](olc::Headless& h, olc::Key k) {
    h.KeyDown(k);
    h.Step(kDt);
    h.KeyUp(k);
    h.Step(kDt);
  };
  {
    Session session(platform, {});
    SkarrowCave game;
    ASSERT_EQ(ConstructGameScreen(game), olc::OK);
    ASSERT_EQ(session.Begin(game), 0);
    float fGain = -1.0f;
    game.AddFrameObserver([&](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
      fGain = session.Sound().fGain;
    });
    olc::Headless h{game};
    ASSERT_TRUE(h.Create());
    h.Step(kDt);
    EXPECT_EQ(fGain, 1.0f);
    tap(h, olc::Key::P);
    const std::vector<overlays::PauseEntry> entries = overlays::PauseEntries();
    const int32_t nSound = int32_t(
        std::find(entries.begin(), entries.end(), overlays::PauseEntry::kSound) - entries.begin());
    while (session.Side().pause.nEntry != nSound) tap(h, olc::Key::DOWN);
    for (int i = 0; i < 7; ++i) tap(h, olc::Key::LEFT);
    tap(h, olc::Key::D);
    EXPECT_EQ(session.Side().nVolumeShown, 40);
    EXPECT_FLOAT_EQ(fGain, 0.4f);
    EXPECT_FALSE(session.Side().bSoundMutedShown) << "the steps are no mute";
    ASSERT_NE(platform.files[kSettingsFileName].find("\nvolume 40\n"), std::string::npos)
        << platform.files[kSettingsFileName];
  }
  Session next(platform, {});
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  ASSERT_EQ(next.Begin(game), 0);
  EXPECT_FLOAT_EQ(next.Sound().fGain, 0.4f);
}

}  // namespace
