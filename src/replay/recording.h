// A run written down as it is played, in the replay tool's own language: each frame's time and
// the input the engine latched for it, and at the end the state reached as expect lines, so that
// `skarrow-replay FILE` plays the run again headless and checks that it ends where it ended.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/controls.h"
#include "game/language.h"
#include "olc/pixel_game_engine.h"
#include "replay/text_out.h"

class SkarrowCave;

// The first command of a recording is "recording 1"; its last is "end". A replay that reaches
// the end of the file without "end" reports the recording as cut.
constexpr int kRecordingVersion = 1;
// Seconds of recorded frame time between two flushes: a crash or a kill loses at most this.
constexpr float kRecordingFlushPeriod = 1.0f;  // s

// The most a recording holds, as one line: the limits of replay.h that the recorder keeps to.
std::string LimitText();

// The mouse buttons' names in scripts, in the engine's order: MOUSE_LEFT, MOUSE_RIGHT,
// MOUSE_MIDDLE, MOUSE_X1, MOUSE_X2.
std::string_view MouseButtonName(uint32_t button);
bool MouseButtonFromName(std::string_view name, uint32_t* button);

// The shortest decimal text that strtof reads back to exactly f (f finite).
std::string ShortestFloat(float f);

class RunRecorder {
 public:
  // Writes the opening lines.
  explicit RunRecorder(replay::TextOut out);

  // One frame: its time, the input latched for it and the state it left the game in. A frame
  // that ends in another language than the last one written gets a lang line before it (a
  // language chosen between frames is the next frame's); a run all in French has none, as
  // before there were languages.
  void Frame(float fElapsedTime, const olc::InputSnapshot& input, const SkarrowCave& game);
  // The frames still folded, the state reached as expect lines (every field and timer, the
  // title, the trail) and the end mark. Nothing is written after it.
  void Finish(const SkarrowCave& game, const std::string& title);

  // A run that stops without its end (the window failed): the frames still folded and a comment
  // why, but no check and no end mark, so that it replays as cut, up to where it was cut.
  void Cut(const std::string& why);

  bool Good() const { return out_.good(); }
  int64_t Frames() const { return frames_; }
  bool Finished() const { return bFinished_; }
  // Once a write has failed (a closed pipe, a full disk): nothing more is written, and the
  // reason (strerror) is here.
  bool Failed() const { return bFailed_; }
  const std::string& FailReason() const { return failReason_; }
  // Once the run reached the most a recording may hold (replay.h), the recorder has finished it
  // there: a whole recording of the run so far.
  bool LimitReached() const { return bLimitReached_; }

 private:
  void WritePending();
  void Flush();
  void Write(const std::string& text);  // counts its bytes and lines
  bool WouldPassLimit(size_t bytes, size_t lines) const;

  replay::TextOut out_;
  olc::InputSnapshot last_;  // the input as the last frame latched it; the replay starts so too
  std::vector<float> times_;  // frames not yet written, for one "frame" line
  int64_t repeats_ = 0;       // then this many more of the last time, for a "frames" line
  bool bHaveDt_ = false;
  float dt_ = 0.0f;           // the last frame's time
  int64_t frames_ = 0;        // every frame so far
  float sinceFlush_ = 0.0f;   // s of frame time since the last flush
  uint64_t trail_;
  uint64_t bytes_ = 0;        // written so far
  uint64_t lines_ = 0;        // commands written so far
  double playedSeconds_ = 0;  // game time, each frame as the game plays it
  Language languageWritten_ = kDefaultLanguage;  // a replay starts in French
  KeyBindings bindingsWritten_;                  // and with the key table's keys
  bool bFinished_ = false;
  bool bFailed_ = false;
  bool bLimitReached_ = false;
  std::string failReason_;
};
