// --play FILE: a recording read and run as the window's frame source, at its recorded pace,
// ending with its own check.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay.h"

namespace replay {

// What a recording's check proves, said when it holds.
constexpr const char* kPlayedCheckText =
    "played to its end: its frames and input, run from the start, give the trail and the state "
    "it recorded";

class RecordingPlay : public olc::PixelGameEngine::FrameSource {
 public:
  // Reads the file and checks every line before any frame. False, with one line why ("line N:
  // reason", as the replay tool says it), when it cannot be read, is no recording or is refused.
  bool Load(const std::string& path, SkarrowCave& game, std::string* error);
  // The same from text already read (a file dropped on the page), `name` naming it in messages.
  bool Load(std::istream& in, const std::string& name, SkarrowCave& game, std::string* error);
  bool LoadText(std::string_view text, const std::string& name, SkarrowCave& game,
                std::string* error);
  // The recording's next frame; at its end, the check's outcome in one line.
  bool NextFrame(float* fElapsedTime) override;
  // Once the window has closed: the replay tool's status for the run; kPlayStopped (with one
  // line) when the viewer stopped it (Esc or a close) before the recording's end.
  int Finish();
  // Once NextFrame has returned false: the outcome's one line, as the terminal got it (the check
  // held, or the first failing line).
  const std::string& Outcome() const { return outcome_; }

 private:
  bool Begin(bool bParsed, const std::string& why, SkarrowCave& game, std::string* error);

  std::string path_;
  std::vector<Command> commands_;
  std::string said_;  // the run's error lines, passed on to stderr after each frame
  std::string outcome_;
  std::unique_ptr<ScriptRun> run_;
};

}  // namespace replay
