#include "replay/recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "game/controls.h"
#include "game/skarrow_cave.h"
#include "game/state_fields.h"
#include "replay/replay.h"
#include "replay/trail.h"

namespace {

constexpr std::array<std::string_view, olc::kMouseButtons> kMouseButtonNames = {
    "MOUSE_LEFT", "MOUSE_RIGHT", "MOUSE_MIDDLE", "MOUSE_X1", "MOUSE_X2"};

constexpr int kFloatDigits = 9;  // %.9g always reads back to the same float
// Times on one "frame" line: at most 16 characters each, well inside the replay's line length.
constexpr size_t kTimesPerLine = 200;
// Room kept below the reader's limits: a folded frame line, the check at the end (every field,
// the map's row among them) and any ordinary frame's input.
constexpr uint64_t kRecordingMarginBytes = uint64_t(1) << 20;
constexpr uint64_t kRecordingMarginLines = 4096;
constexpr double kRecordingMarginSeconds = 1.0;  // s: the reader's sum of times rounds its own way

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The transitions that take a button from how the last frame left it to how this frame latched
// it, in the order they must have come, since presses and releases alternate: true for a press.
std::vector<bool> Transitions(bool bWasDown, const olc::ButtonEdges& now) {
  std::vector<bool> presses;
  bool bDown = bWasDown;
  for (uint64_t i = 0; i < uint64_t(now.presses) + now.releases; ++i) {
    bDown = !bDown;
    presses.push_back(bDown);
  }
  return presses;
}

// A key's or a mouse button's transitions as "down NAME" and "up NAME" lines.
void ButtonLines(std::string_view name, bool bWasDown, const olc::ButtonEdges& now,
                 std::string* lines) {
  for (const bool bPress : Transitions(bWasDown, now)) {
    *lines += bPress ? "down " : "up ";
    *lines += name;
    *lines += '\n';
  }
}

// The same for a pad button, in the replay's words for the pad.
void PadLines(olc::PadButton button, bool bWasDown, const olc::ButtonEdges& now,
              std::string* lines) {
  for (const bool bPress : Transitions(bWasDown, now)) {
    *lines += "pad ";
    *lines += olc::PadButtonName(button);
    *lines += bPress ? " down\n" : " up\n";
  }
}

// The input lines before a frame, from the last frame's latched input to this one's.
std::string InputLines(const olc::InputSnapshot& before, const olc::InputSnapshot& now) {
  std::string lines;
  // The focus first: a loss releases every held key and button, which counts among this frame's
  // releases; the "up" written for it after that finds the key released already and changes
  // nothing, so the counts come out as latched.
  if (now.focused != before.focused) lines += now.focused ? "focus 1\n" : "focus 0\n";
  for (size_t k = 1; k < olc::kKeyCount; ++k) {
    ButtonLines(olc::KeyName(olc::Key(k)), before.keys[k].down, now.keys[k], &lines);
  }
  for (size_t b = 0; b < olc::kMouseButtons; ++b) {
    ButtonLines(kMouseButtonNames[b], before.mouse[b].down, now.mouse[b], &lines);
  }
  for (size_t b = 0; b < olc::kPadButtonCount; ++b) {
    PadLines(olc::PadButton(b), before.pad[b].down, now.pad[b], &lines);
  }
  // The on-screen controls the same way, each a "touch NAME down|up" line.
  for (size_t t = 0; t < std::size(kTouchBindings); ++t) {
    for (const bool bPress : Transitions(before.touch[t].down, now.touch[t])) {
      lines += std::string("touch ") + kTouchBindings[t].name + (bPress ? " down\n" : " up\n");
    }
  }
  // A pointer the pad moved is written where it went: the replay holds it as the mouse's.
  if (now.mouseX != before.mouseX || now.mouseY != before.mouseY) {
    lines += "mouse " + std::to_string(now.mouseX) + " " + std::to_string(now.mouseY) + "\n";
  }
  return lines;
}

// True when the text is one word that the replay reads back as it is.
bool IsPlainWords(const std::string& text) {
  if (text.empty()) return true;
  if (text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string::npos) {
    return false;
  }
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return text.find(" #") == std::string::npos && text.front() != '#';
}

}  // namespace

std::string_view MouseButtonName(uint32_t button) {
  return button < kMouseButtonNames.size() ? kMouseButtonNames[button] : std::string_view();
}

bool MouseButtonFromName(std::string_view name, uint32_t* button) {
  for (size_t b = 0; b < kMouseButtonNames.size(); ++b) {
    if (kMouseButtonNames[b] == name) {
      *button = uint32_t(b);
      return true;
    }
  }
  return false;
}

std::string ShortestFloat(float f) {
  char buf[32];
  for (int digits = 1; digits <= kFloatDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (SameBits(std::strtof(buf, nullptr), f)) break;
  }
  return buf;
}

RunRecorder::RunRecorder(replay::TextOut out) : out_(out), trail_(kTrailStart) {
  Write("# Skarrow Cave: a recorded run. `skarrow-replay FILE` plays it again from the start\n"
        "# and checks at the end that it reached the same state.\n"
        "recording " +
        std::to_string(kRecordingVersion) + "\n");
  Flush();
}

void RunRecorder::Write(const std::string& text) {
  if (bFailed_) return;
  out_ << text;
  bytes_ += text.size();
  for (const char c : text) lines_ += c == '\n';
}

void RunRecorder::WritePending() {
  if (!times_.empty()) {
    std::string line = "frame";
    for (const float t : times_) line += ' ' + ShortestFloat(t);
    Write(line + '\n');
    times_.clear();
  }
  if (repeats_ > 0) Write("frames " + std::to_string(repeats_) + '\n');
  repeats_ = 0;
}

void RunRecorder::Flush() {
  WritePending();
  if (!bFailed_) {
    out_.flush();
    if (!out_.good()) {
      // A closed pipe or a full disk: said once by the owner; the run goes on unrecorded.
      failReason_ = errno != 0 ? std::strerror(errno) : "write error";
      bFailed_ = true;
      bFinished_ = true;
    }
  }
  sinceFlush_ = 0.0f;
}

bool RunRecorder::WouldPassLimit(size_t bytes, size_t lines) const {
  return bytes_ + bytes + kRecordingMarginBytes > replay::kMostRecordingBytes ||
         lines_ + lines + kRecordingMarginLines > replay::kMostCommands;
}

void RunRecorder::Frame(float fElapsedTime, const olc::InputSnapshot& input,
                        const SkarrowCave& game) {
  if (bFinished_) return;
  std::string lines = InputLines(last_, input);
  if (game.language != languageWritten_) {
    lines = "lang " + std::string(LanguageCode(game.language)) + "\n" + lines;
    languageWritten_ = game.language;
  }
  // The keys in force, where they are not the key table's: a replay reads its own controls
  // through the same keys, whatever the replaying game has bound.
  if (game.bindings != bindingsWritten_) {
    std::string bind;
    for (const std::string& line : BindLines(bindingsWritten_, game.bindings)) bind += line + "\n";
    lines = bind + lines;
    bindingsWritten_ = game.bindings;
  }
  const size_t nLines = size_t(std::count(lines.begin(), lines.end(), '\n'));
  if (WouldPassLimit(lines.size(), nLines)) {
    // A frame with more input than the margin holds (thousands of presses): it cannot be
    // written whole, and the state reached includes it, so the recording can only stop cut.
    Cut("the next frame's input would pass the most a recording holds");
    bLimitReached_ = true;
    return;
  }
  if (!lines.empty()) {
    WritePending();
    Write(lines);
  }
  if (bHaveDt_ && SameBits(fElapsedTime, dt_)) {
    ++repeats_;  // the replay's dt is this frame's already
  } else {
    if (repeats_ > 0 || times_.size() >= kTimesPerLine) WritePending();
    times_.push_back(fElapsedTime);
  }
  dt_ = fElapsedTime;
  bHaveDt_ = true;
  ++frames_;
  playedSeconds_ += double(PlayedFrameTime(fElapsedTime));
  last_ = input;
  trail_ = AdvanceTrail(trail_, fElapsedTime, game.State(), game.GetPictures());
  // Ended whole while one more frame might not fit: the reader takes every recording the
  // recorder writes.
  if (frames_ >= replay::kMostScriptFrames ||
      playedSeconds_ + double(PlayedFrameTime(std::numeric_limits<float>::max())) >
          replay::kMostScriptSeconds - kRecordingMarginSeconds ||
      WouldPassLimit(0, 0)) {
    bLimitReached_ = true;
    Finish(game, game.Title());
    return;
  }
  // An unmeasurably long frame (NaN) still counts towards a flush.
  sinceFlush_ += fElapsedTime;
  if (!(sinceFlush_ < kRecordingFlushPeriod)) Flush();
}

void RunRecorder::Finish(const SkarrowCave& game, const std::string& title) {
  if (bFinished_) return;
  bFinished_ = true;
  WritePending();
  std::string check = "# The state reached after " + std::to_string(frames_) + " frames.\n";
  for (const StateField& f : StateFields()) {
    const std::string value = FormatField(game.State(), game.GetPictures(), f);
    if (f.kind == FieldKind::kFloat && !std::isfinite(game.State().*f.f)) {
      // expect takes finite numbers only; the trail below still holds this value.
      check += "# " + std::string(f.name) + " is " + value + "\n";
      continue;
    }
    check += "expect " + std::string(f.name) + " " + value + "\n";
  }
  if (IsPlainWords(title)) check += "expect title " + title + "\n";
  check += "expect trail " + FormatTrail(trail_) + "\n";
  check += "end\n";
  Write(check);
  Flush();
}

void RunRecorder::Cut(const std::string& why) {
  if (bFinished_) return;
  bFinished_ = true;
  WritePending();
  Write("# cut after " + std::to_string(frames_) + " frames: " + why + "\n");
  Flush();
}

std::string LimitText() {
  return std::to_string(replay::kMostScriptFrames) + " frames, " +
         std::to_string(int64_t(replay::kMostScriptSeconds)) + " s of game time, " +
         std::to_string(replay::kMostCommands) + " commands, " +
         std::to_string(replay::kMostRecordingBytes >> 20) + " MiB";
}
