// What a proof of a run takes: only what the recorder writes, whichever path proves it (--time,
// the text's proof that the race keeps its run by, the race's best and its ghost), so that a recording never writes a file
// through a proof and a line the recorder never writes is named where it stands.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "program/race.h"
#include "program/window_platform.h"
#include "replay/ghost.h"
#include "replay/replay.h"
#include "replay/run_time.h"
#include "timer_rig.h"

using namespace timer_test;

namespace {

constexpr const char* kVictimText = "a file of the player's\n";

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Each path that proves a recording, as the program and the tool call it: its status (kRunOk
// when it proved) and its one line.
struct Proved {
  bool bProved;
  std::string error;
};

Proved ByTimeTool(const std::string& file) {
  std::ostringstream out, err;
  const int status = replay::PrintRunTime(file, out, err);
  std::string line = err.str();
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return {status == replay::kRunOk, line};
}

Proved ByText(const std::string& file) {
  std::vector<replay::Command> commands;
  const replay::TimedRun run = replay::TimeRecordingText(ReadText(file), &commands);
  EXPECT_EQ(commands.empty(), run.status != replay::kRunOk) << "commands handed on";
  return {run.status == replay::kRunOk, run.error};
}

// The commands as a tool reads them (which takes a shot): the proof and the ghost refuse them
// still.
Proved ByToolsCommands(const std::string& file) {
  const replay::TimedRun run = replay::TimeRecording(Commands(ReadText(file)));
  return {run.status == replay::kRunOk, run.error};
}

Proved ByGhost(const std::string& file) {
  replay::GhostRun ghost;
  std::string error;
  const bool bLoaded = ghost.Load(Commands(ReadText(file)), &error);
  return {bLoaded, error};
}

// A timed start with the file as best.replay, racing its ghost (the race proves its own run
// at the end of the way by the text's proof).
Proved ByRace(const std::string& file, const std::string& folder) {
  const std::string data = folder + "/skarrow-cave";
  ::mkdir(data.c_str(), 0755);
  Write(data + "/" + kBestRunFile, ReadText(file));
  WindowPlatform platform("skarrow-cave", folder.c_str(), nullptr);
  SkarrowCave game;
  EXPECT_EQ(ConstructGameScreen(game), olc::OK);
  testing::internal::CaptureStderr();
  Race race(platform, game, true, true);
  race.FinishTheBestsProof();
  std::string said = testing::internal::GetCapturedStderr();
  if (!said.empty() && said.back() == '\n') said.pop_back();
  const bool bProved = game.runTimer->bHaveBest && game.runTimer->ghost != nullptr;
  EXPECT_EQ(said.find(" is proved, total ") != std::string::npos, bProved) << said;
  return {bProved, said};
}

// A line after the first frames of the committed run, on line 6: each is refused by every path
// before any frame runs, and the file a shot names is never written.
TEST(Proof, TakesOnlyWhatTheRecorderWritesOnEveryPath) {
  test_files::ScratchFolder scratch("proof");
  ASSERT_FALSE(scratch.Path().empty());
  const std::string folder = scratch.Path().string();
  const std::string victim = folder + "/victim.txt";
  const std::string good = ReadText(kRecording);
  const std::string after = "frames 59\n";
  ASSERT_NE(good.find(after), std::string::npos);
  struct Case {
    const char* line;  // empty: the run as recorded
    bool bTool;        // the tool's reader takes it (a proof must refuse it itself)
  };
  const Case cases[] = {
      {"", true},
      {"shot VICTIM", true},
      {"screen VICTIM", true},
      {"sound VICTIM", true},
      {"tap E", true},
      {"print nCoins", true},
      {"timer", true},
      {"dt 0.02", true},
      {"click", true},
      {"stick 0 0", true},
      {"set nCoins 5", false},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    const size_t at = line.find("VICTIM");
    if (at != std::string::npos) line.replace(at, 6, victim);
    SCOPED_TRACE("the line '" + line + "'");
    const std::string file = folder + "/run.replay";
    std::string text = good;
    if (!line.empty()) text.insert(text.find(after) + after.size(), line + "\n");
    Write(file, text);
    const bool bGood = line.empty();
    struct Path {
      const char* name;
      Proved proved;
    };
    std::vector<Path> paths;
    Write(victim, kVictimText);
    paths.push_back({"skarrow-replay --time", ByTimeTool(file)});
    paths.push_back({"the text's proof", ByText(file)});
    paths.push_back({"the timed start's best and ghost", ByRace(file, folder)});
    if (c.bTool) {
      paths.push_back({"a proof of the tool's commands", ByToolsCommands(file)});
      paths.push_back({"a ghost of the tool's commands", ByGhost(file)});
    }
    for (const Path& p : paths) {
      SCOPED_TRACE(p.name);
      EXPECT_EQ(p.proved.bProved, bGood) << p.proved.error;
      if (!bGood) {
        EXPECT_NE(p.proved.error.find("line 6: "), std::string::npos)
            << "want the line named, got: " << p.proved.error;
        EXPECT_EQ(p.proved.error.find('\n'), std::string::npos) << p.proved.error;
      }
      EXPECT_EQ(ReadText(victim), kVictimText) << "a file written by the proof";
    }
  }
}

// A recording of the frame lines given, its trail checked (wrongly: no frame of it ever runs).
std::string Claiming(const std::string& frames) {
  return "recording 1\n" + frames + "expect trail 0123456789abcdef\nend\n";
}

std::string Repeated(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

// Small files that claim more than any run of this cave: each refused at the line that passes a
// bound, before any frame runs (else the test would spend minutes in their frames).
TEST(Proof, IsBoundedBeforeAnyFrameRuns) {
  test_files::ScratchFolder scratch("proof");
  ASSERT_FALSE(scratch.Path().empty());
  const std::string folder = scratch.Path().string();
  const std::string padding = "# " + std::string(4000, '.') + "\n";
  struct Case {
    const char* name;
    std::string text;
    std::string err;
  };
  const Case cases[] = {
      // The issue's: 1.4 KB that claims 10 M frames of 1/60 s.
      {"a hundred lines of 99999 frames", Claiming("frame 0.016666668\n" +
                                                   Repeated("frames 99999\n", 100)),
       "line 7: refused before any frame: the recording runs more than 7200 s of game time, "
       "more than any run of this cave needs"},
      {"the same at 1000 frames a second", Claiming("frame 0.001\n" +
                                                    Repeated("frames 99999\n", 100)),
       "line 39: refused before any frame: the recording runs more than 3600000 frames, more "
       "than any run of this cave needs"},
      {"stalls of hours", Claiming(Repeated("frame 3000 3000\n", 3)),
       "line 3: refused before any frame: the recording runs more than 7200 s of game time"},
      {"a file longer than a run", Claiming(Repeated(padding, 14500)),
       "line 14391: refused before any frame: the recording is longer than 57600000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder + "/run.replay";
    Write(file, c.text);
    struct Path {
      const char* name;
      Proved proved;
    };
    const Path paths[] = {
        {"skarrow-replay --time", ByTimeTool(file)},
        {"the text's proof", ByText(file)},
        {"the timed start's best and ghost", ByRace(file, folder)},
    };
    for (const Path& p : paths) {
      SCOPED_TRACE(p.name);
      EXPECT_FALSE(p.proved.bProved);
      EXPECT_NE(p.proved.error.find(c.err), std::string::npos)
          << "want: " << c.err << "\ngot: " << p.proved.error;
    }
  }
}

// The bounds themselves, on the commands alone: the most frames and game time a proof takes, and
// one more.
TEST(Proof, TakesUpToItsBoundsAndNoMore) {
  const std::string most = std::to_string(replay::kMostProvedFrames - 1);
  const std::string seconds = std::to_string(int64_t(replay::kMostProvedSeconds) - 1);
  struct Case {
    const char* name;
    std::string text;
    bool bProvable;
  };
  const Case cases[] = {
      {"the most frames", Claiming("frame 0.001\nframes " + most + "\n"), true},
      {"one more", Claiming("frame 0.001\nframes " + most + "\nframes 1\n"), false},
      {"the most game time", Claiming("frame 1\nframes " + seconds + "\n"), true},
      {"a second more", Claiming("frame 1\nframes " + seconds + "\nframes 1\n"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<replay::Command> commands;
    std::string error;
    ASSERT_TRUE(replay::ParseScriptText(c.text, &commands, &error, replay::Reader::kPlayback))
        << error;
    EXPECT_EQ(replay::IsProvable(commands, &error), c.bProvable) << error;
  }
}

// A proof a slice at a time, as one beside a game runs: the same outcome as the whole proof, one
// frame a step; a refusal of the reader or the bounds done before any step.
TEST(Proof, StepsASliceOfFramesAtATime) {
  const std::string good = ReadText(kRecording);
  const std::string marker = "# The state reached after ";
  const size_t at = good.find(marker);
  ASSERT_NE(at, std::string::npos);
  const int64_t frames = std::stoll(good.substr(at + marker.size()));
  std::string edited = good;
  edited.replace(edited.find("down D"), 6, "down Q");
  struct Case {
    const char* name;
    std::string text;
    int64_t steps;  // of one frame each that leave more to run
  };
  const Case cases[] = {
      {"as recorded", good, frames},
      {"a key edited", edited, frames},
      {"a shot", good.substr(0, at) + "shot x.png\n" + good.substr(at), 0},
      {"ten million frames", Claiming("frame 0.001\n" + Repeated("frames 99999\n", 100)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replay::SteppedProof proof(c.text);
    int64_t steps = 0;
    while (proof.Step(1)) ++steps;
    EXPECT_TRUE(proof.Done());
    EXPECT_FALSE(proof.Step(1)) << "a step after the end";
    EXPECT_EQ(steps, c.steps);
    std::vector<replay::Command> whole;
    const replay::TimedRun want = replay::TimeRecordingText(c.text, &whole);
    EXPECT_EQ(proof.Result().status, want.status);
    EXPECT_EQ(proof.Result().error, want.error);
    EXPECT_EQ(proof.Result().splits.at, want.splits.at);
    EXPECT_EQ(proof.TakeCommands().size(), whole.size());
  }
}

}  // namespace
