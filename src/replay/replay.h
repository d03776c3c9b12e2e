// The replay: a script of input, frames, scene set-up, prints and checks, run on the real game
// in the headless engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/controls.h"
#include "game/language.h"
#include "game/state_fields.h"
#include "olc/headless.h"
#include "olc/pixel_game_engine.h"
#include "replay/text_out.h"
#include "replay/trail.h"
#include "sound/director.h"
#include "sound/track.h"
#include "timer/run_timer.h"

class SkarrowCave;

namespace replay {

// Exit statuses of a run, each its own: 1 is left to the sanitizers, whose reports end a run with
// it by default.
constexpr int kRunOk = 0;
constexpr int kBadScript = 2;     // a bad command line, script line or script file
constexpr int kExpectFailed = 3;  // an expect found another value
constexpr int kCannotWrite = 4;   // a shot, screen or sound could not be written
constexpr int kPlayStopped = 5;   // --play: stopped (Esc or a close) before the recording's end

// What a script may be: it is read whole before any frame runs.
constexpr size_t kMostLineBytes = 4096;
constexpr size_t kMostScriptBytes = size_t(4) << 20;
// A recording (first command "recording") holds every frame of a run: some 100 minutes at 1000
// frames a second. Its frames come many to a "frame" line, so its commands stay few. The
// recorder keeps to these limits (it ends the recording whole before it would pass one), so that
// the reader takes whatever it writes.
constexpr size_t kMostRecordingBytes = size_t(64) << 20;
constexpr size_t kMostCommands = size_t(1) << 20;  // in any script
constexpr int64_t kMostFrames = 10000000;  // per frames command: some 46 hours at 60 per second
// In all, over the whole script: the frames, and the game time with each frame counted as the
// game plays it (a stall longer than the longest frame the player step cuts as that frame).
constexpr int64_t kMostScriptFrames = kMostFrames;
constexpr double kMostScriptSeconds = 1000000.0;  // s: some 11 days

constexpr float kDefaultDt = 1.0f / 60.0f;  // s: the frame time until a dt line

enum class Op {
  kDt,
  kFrames,
  kDown,
  kUp,
  kTap,
  kMouse,
  kClick,
  kFocus,
  kSet,
  kTile,
  kPrint,
  kExpect,
  kShot,
  kScreen,
  kSound,
  kFrameTimes,
  kPad,
  kStick,
  kTouch,
  kRecording,
  kLang,
  kEnd,
  kTimer,
  kBind,
  kCut  // not a command: where a recording without its end stops
};

// One thing to print or compare.
struct Item {
  enum class Kind { kField, kTitle, kTile, kState, kText, kTrail };
  Kind kind = Kind::kField;
  const StateField* field = nullptr;
  int32_t x = 0;  // kTile
  int32_t y = 0;
};

struct Command {
  int line = 0;
  Op op = Op::kDt;
  float seconds = 0.0f;  // kDt
  int64_t count = 0;     // kFrames
  olc::Key key = olc::Key::NONE;  // kDown, kUp, kTap: the key, or NONE for a mouse button
  uint32_t button = 0;            // kDown, kUp of a mouse button
  int32_t x = 0;  // kMouse, kTile
  int32_t y = 0;
  char16_t c = 0;                     // kTile
  bool focus = false;                 // kFocus
  Language language = kDefaultLanguage;  // kLang
  olc::PadButton pad = olc::PadButton::A;  // kPad
  bool padDown = false;                    // kPad
  uint32_t touch = 0;                      // kTouch: the on-screen control's number
  bool touchDown = false;                  // kTouch
  float stickX = 0.0f;                     // kStick: the right stick, -1 to 1
  float stickY = 0.0f;
  const StateField* field = nullptr;  // kSet
  FieldValue value;                   // kSet, kExpect of a field
  uint64_t trail = 0;                 // kExpect of the trail
  std::vector<float> times;           // kFrameTimes: one frame of each, in order
  ControlState Controls::*control = nullptr;  // kBind
  std::vector<olc::Key> keys;                 // kBind: the control's keys from now on
  std::vector<Item> items;            // kPrint; kExpect uses the first
  std::string text;  // kExpect of title or tile: the text; kShot, kScreen, kSound: file
};

// The usage text: what the tool does and every command, from the command table.
std::string Usage();
// The commands' names, from the same table.
std::vector<std::string> CommandNames();

// Who reads a script. The replay tool takes any command, but no change of the state in a
// recording (set, tile), whose check must prove that its frames and input alone give its end. A
// recording played back (--play, a file dropped on the page) holds only what the recorder
// writes, and so writes no file.
enum class Reader { kTool, kPlayback };

// Whether the recorder writes the command: all that a recording played back or proved may hold.
bool RecorderWrites(Op op);

// The frames and the game time a script runs, each frame's time as the game plays it (a stall
// longer than the longest frame the player step cuts as that frame).
class ScriptLength {
 public:
  void Add(const Command& cmd);
  int64_t Frames() const { return frames_; }
  double Seconds() const { return seconds_; }  // s

 private:
  float dt_ = kDefaultDt;
  int64_t frames_ = 0;
  double seconds_ = 0.0;
};

// Reads and checks the whole script. On the first bad line: false, and "line N: what is wrong".
bool ParseScript(std::istream& in, std::vector<Command>* commands, std::string* error,
                 Reader reader = Reader::kTool);
// The same from text already in memory (the page's recordings).
bool ParseScriptText(std::string_view text, std::vector<Command>* commands, std::string* error,
                     Reader reader = Reader::kTool);

// The commands run on a game whose frames someone else steps: the headless loop of RunReplay,
// or the window playing a recording at its pace.
class ScriptRun : public olc::PixelGameEngine::FrameSource {
 public:
  // Watches the game's frames from now on, for the sound; lives as long as the game runs frames.
  ScriptRun(const std::vector<Command>& commands, SkarrowCave& game, TextOut out, TextOut err);
  ~ScriptRun() override;
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;
  // Finishes the last frame (tapped keys go up), then runs the commands up to the next frame
  // and gives its time; false once the commands have run out or one failed.
  bool NextFrame(float* fElapsedTime) override;
  bool Done() const { return bDone_; }
  int Status() const { return status_; }  // once Done
  bool IsRecording() const { return bRecording_; }
  int Line() const { return line_; }  // the line of the command that ran last

 private:
  bool Run(const Command& cmd);  // false when the run stops here
  void AfterFrame();
  bool Stop(int status);

  const std::vector<Command>& commands_;
  SkarrowCave& game_;
  olc::Headless h_;
  TextOut out_;
  TextOut err_;
  size_t next_ = 0;
  int line_ = 0;
  int64_t framesLeft_ = 0;
  const std::vector<float>* times_ = nullptr;  // a frame line's times, while its frames run
  size_t nextTime_ = 0;
  float dt_ = kDefaultDt;
  std::vector<olc::Key> upAfterFrame_;  // taps: down for exactly one frame
  bool bReleaseClick_ = false;
  bool bFrameRan_ = false;
  bool bRecording_ = false;
  bool bDone_ = false;
  int status_ = kRunOk;
  uint64_t trail_ = kTrailStart;
  sound::SoundDirector director_;
  sound::SoundTrack track_;
  timer::RunTimer timer_;  // the run timer, once a timer line has switched it on
};

// What a caller may do with the replay's game: watch its frames from its construction on, look at
// it once the commands have run or stopped, hand it a run timer, and run it unseen.
struct ReplayHooks {
  std::function<void(SkarrowCave&)> constructed;
  std::function<void(const SkarrowCave&)> ended;
  // The timer the game has from its first frame (a proof's), or none.
  timer::RunTimer* runTimer = nullptr;
  // False: no frame draws (a proof, which no one sees); the state and the trail are the same,
  // and what a script's shot, screen or text shows is the cave as the first frame found it.
  bool bDrawn = true;
};

// The commands on a game of their own on the headless engine, run a slice of frames at a time for
// a caller that cannot wait for them all at once (a proof beside a page's game). The game is
// constructed as the program does (game/screen.h) and OnUserCreate run on construction.
class HeadlessReplay {
 public:
  // The commands must outlive it.
  HeadlessReplay(const std::vector<Command>& commands, TextOut out, TextOut err,
                 const ReplayHooks& hooks = {});
  ~HeadlessReplay();
  HeadlessReplay(const HeadlessReplay&) = delete;
  HeadlessReplay& operator=(const HeadlessReplay&) = delete;
  // Runs up to nMostFrames more frames; false once the commands have run out or stopped (the
  // ended hook has run then).
  bool Step(int64_t nMostFrames);
  int Status() const;  // once Step has returned false

 private:
  struct Game;
  std::unique_ptr<Game> g_;
};

// Constructs the game as the program does (game/screen.h), runs OnUserCreate, then the commands.
// Prints go to out, failures to err; returns one of the statuses above.
int RunReplay(const std::vector<Command>& commands, TextOut out, TextOut err,
              const ReplayHooks& hooks = {});

// Parse and run.
int RunReplayScript(std::istream& script, std::ostream& out, std::ostream& err);
// The same from a file; one line on err when it cannot be read (a folder, missing, ...).
int RunReplayFile(const std::string& path, std::ostream& out, std::ostream& err);
// Opens a script or a recording to read: nullptr, or why it cannot be read (a folder, missing, ...).
const char* OpenScriptFile(const std::string& path, std::ifstream* file);

// A word of a script as an error message shows it: quoted, cut to a short prefix, every byte that
// is not printable ASCII written as \xNN. Paths are cut later.
constexpr size_t kShownWordBytes = 32;
constexpr size_t kShownPathBytes = 256;
std::string Shown(std::string_view word, size_t nMostBytes = kShownWordBytes);

}  // namespace replay
