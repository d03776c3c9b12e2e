// Recorded runs: what the recorder writes for the input the engine latched, and that the replay
// tool plays it back to the same frames, the same input and the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/skarrow_cave.h"
#include "olc/headless.h"
#include "recorded_game.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "replay/trail.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;  // s

// What happens to the input before one frame, and the frame's time.
struct Frame {
  std::function<void(olc::Headless&)> input;
  float dt = kDt;
};

// The pad's side of the engine that a frame's input works.
SkarrowCave* gRecorded = nullptr;
olc::InputQueue& PadOf(olc::Headless&) {
  return gRecorded->Input();
}

// A run played on the headless engine as the window would play it, recorded on the way.
std::string RecordRun(const std::vector<Frame>& frames) {
  RecordedGame run([](SkarrowCave& game) {
    game.Input().SetPadSettings(GamePadSettings());  // as the program sets it up
    gRecorded = &game;
  });
  for (const Frame& f : frames) {
    if (f.input) f.input(run.h);
    run.h.Step(f.dt);
  }
  return run.Finish();
}

struct Replayed {
  int status;
  std::string err;
  std::string rerecorded;  // the replay, recorded in its turn
  int64_t frames;          // frames the replay ran
};

Replayed Replay(const std::string& script) {
  std::istringstream in(script);
  std::vector<replay::Command> commands;
  std::string error;
  if (!replay::ParseScript(in, &commands, &error)) {
    return {replay::kBadScript, error + "\n", "", 0};
  }
  std::ostringstream out, err, again;
  RunRecorder recorder(again);
  const int status = replay::RunReplay(commands, out, err, RerecordingHooks(recorder));
  return {status, err.str(), again.str(), recorder.Frames()};
}

std::vector<Frame> Repeat(int n, Frame f = {}) {
  return std::vector<Frame>(size_t(n), f);
}

std::vector<Frame> Join(std::initializer_list<std::vector<Frame>> parts) {
  std::vector<Frame> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Frame Do(std::function<void(olc::Headless&)> input, float dt = kDt) {
  return Frame{std::move(input), dt};
}

// Lines of the recording from its first "frame" to its first "expect", comments left out.
std::string Body(const std::string& recording) {
  std::istringstream in(recording);
  std::string body;
  bool bIn = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frame ", 0) == 0) bIn = true;
    if (line.rfind("expect ", 0) == 0) break;
    if (bIn && line[0] != '#') body += line + "\n";
  }
  return body;
}

struct RunCase {
  const char* name;
  std::vector<Frame> frames;
  const char* body;  // the recording between its opening lines and its check; nullptr: any
};

// Each run is recorded, replayed, and recorded again from the replay: the second recording is
// byte for byte the first, so every frame got the same time and the same latched input, and the
// replay's own check (every field, the title, the trail) holds.
TEST(Recording, ReplaysToTheSameInputFramesAndState) {
  using olc::Key;
  const RunCase cases[] = {
      {"nothing pressed: one folded run", Repeat(45), "frame 0.016666668\nframes 44\n"},
      {"a walk and a jump, held over frames",
       Join({Repeat(60), {Do([](olc::Headless& h) { h.KeyDown(Key::D); })}, Repeat(30),
             {Do([](olc::Headless& h) { h.KeyDown(Key::SPACE); })}, Repeat(20),
             {Do([](olc::Headless& h) {
               h.KeyUp(Key::SPACE);
               h.KeyUp(Key::D);
             })},
             Repeat(60)}),
       nullptr},
      {"a press and release between two frames, latched in one",
       Join({Repeat(3), {Do([](olc::Headless& h) {
               h.KeyDown(Key::E);
               h.KeyUp(Key::E);
             })},
             Repeat(2)}),
       "frame 0.016666668\nframes 2\ndown E\nup E\nframes 3\n"},
      {"three transitions of a key in one frame, and four of another",
       Join({Repeat(2), {Do([](olc::Headless& h) {
               h.KeyDown(Key::SPACE);
               h.KeyUp(Key::SPACE);
               h.KeyDown(Key::SPACE);
               h.KeyDown(Key::H);
               h.KeyUp(Key::H);
               h.KeyDown(Key::H);
               h.KeyUp(Key::H);
             })},
             Repeat(1), {Do([](olc::Headless& h) { h.KeyUp(Key::SPACE); })}}),
       "frame 0.016666668\nframes 1\ndown H\nup H\ndown H\nup H\ndown SPACE\nup SPACE\ndown "
       "SPACE\nframes 2\nup SPACE\nframes 1\n"},
      {"a focus loss releases the held keys; one pressed again while away",
       Join({Repeat(60), {Do([](olc::Headless& h) {
               h.KeyDown(Key::D);
               h.KeyDown(Key::G);
               h.MouseDown(0);
             })},
             Repeat(10), {Do([](olc::Headless& h) {
               h.SetFocus(false);
               h.KeyDown(Key::G);
             })},
             Repeat(5), {Do([](olc::Headless& h) { h.SetFocus(true); })},
             {Do([](olc::Headless& h) {
               h.SetFocus(false);
               h.SetFocus(true);
             })},
             Repeat(3)}),
       nullptr},
      {"the pointer and every mouse button",
       Join({Repeat(5), {Do([](olc::Headless& h) {
               h.MouseMove(90, 165);
               h.MouseDown(1);
               h.MouseDown(4);
             })},
             {Do([](olc::Headless& h) {
               h.MouseUp(1);
               h.MouseDown(0);
               h.MouseUp(0);
               h.MouseMove(-3, 400);
             })},
             Repeat(2), {Do([](olc::Headless& h) { h.MouseUp(4); })}}),
       "frame 0.016666668\nframes 4\ndown MOUSE_RIGHT\ndown MOUSE_X2\nmouse 90 165\nframes 1\n"
       "down MOUSE_LEFT\nup MOUSE_LEFT\nup MOUSE_RIGHT\nmouse -3 400\nframes 3\nup "
       "MOUSE_X2\nframes 1\n"},
      {"pad buttons as the pad's own, beside a key; the stick's pointer where it went",
       Join({Repeat(2), {Do([](olc::Headless& h) {
               h.KeyDown(Key::SPACE);
               PadOf(h).PadDown(olc::PadButton::A);
             })},
             {Do([](olc::Headless& h) {
               PadOf(h).PadUp(olc::PadButton::A);
               PadOf(h).PadLeftStick(-1.0f, 0.0f);
               PadOf(h).PadRightStick(1.0f, 0.0f);
             })},
             {Do([](olc::Headless& h) {
               PadOf(h).PadRightStick(0.0f, 0.0f);
               PadOf(h).PadDown(olc::PadButton::RIGHTSHOULDER);
               PadOf(h).PadUp(olc::PadButton::RIGHTSHOULDER);
             })},
             {Do([](olc::Headless& h) { h.SetFocus(false); })}, Repeat(1)}),
       "frame 0.016666668\nframes 1\ndown SPACE\npad A down\nframes 1\npad A up\n"
       "pad LSTICK_LEFT down\nmouse 2 0\nframes 1\npad RIGHTSHOULDER down\n"
       "pad RIGHTSHOULDER up\nframes 1\nfocus 0\nup SPACE\npad LSTICK_LEFT up\nframes 2\n"},
      {"on-screen controls: the pad and jump at once, a blur, a tap, a key beside a touch",
       Join({Repeat(60), {Do([](olc::Headless& h) { h.TouchDown(1); })},
             Repeat(5), {Do([](olc::Headless& h) {
               h.TouchDown(2);
               h.KeyDown(Key::D);
             })},
             Repeat(10), {Do([](olc::Headless& h) {
               h.TouchUp(2);
               h.KeyUp(Key::D);
               h.SetFocus(false);
             })},
             Repeat(3), {Do([](olc::Headless& h) {
               h.SetFocus(true);
               h.TouchUp(1);  // let go while away: nothing more
               h.TouchDown(3);
               h.TouchUp(3);
             })},
             Repeat(2)}),
       // (The second of play flushes the folded frames: "frames 1" then "frames 5".)
       "frame 0.016666668\nframes 59\ntouch right down\nframes 1\nframes 5\ndown D\n"
       "touch jump down\nframes 11\nfocus 0\nup D\ntouch right up\ntouch jump up\nframes 4\n"
       "focus 1\ntouch use down\ntouch use up\nframes 3\n"},
      {"frame times as a clock gives them: each its own, zero, tiny, long, repeated",
       Join({{Frame{{}, 4.11e-07f}, Frame{{}, 0.008675838f}, Frame{{}, 0.0f}, Frame{{}, 1e-45f},
              Frame{{}, 0.5f}, Frame{{}, 0.5f}, Frame{{}, 0.1f}},
             Repeat(3, Frame{{}, 0.0333333351f})}),
       "frame 4.11e-07 0.008675838 0 1e-45 0.5\nframes 1\nframe 0.1 0.033333335\nframes 2\n"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string recording = RecordRun(c.frames);
    if (c.body != nullptr) {
      EXPECT_EQ(Body(recording), c.body);
    }
    const Replayed r = Replay(recording);
    EXPECT_EQ(r.status, replay::kRunOk) << r.err << "\nrecording:\n" << recording;
    EXPECT_EQ(r.rerecorded, recording) << "the replay latched other input or other frame times";
  }
}

// A walk and a jump with frame times as a clock gives them, each a little different.
std::string WalkAndJump() {
  using olc::Key;
  std::vector<Frame> frames = Join({Repeat(60), {Do([](olc::Headless& h) { h.KeyDown(Key::D); })},
                                    Repeat(30),
                                    {Do([](olc::Headless& h) { h.KeyDown(Key::SPACE); })},
                                    Repeat(20), {Do([](olc::Headless& h) {
                                      h.KeyUp(Key::SPACE);
                                      h.KeyUp(Key::D);
                                    })},
                                    Repeat(100)});
  for (size_t i = 0; i < frames.size(); ++i) frames[i].dt = 0.0161f + 0.00013f * float(i % 11);
  return RecordRun(frames);
}

// The text of line n (from 1).
std::string LineText(const std::string& text, int n) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < n && std::getline(in, line); ++i) {
  }
  return line;
}

// The k-th time (from 1) of "frame" line n with its last digit changed to the next one up that
// makes another float: next to a float's shortest text, some digits still read back to it.
std::string EditTime(const std::string& text, int n, size_t k) {
  size_t at = 0;
  for (int i = 1; i < n; ++i) at = text.find('\n', at) + 1;
  for (size_t i = 0; i < k; ++i) at = text.find(' ', at) + 1;
  const size_t last = std::min(text.find(' ', at), text.find('\n', at)) - 1;
  const float was = std::strtof(text.c_str() + at, nullptr);
  std::string edited = text;
  for (int step = 1; step < 10; ++step) {
    edited[last] = char('0' + (text[last] - '0' + step) % 10);
    if (std::strtof(edited.c_str() + at, nullptr) != was) break;
  }
  return edited;
}

int LineOf(const std::string& text, const std::string& start) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (line.rfind(start, 0) == 0) return n;
  }
  return 0;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "no '" << from << "' in the recording";
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// An edited recording fails its own check at the first expect that no longer holds; a broken
// or foreign one is refused before any frame.
// A run made in English is written with lang lines where its language changed, and replays in
// it: the replay's frames draw the texts the run drew, and its recording is the same file again.
TEST(Recording, KeepsTheLanguageItWasPlayedInAndReplaysInIt) {
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  game.SetLanguage(Language::kEnglish);  // as --lang en does, before the window opens
  std::ostringstream file;
  RunRecorder recorder(file);
  std::vector<std::string> drawn;  // each frame's texts, joined
  auto texts = [](const olc::PixelGameEngine& engine) {
    std::string all;
    for (const olc::DecalText& t : engine.FrameTexts()) all += t.text + "|";
    return all;
  };
  game.AddFrameObserver([&](olc::PixelGameEngine& engine, float dt,
                            const olc::InputSnapshot& input) {
    recorder.Frame(dt, input, game);
    drawn.push_back(texts(engine));
  });
  olc::Headless h(game);
  h.Create();
  game.nPlayMode = 0;
  game.bCoinPopupOpen = 1;  // a page of texts in every frame
  for (int n = 0; n < 30; ++n) {
    if (n == 10) game.SetLanguage(Language::kFrench);
    if (n == 20) game.SetLanguage(Language::kEnglish);
    h.Step(kDt);
  }
  recorder.Finish(game, game.Title());
  const std::string recording = file.str();
  // The scene set above is no input: it goes into the replayed script as set lines, which a
  // recording may not hold, so the script is a plain one (no recording line, no end).
  std::string script = "set nPlayMode 0\nset bCoinPopupOpen 1\n" +
                       recording.substr(recording.find("lang en"));
  script.erase(script.rfind("end\n"));
  const std::string opening = "recording " + std::to_string(kRecordingVersion) + "\n";
  const size_t body = recording.find(opening) + opening.size();
  EXPECT_EQ(recording.substr(body, recording.find("#", body) - body),
            "lang en\nframe 0.016666668\nframes 9\nlang fr\nframes 10\nlang en\nframes 10\n")
      << recording;
  ASSERT_EQ(drawn[0].find("You found"), 0u) << drawn[0];
  ASSERT_EQ(drawn[10].find("Vous avez"), 0u) << drawn[10];

  std::istringstream in(script);
  std::vector<replay::Command> commands;
  std::string error;
  ASSERT_TRUE(replay::ParseScript(in, &commands, &error)) << error;
  std::ostringstream out, err, again;
  RunRecorder rerecorder(again);
  std::vector<std::string> replayed;
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& g) {
    g.AddFrameObserver([&](olc::PixelGameEngine& engine, float dt,
                           const olc::InputSnapshot& input) {
      rerecorder.Frame(dt, input, g);
      replayed.push_back(texts(engine));
    });
  };
  hooks.ended = [&](const SkarrowCave& g) { rerecorder.Finish(g, g.Title()); };
  EXPECT_EQ(replay::RunReplay(commands, out, err, hooks), replay::kRunOk) << err.str();
  EXPECT_EQ(replayed, drawn);
  EXPECT_EQ(again.str(), recording) << "the replay recorded in its turn";
}

TEST(Recording, EditedOrForeignRecordingsFailOrAreRefused) {
  const std::string good = WalkAndJump();
  ASSERT_EQ(Replay(good).status, replay::kRunOk) << Replay(good).err;
  struct Case {
    const char* name;
    std::string script;
    int status;
    std::string err;  // the start of the message
  };
  const int lines = LineOf(good, "end");
  const Case cases[] = {
      {"an expected value changed",
       Replace(good, "expect nRoom 1\n", "expect nRoom 2\n"), replay::kExpectFailed,
       "line " + std::to_string(LineOf(good, "expect nRoom")) + ": expected nRoom 2, got 1"},
      {"a recording of a later version", Replace(good, "recording 1\n", "recording 2\n"),
       replay::kBadScript, "line 3: a recording of version '2'"},
      {"a recording after a frame", "frames 1\n" + good, replay::kBadScript,
       "line 4: recording must be the first command"},
      {"lines after the end", good + "frames 1\n", replay::kBadScript,
       "line " + std::to_string(lines + 1) + ": nothing may follow the end of a recording"},
      {"an end in a script that is no recording", "frames 1\nend\n", replay::kBadScript,
       "line 2: end closes a recording"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), replay::kBadScript,
       "line 1: unknown command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Replayed r = Replay(c.script);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << "want a message starting with: " << c.err
                                         << "\ngot: " << r.err;
  }
}

// Any one frame time edited in its last digit, standing, walking or in the air: the check fails
// at an expect line, and that line names what it expected. Most such edits leave every field as
// it was by the end; the trail still tells them.
TEST(Recording, AFrameTimeEditedInItsLastDigitFailsTheCheck) {
  const std::string good = WalkAndJump();
  constexpr int kEveryNth = 15;  // frame times: a spread over the run, not all of its 210
  int times = 0;
  int edits = 0;
  int caughtByTheTrailAlone = 0;
  for (int n = 1; n <= LineOf(good, "expect "); ++n) {
    const std::string line = LineText(good, n);
    if (line.rfind("frame ", 0) != 0) continue;
    const size_t count = size_t(std::count(line.begin(), line.end(), ' '));
    for (size_t k = 1; k <= count; ++k) {
      if (times++ % kEveryNth != 0) continue;
      const std::string edited = EditTime(good, n, k);
      const std::string now = LineText(edited, n);
      SCOPED_TRACE("line " + std::to_string(n) + ", time " + std::to_string(k));
      ASSERT_NE(line, now);
      ++edits;
      const Replayed r = Replay(edited);
      EXPECT_EQ(r.status, replay::kExpectFailed) << r.err;
      const int failed = std::atoi(r.err.c_str() + 5);
      const std::string expect = LineText(edited, failed);
      ASSERT_EQ(expect.rfind("expect ", 0), 0u) << "line " << failed << " is '" << expect << "'";
      const std::string name = expect.substr(7, expect.find(' ', 7) - 7);
      EXPECT_EQ(r.err.rfind("line " + std::to_string(failed) + ": expected " + name + " ", 0), 0u)
          << r.err;
      if (name == "trail") ++caughtByTheTrailAlone;
    }
  }
  EXPECT_GE(edits, 210 / kEveryNth);
  EXPECT_GT(caughtByTheTrailAlone, 0);
}

// A recording cut anywhere, as a crash or a kill leaves it, plays up to the cut and then says
// where it was cut, with the status of a failed check.
TEST(Recording, ACutRecordingPlaysUpToItsCutAndSaysSo) {
  const std::string good = WalkAndJump();
  const int expectLine = LineOf(good, "expect ");
  struct Case {
    size_t keep;  // bytes
    int line;
    const char* reason;
  };
  std::vector<Case> cases;
  // At the end of the line before the first expect, and in the middle of a frames line.
  const size_t beforeExpect = good.find("\nexpect ") + 1;
  cases.push_back({beforeExpect, expectLine - 1, "the recording is cut after this line"});
  const size_t inFrames = good.find("\nframe ", good.find("down D")) + 20;  // "frame 0.0161..."
  cases.push_back({inFrames, LineOf(good, "down D") + 1, "the recording is cut in the middle"});
  const size_t inExpect = good.find("expect fPlayerPosX") + 20;
  cases.push_back({inExpect, LineOf(good, "expect fPlayerPosX"),
                   "the recording is cut in the middle"});
  cases.push_back({good.size() - 2, LineOf(good, "end"), "the recording is cut in the middle"});
  for (const Case& c : cases) {
    SCOPED_TRACE("the first " + std::to_string(c.keep) + " bytes");
    const Replayed r = Replay(good.substr(0, c.keep));
    EXPECT_EQ(r.status, replay::kExpectFailed) << r.err;
    const std::string want = "line " + std::to_string(c.line) + ": " + c.reason;
    EXPECT_EQ(r.err.rfind(want, 0), 0u) << "want: " << want << "\ngot: " << r.err;
    // Up to the cut: every whole frames line ran.
    int64_t whole = 0;
    std::istringstream in(good.substr(0, c.keep));
    for (std::string line; std::getline(in, line);) {
      if (in.eof()) break;
      if (line.rfind("frames ", 0) == 0) whole += std::atoll(line.c_str() + 7);
      if (line.rfind("frame ", 0) == 0) whole += std::count(line.begin(), line.end(), ' ');
    }
    EXPECT_EQ(r.frames, whole);
  }
  // Without its newline the end mark is still whole.
  EXPECT_EQ(Replay(good.substr(0, good.size() - 1)).status, replay::kRunOk);
}

// A streambuf that keeps what was flushed to it, as the file on disk would hold it.
class FlushedText : public std::stringbuf {
 public:
  std::vector<std::string> flushes;

 protected:
  int sync() override {
    flushes.push_back(str());
    return 0;
  }
};

// At least once a second of play the file holds every frame so far, as a recording cut there.
TEST(Recording, FlushesEveryFrameOnceASecondOfPlayHasPassed) {
  FlushedText text;
  std::ostream out(&text);
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  RunRecorder recorder(out);
  const size_t opening = text.flushes.size();
  game.AddFrameObserver([&](olc::PixelGameEngine&, float dt, const olc::InputSnapshot& input) {
    recorder.Frame(dt, input, game);
  });
  olc::Headless h(game);
  h.Create();
  struct Case {
    float dt;
    int frames;
    int flushes;  // after these frames
  };
  const Case cases[] = {
      {0.25f, 3, 0}, {0.25f, 1, 1}, {0.125f, 7, 1}, {0.125f, 1, 2}, {3.0f, 1, 3}, {0.0f, 50, 3}};
  int ran = 0;
  int flushes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("frames of " + std::to_string(c.dt) + " s, " + std::to_string(ran) + " before");
    for (int i = 0; i < c.frames; ++i) h.Step(c.dt);
    ran += c.frames;
    const bool bFlushedNow = int(text.flushes.size() - opening) > flushes;
    flushes = int(text.flushes.size() - opening);
    EXPECT_EQ(flushes, c.flushes);
    if (!bFlushedNow) continue;
    // The last flush holds every frame up to it.
    const std::string& flushed = text.flushes.back();
    int counted = 0;
    std::istringstream in(flushed);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("frames ", 0) == 0) counted += std::atoi(line.c_str() + 7);
      if (line.rfind("frame ", 0) == 0) counted += int(std::count(line.begin(), line.end(), ' '));
    }
    EXPECT_EQ(counted, ran) << flushed;
  }
}

TEST(Recording, FrameTimesArePrintedShortAndReadBackToTheSameFloat) {
  const float cases[] = {1.0f / 60.0f, 4.11e-07f,   0.008675838f, 0.1f,
                         0.0f,         -0.0f,       1e-45f,       std::numeric_limits<float>::max(),
                         1.0f / 3.0f,  123456.789f, 0.00105606f,  2.5f};
  for (const float f : cases) {
    const std::string text = ShortestFloat(f);
    SCOPED_TRACE(text);
    const float back = std::strtof(text.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << "read back as " << back;
    char longest[32];
    std::snprintf(longest, sizeof longest, "%.9g", static_cast<double>(f));
    EXPECT_LE(text.size(), std::strlen(longest));
  }
  EXPECT_EQ(ShortestFloat(1.0f / 60.0f), "0.016666668");
  EXPECT_EQ(ShortestFloat(0.1f), "0.1");
}

// The trail follows every field and the frame time: any change of either changes it.
TEST(Recording, TheTrailChangesWithEveryFieldAndTheFrameTime) {
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  olc::Headless h(game);
  h.Create();
  h.Step(kDt);
  const uint64_t base = AdvanceTrail(kTrailStart, kDt, game.State(), game.GetPictures());
  EXPECT_NE(AdvanceTrail(kTrailStart, std::nextafter(kDt, 1.0f), game.State(), game.GetPictures()),
            base);
  for (const StateField& f : StateFields()) {
    SCOPED_TRACE(std::string(f.name));
    GameState& g = game.State();
    Pictures& pictures = game.GetPictures();
    switch (f.kind) {
      case FieldKind::kFloat: {
        const float was = g.*f.f;
        g.*f.f = std::nextafter(was, 1e30f);
        EXPECT_NE(AdvanceTrail(kTrailStart, kDt, g, pictures), base);
        g.*f.f = was;
        break;
      }
      case FieldKind::kInt:
      case FieldKind::kFlag: {
        const int32_t was = g.*f.n;
        g.*f.n = was ^ 1;
        EXPECT_NE(AdvanceTrail(kTrailStart, kDt, g, pictures), base);
        g.*f.n = was;
        break;
      }
      case FieldKind::kBool:
        g.*f.b = !(g.*f.b);
        EXPECT_NE(AdvanceTrail(kTrailStart, kDt, g, pictures), base);
        g.*f.b = !(g.*f.b);
        break;
      case FieldKind::kSprite: {
        olc::Sprite* was = pictures.*f.spr;
        olc::Sprite other(1, 2);
        pictures.*f.spr = &other;
        EXPECT_NE(AdvanceTrail(kTrailStart, kDt, g, pictures), base);
        pictures.*f.spr = was;
        break;
      }
      case FieldKind::kLevel:
        g.SetTile(4, 1, u'0');
        EXPECT_NE(AdvanceTrail(kTrailStart, kDt, g, pictures), base);
        g.SetTile(4, 1, u'1');
        break;
    }
    EXPECT_EQ(AdvanceTrail(kTrailStart, kDt, g, pictures), base) << "the field was not put back";
  }
  uint64_t parsed = 0;
  EXPECT_TRUE(ParseTrail(FormatTrail(base), &parsed));
  EXPECT_EQ(parsed, base);
  EXPECT_FALSE(ParseTrail("0123456789ABCDEF", &parsed));
  EXPECT_FALSE(ParseTrail("0123456789abcde", &parsed));
}

}  // namespace

namespace {

// A recording holds a whole run, so it may be longer than other scripts; its commands are still
// bounded, as every script's are.
TEST(Recording, LongRecordingsAreReadWithinTheirOwnBounds) {
  const std::string good = WalkAndJump();
  const size_t opening = good.find("frame ");
  auto padded = [&](size_t bytes, const std::string& filler) {
    std::string padding;
    while (padding.size() < bytes) padding += filler;
    return good.substr(0, opening) + padding + good.substr(opening);
  };
  const std::string comment = "# " + std::string(98, 'x') + "\n";
  struct Case {
    const char* name;
    std::string script;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"past the bound of other scripts", padded(replay::kMostScriptBytes + 1, comment),
       replay::kRunOk, ""},
      {"past a recording's bound", padded(replay::kMostRecordingBytes + 1, comment),
       replay::kBadScript, "the script is longer than " +
                               std::to_string(replay::kMostRecordingBytes) + " bytes"},
      {"more commands than any script may hold", padded(9 * replay::kMostCommands, "frames 0\n"),
       replay::kBadScript,
       "the script has more than " + std::to_string(replay::kMostCommands) + " commands"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.script.size()) + " bytes");
    const Replayed r = Replay(c.script);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << "want: " << c.err << "\ngot: " << r.err;
  }
  // The same length without the recording's first line is refused.
  std::string plain = padded(replay::kMostScriptBytes + 1, comment);
  plain.replace(plain.find("recording 1\n"), 12, "");
  plain = plain.substr(0, plain.find("end\n"));
  EXPECT_EQ(Replay(plain).status, replay::kBadScript);
}

}  // namespace
