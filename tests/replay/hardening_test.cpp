// Recordings as a hostile or an unlucky user meets them: forged or file-writing recordings, the
// limits the recorder keeps and the reader takes, a window that fails, a closed pipe, a full disk,
// paths the run did not create, and sounds of absurd frames.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "olc/headless.h"
#include "program/recording_file.h"
#include "recorded_game.h"
#include "replay/play.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "sound/track.h"
#include "sound/wav.h"
#include "test_files.h"

using test_files::ReadText;

namespace {

constexpr float kDt = 1.0f / 60.0f;  // s

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// A walk recorded as the window records it; the frame times vary as a clock's do.
std::string Recorded(int frames = 90) {
  RecordedGame run;
  for (int i = 0; i < frames; ++i) {
    if (i == 20) run.h.KeyDown(olc::Key::D);
    if (i == 50) run.h.KeyUp(olc::Key::D);
    run.h.Step(kDt + 0.0001f * float(i % 7));
  }
  return run.Finish();
}

// The script run by the tool, and what it reaches recorded anew: the recorder writes only the
// input, so the re-recording's check holds whatever the script did to the state.
std::string Rerecorded(const std::string& script) {
  std::istringstream in(script);
  std::vector<replay::Command> commands;
  std::string error;
  EXPECT_TRUE(replay::ParseScript(in, &commands, &error)) << error;
  std::ostringstream out, err, again;
  RunRecorder recorder(again);
  EXPECT_EQ(replay::RunReplay(commands, out, err, RerecordingHooks(recorder)), replay::kRunOk)
      << err.str();
  return again.str();
}

std::string Lines(const std::string& text, bool (*keep)(const std::string&)) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (keep(line)) out += line + "\n";
  }
  return out;
}

std::string InsertBefore(std::string text, const std::string& at, const std::string& lines) {
  const size_t where = text.find(at);
  EXPECT_NE(where, std::string::npos) << "no '" << at << "'";
  if (where != std::string::npos) text.insert(where, lines);
  return text;
}

struct Outcome {
  int status;
  std::string err;
};

Outcome ByTool(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = replay::RunReplayScript(in, out, err);
  return {status, err.str()};
}

// Loaded as --play and the page's drop load it, then played to its end on the headless engine.
Outcome ByPlayback(const std::string& script) {
  SkarrowCave game;
  EXPECT_EQ(ConstructGameScreen(game), olc::OK);
  replay::RecordingPlay play;
  std::istringstream in(script);
  std::string error;
  if (!play.Load(in, "run.replay", game, &error)) return {replay::kBadScript, error};
  game.SetFrameSource(&play);
  olc::SetBackend(game, olc::MakeHeadlessBackend(1000000, 0.0f));
  EXPECT_EQ(game.Start(), olc::OK);
  return {play.Finish(), ""};
}

// Forgeries: a state written in, its check recomputed to match; a check stripped away. Files
// asked for by a recording played back. Each is refused before any frame, or fails its check.
TEST(HostileRecordings, AreRefusedBeforeAnyFrameOrFailTheirCheck) {
  const std::string good = Recorded();
  ASSERT_EQ(ByTool(good).status, replay::kRunOk) << ByTool(good).err;
  // The same input with five coins set after the first frame line, recorded again: its every
  // expect and its trail agree with the set; the set put back in gives a self-consistent forgery.
  const std::string body = Lines(good, [](const std::string& l) {
    return l.rfind("frame", 0) == 0 || l.rfind("down ", 0) == 0 || l.rfind("up ", 0) == 0;
  });
  const size_t firstFrame = body.find('\n') + 1;
  const std::string withSet =
      body.substr(0, firstFrame) + "set nCoins 5\n" + body.substr(firstFrame);
  std::string forged = Rerecorded(withSet);
  const size_t forgedFirst = forged.find('\n', forged.find("\nframe") + 1) + 1;
  forged.insert(forgedFirst, "set nCoins 5\n");
  ASSERT_NE(forged.find("expect nCoins 5"), std::string::npos) << forged;
  std::string tiled = forged;
  tiled.replace(tiled.find("set nCoins 5"), 12, "tile 3 3 #");
  // Every expect gone and a frame time edited.
  std::string stripped =
      Lines(good, [](const std::string& l) { return l.rfind("expect", 0) != 0; });
  stripped.replace(stripped.find("0.0166666"), 9, "0.0266666");
  const std::string late = InsertBefore(good, "end\n", "frames 5\n");
  ::unlink("played.wav");
  ::unlink("played.png");
  struct Case {
    const char* name;
    std::string script;
    int toolStatus;
    int playStatus;
    std::string err;  // a part of the tool's message (the playback's says as much, or more)
  };
  const Case cases[] = {
      {"as recorded", good, replay::kRunOk, replay::kRunOk, ""},
      {"a set with its check recomputed", forged, replay::kBadScript, replay::kBadScript,
       "set changes the state, and a recording's check proves only what its frames and input "
       "give"},
      {"a tile written in", tiled, replay::kBadScript, replay::kBadScript,
       "tile changes the state"},
      {"stripped of every expect, a time edited", stripped, replay::kBadScript, replay::kBadScript,
       "a recording's end must follow its check of the trail"},
      {"frames after the trail's check", late, replay::kBadScript, replay::kBadScript,
       "a recording's end must follow its check of the trail"},
      {"a sound asked for", InsertBefore(good, "end\n", "sound played.wav\n"), replay::kRunOk,
       replay::kBadScript, ""},
      {"a screenshot asked for", InsertBefore(good, "end\n", "shot played.png\n"), replay::kRunOk,
       replay::kBadScript, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome play = ByPlayback(c.script);
    EXPECT_EQ(play.status, c.playStatus) << play.err;
    EXPECT_FALSE(Exists("played.wav") || Exists("played.png")) << "the playback wrote a file";
    if (c.playStatus == replay::kBadScript) {
      EXPECT_EQ(play.err.rfind("run.replay: line ", 0), 0u) << play.err;
      EXPECT_EQ(play.err.find('\n'), std::string::npos) << play.err;
    }
    const Outcome tool = ByTool(c.script);  // the tool may write the files asked for
    ::unlink("played.wav");
    ::unlink("played.png");
    EXPECT_EQ(tool.status, c.toolStatus) << tool.err;
    EXPECT_NE(tool.err.find(c.err), std::string::npos)
        << "want: " << c.err << "\ngot: " << tool.err;
  }
  ::unlink("played.wav");
  ::unlink("played.png");
}

// Every command, one line of each: a recording played back holds exactly what the recorder
// writes; the tool's recordings hold anything but a change of the state.
TEST(HostileRecordings, ACommandIsHeldInARecordingOnlyWhereItMayBe) {
  const std::string good = Recorded(10);
  struct Case {
    const char* line;
    bool bPlayback;  // a recording played back may hold it
    bool bTool;      // the tool's recording may
  };
  const Case cases[] = {
      {"frame 0.02", true, true},      {"frames 2", true, true},
      {"down D", true, true},          {"up D", true, true},
      {"mouse 10 20", true, true},     {"focus 1", true, true},
      {"dt 0.02", false, true},        {"tap E", false, true},
      {"click", false, true},          {"pad A down", true, true},
      {"stick 0 0", false, true},      {"print nCoins", false, true},
      {"shot held.png", false, true},  {"screen held.png", false, true},
      {"sound held.wav", false, true}, {"timer", false, true},
      {"lang en", true, true},         {"bind jump K", true, true},
      {"touch left down", true, true}, {"set nCoins 1", false, false},
      {"tile 3 3 .", false, false},
  };
  std::set<std::string> named;
  for (const Case& c : cases)
    named.insert(std::string(c.line).substr(0, std::string(c.line).find(' ')));
  for (const std::string& name : replay::CommandNames()) {
    if (name != "recording" && name != "end" && name != "expect" && name != "up") {
      EXPECT_EQ(named.count(name), 1u) << "the table has no line of " << name;
    }
  }
  // Each line goes in after the first frame line; it runs before the check, which it may
  // then fail (status 3): only a refusal (status 2) is asked about.
  const size_t at = good.find('\n', good.find("\nframe") + 1) + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string script = good.substr(0, at) + c.line + "\n" + good.substr(at);
    std::vector<replay::Command> commands;
    std::string error;
    std::istringstream forPlay(script), forTool(script);
    EXPECT_EQ(replay::ParseScript(forPlay, &commands, &error, replay::Reader::kPlayback),
              c.bPlayback)
        << error;
    EXPECT_EQ(replay::ParseScript(forTool, &commands, &error, replay::Reader::kTool), c.bTool)
        << error;
  }
}

// The caps on a whole script: the frames and the game time in all, each frame's time as the
// game plays it.
TEST(ReplayLimits, AScriptsFramesAndGameTimeAreCappedInAll) {
  const std::string most = std::to_string(replay::kMostFrames);
  struct Case {
    const char* name;
    std::string script;
    bool ok;
    std::string err;
  };
  const Case cases[] = {
      {"the most frames", "frames " + most + "\n", true, ""},
      {"one more in a second command", "frames " + most + "\nframes 1\n", false,
       "line 2: the script runs more than " + most + " frames in all"},
      {"frame lines count", "frames " + most + "\nframe 0.1\n", false, "frames in all"},
      {"190 stalls of the longest played length", "dt 1e30\nframes 190\n", true, ""},
      {"191", "dt 1e30\nframes 191\n", false,
       "line 2: the script runs more than 1000000 s of game time in all"},
      {"a thousand frames of 1000 s", "dt 1000\nframes 999\nframe 1000 1000\n", false,
       "line 3: the script runs more than 1000000 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.script);
    std::vector<replay::Command> commands;
    std::string error;
    EXPECT_EQ(replay::ParseScript(in, &commands, &error), c.ok) << error;
    EXPECT_NE(error.find(c.err), std::string::npos) << "want: " << c.err << "\ngot: " << error;
  }
  EXPECT_NE(replay::Usage().find("1000000 s of game time"), std::string::npos) << replay::Usage();
}

// The recorder ends its recording whole before it would pass what the reader takes: a frame of
// mouse motion writes two commands, and a run of stalls adds up game time.
TEST(ReplayLimits, TheRecorderEndsWholeWhereTheReaderStillTakesIt) {
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  olc::Headless h(game);
  h.Create();  // the map loaded, as a recorded game has it
  struct Case {
    const char* name;
    float dt;
    bool bMouse;
    int64_t mostFrames;  // to give up at: the limit was not kept
  };
  const Case cases[] = {
      {"the mouse moving every frame", 0.001f, true, int64_t(replay::kMostCommands)},
      {"stalls of hours", 1e30f, false, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream file;
    RunRecorder recorder(file);
    olc::InputSnapshot input;
    int64_t n = 0;
    for (; n < c.mostFrames && !recorder.Finished(); ++n) {
      if (c.bMouse) input.mouseX = int32_t(n % 2);
      recorder.Frame(c.dt + (n % 3 == 0 ? 0.0001f : 0.0f), input, game);
    }
    EXPECT_TRUE(recorder.LimitReached()) << n << " frames";
    EXPECT_FALSE(recorder.Failed());
    const std::string text = file.str();
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");
    std::istringstream in(text);
    std::vector<replay::Command> commands;
    std::string error;
    EXPECT_TRUE(replay::ParseScript(in, &commands, &error, replay::Reader::kPlayback)) << error;
    EXPECT_EQ(commands.back().op, replay::Op::kEnd);
  }
}

// A temporary folder of the test's own, removed with what is in it.
struct Folder {
  std::string path;
  Folder() {
    char name[] = "/tmp/hardening.XXXXXX";
    path = ::mkdtemp(name);
  }
  ~Folder() { std::system(("rm -rf '" + path + "'").c_str()); }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// Files may grow to `bytes` and no more while it lives, as on a disk that is full; the write that
// passes fails with EFBIG instead of a signal.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    rlimit now = before_;
    now.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &now);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit before_{};
  void (*oldHandler_)(int) = nullptr;
};

// A recording that the window, a pipe or the disk fails: what was recorded is kept as a cut
// recording, every failure is said when it happens, and no path is ever removed that the run did
// not create.
TEST(RecordingFile, KeepsWhatWasRecordedAndRemovesOnlyWhatItMade) {
  Folder folder;
  const std::string existing = folder / "existing.replay";
  std::ofstream(existing) << "a player's file\n";
  const std::string target = folder / "target.replay";
  std::ofstream(target) << "kept\n";
  const std::string link = folder / "link.replay";
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  const std::string fifo = folder / "fifo.replay";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int fifoReader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets the open go on
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const std::string closedPipe = "/dev/fd/" + std::to_string(pipeFds[1]);
  void (*oldPipe)(int) = ::signal(SIGPIPE, SIG_IGN);  // as the program has it

  struct Case {
    const char* name;
    std::string path;
    int frames;
    bool bRan;
    bool bExistsAfter;
    int replayStatus;  // -1: not replayed
    bool bFull;        // on a disk that fills
    bool bSaidInRun;   // a line said while the frames ran
    bool bEndOk;
  };
  const Case cases[] = {
      {"the window fails after frames", folder / "failed.replay", 120, false, true,
       replay::kExpectFailed, false, false, true},
      {"the window never opens", folder / "never.replay", 0, false, false, -1, false, false, true},
      {"a file of the player's, no frame", existing, 0, false, true, -1, false, false, true},
      {"a link to one, no frame", link, 0, false, true, -1, false, false, true},
      {"a FIFO, no frame", fifo, 0, false, true, -1, false, false, true},
      {"a whole run", folder / "whole.replay", 120, true, true, replay::kRunOk, false, false, true},
      {"a closed pipe", closedPipe, 200, true, true, -1, false, true, false},
      {"a disk that fills", folder / "full.replay", 6000, true, true, replay::kExpectFailed, true,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.path);
    SkarrowCave game;
    ASSERT_EQ(ConstructGameScreen(game), olc::OK);
    std::vector<std::string> said;
    RecordingFile recording;
    std::string error;
    ASSERT_TRUE(recording.Start(c.path, game, &error, [&](const std::string& line) {
      said.push_back(line);
    })) << error;
    if (c.path == closedPipe) ::close(pipeFds[0]);  // the reader goes once it has the opening
    {
      std::unique_ptr<FullDisk> full;
      if (c.bFull) full = std::make_unique<FullDisk>(64 << 10);
      olc::Headless h(game);
      h.Create();
      for (int i = 0; i < c.frames; ++i) {
        h.MouseMove(i % 200, i % 100);
        h.Step(0.05f + 0.0001f * float(i % 5));
      }
    }
    const size_t saidInRun = said.size();
    EXPECT_EQ(saidInRun > 0, c.bSaidInRun) << (said.empty() ? "" : said[0]);
    for (const std::string& line : said) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(recording.End(game, c.bRan, &error), c.bEndOk) << error;
    EXPECT_EQ(Exists(c.path), c.bExistsAfter);
    if (c.replayStatus >= 0) {
      const Outcome replayed = ByTool(ReadText(c.path));
      EXPECT_EQ(replayed.status, c.replayStatus) << replayed.err;
      if (c.replayStatus == replay::kExpectFailed) {
        EXPECT_NE(replayed.err.find("the recording is cut"), std::string::npos) << replayed.err;
      }
    }
  }
  EXPECT_TRUE(Exists(target));
  ::signal(SIGPIPE, oldPipe);
  ::close(pipeFds[1]);
  ::close(fifoReader);
}

// A file that --record finds in place (or the file a link to it names) is replaced whole, and
// only once a frame has run: a run that never gets a frame leaves it as it was, and one that does
// replaces it by a recording that replays; no temporary is left beside it either way.
TEST(RecordingFile, AFileInPlaceIsReplacedWholeOnceAFrameHasRun) {
  Folder folder;
  const std::string mine = "a recording of the player's\n";
  struct Case {
    const char* name;
    bool bLink;   // the path a link to the player's file
    int frames;
    bool bRan;
    bool bReplaced;
  };
  const Case cases[] = {
      {"the window never opens", false, 0, false, false},
      {"through a link, the window never opens", true, 0, false, false},
      {"a run of frames", false, 30, true, true},
      {"through a link, a run of frames", true, 30, true, true},
      {"the window fails after frames", false, 30, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder / "mine.replay";
    std::ofstream(file, std::ios::trunc) << mine;
    std::string path = file;
    if (c.bLink) {
      path = folder / "link.replay";
      ::unlink(path.c_str());
      ASSERT_EQ(::symlink(file.c_str(), path.c_str()), 0);
    }
    SkarrowCave game;
    ASSERT_EQ(ConstructGameScreen(game), olc::OK);
    RecordingFile recording;
    std::string error;
    ASSERT_TRUE(recording.Start(path, game, &error)) << error;
    EXPECT_EQ(ReadText(file), mine) << "emptied before a frame ran";
    {
      olc::Headless h(game);
      h.Create();
      for (int i = 0; i < c.frames; ++i) h.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(recording.End(game, c.bRan, &error), true) << error;
    if (c.bReplaced) {
      const Outcome replayed = ByTool(ReadText(file));
      EXPECT_EQ(replayed.status, c.bRan ? replay::kRunOk : replay::kExpectFailed) << replayed.err;
    } else {
      EXPECT_EQ(ReadText(file), mine);
    }
    if (c.bLink) {
      struct stat st {};
      EXPECT_TRUE(::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << "the link replaced";
    }
    for (const std::string& name : {std::string("mine.replay"), std::string("link.replay")}) {
      EXPECT_FALSE(Exists(folder / (name + ".tmp" + std::to_string(::getpid()))))
          << "a temporary left";
    }
  }
}

// --record onto a FIFO that nobody reads: the start says so at once, instead of blocking before
// the window, and the FIFO stays as it was.
TEST(RecordingFile, AFifoWithoutAReaderIsSaidAtOnce) {
  Folder folder;
  const std::string fifo = folder / "nobody.replay";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  RecordingFile recording;
  std::string error;
  EXPECT_FALSE(recording.Start(fifo, game, &error));
  EXPECT_EQ(error, "cannot write " + fifo + ": nobody reads that pipe (start its reader first)");
  struct stat st {};
  EXPECT_TRUE(::lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// sound onto a disk that fills leaves no file claiming what it does not hold, and a sound past
// what a WAV's header holds is refused before any is rendered, leaving no file either.
TEST(Sound, AFailedSoundLeavesNoFile) {
  Folder folder;
  const std::string wav = folder / "s.wav";
  struct Case {
    const char* name;
    std::string script;
    rlim_t most;  // file bytes the disk holds, 0: any
    std::string err;
  };
  const Case cases[] = {
      {"a full disk", "frames 600\nsound " + wav + "\n", 64 << 10, "cannot write"},
      {"past a WAV's 2^31 samples", "dt 1e30\nframes 9\nsound " + wav + "\n", 0,
       "the sound is longer than a WAV holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o;
    {
      std::unique_ptr<FullDisk> full;
      if (c.most > 0) full = std::make_unique<FullDisk>(c.most);
      o = ByTool(c.script);
    }
    EXPECT_EQ(o.status, replay::kCannotWrite) << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << "want: " << c.err << "\ngot: " << o.err;
    EXPECT_FALSE(Exists(wav)) << ReadText(wav).size() << " bytes left";
  }
  // A file that was there is never removed, only left as the failed write left it.
  std::ofstream(wav) << "x";
  {
    FullDisk full(64 << 10);
    EXPECT_EQ(ByTool("frames 600\nsound " + wav + "\n").status, replay::kCannotWrite);
  }
  EXPECT_TRUE(Exists(wav));
}

// A stall plays as the longest frame the player step cuts, and sounds as long: its WAV holds that
// many samples (and what rings after), not hours of them, nor a size that wraps.
TEST(Sound, AnAbsurdFrameSoundsAsLongAsItPlays) {
  Folder folder;
  const std::string wav = folder / "stall.wav";
  const Outcome o = ByTool("dt 1e30\nframes 1\nsound " + wav + "\n");
  ASSERT_EQ(o.status, replay::kRunOk) << o.err;
  struct stat info {};
  ASSERT_EQ(::stat(wav.c_str(), &info), 0);
  const double played = double(PlayedFrameTime(1e30f));
  const int64_t samples = (int64_t(info.st_size) - 44) / 2;
  EXPECT_GE(samples, int64_t(played * sound::kSampleRate) - 1);
  EXPECT_LE(samples, int64_t((played + 10.0) * sound::kSampleRate));  // ten seconds of ringing
  // The header tells the same length.
  std::ifstream in(wav, std::ios::binary);
  unsigned char header[44];
  in.read(reinterpret_cast<char*>(header), 44);
  const uint32_t dataBytes = uint32_t(header[40]) | uint32_t(header[41]) << 8 |
                             uint32_t(header[42]) << 16 | uint32_t(header[43]) << 24;
  EXPECT_EQ(int64_t(dataBytes), int64_t(info.st_size) - 44);
}

}  // namespace
