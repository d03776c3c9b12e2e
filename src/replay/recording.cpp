#include "replay/recording.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "game/controls.h"
#include "game/state_fields.h"
#include "replay/trail.h"

namespace {

constexpr std::array<std::string_view, olc::kMouseButtons> kMouseButtonNames = {
    "MOUSE_LEFT", "MOUSE_RIGHT", "MOUSE_MIDDLE", "MOUSE_X1", "MOUSE_X2"};

constexpr int kFloatDigits = 9;  // %.9g always reads back to the same float
// Times on one "frame" line: at most 16 characters each, well inside the replay's line length.
constexpr size_t kTimesPerLine = 200;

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

RunRecorder::RunRecorder(std::ostream& out) : out_(out), trail_(kTrailStart) {
  out_ << "# Skarrow Cave: a recorded run. `skarrow-replay FILE` plays it again from the start\n"
          "# and checks at the end that it reached the same state.\n"
          "recording "
       << kRecordingVersion << "\n";
  out_.flush();
}

void RunRecorder::WritePending() {
  if (!times_.empty()) {
    out_ << "frame";
    for (const float t : times_) out_ << ' ' << ShortestFloat(t);
    out_ << '\n';
    times_.clear();
  }
  if (repeats_ > 0) out_ << "frames " << repeats_ << '\n';
  repeats_ = 0;
}

void RunRecorder::Flush() {
  WritePending();
  out_.flush();
  sinceFlush_ = 0.0f;
}

void RunRecorder::Frame(float fElapsedTime, const olc::InputSnapshot& input,
                        const SkarrowCave& game) {
  if (bFinished_) return;
  std::string lines = InputLines(last_, input);
  if (game.language != languageWritten_) {
    lines = "lang " + std::string(LanguageCode(game.language)) + "\n" + lines;
    languageWritten_ = game.language;
  }
  if (!lines.empty()) {
    WritePending();
    out_ << lines;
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
  last_ = input;
  trail_ = AdvanceTrail(trail_, fElapsedTime, game);
  // An unmeasurably long frame (NaN) still counts towards a flush.
  sinceFlush_ += fElapsedTime;
  if (!(sinceFlush_ < kRecordingFlushPeriod)) Flush();
}

void RunRecorder::Finish(const SkarrowCave& game, const std::string& title) {
  if (bFinished_) return;
  bFinished_ = true;
  WritePending();
  out_ << "# The state reached after " << frames_ << " frames.\n";
  for (const StateField& f : StateFields()) {
    const std::string value = FormatField(game, f);
    if (f.kind == FieldKind::kFloat && !std::isfinite(game.*f.f)) {
      // expect takes finite numbers only; the trail below still holds this value.
      out_ << "# " << f.name << " is " << value << "\n";
      continue;
    }
    out_ << "expect " << f.name << " " << value << "\n";
  }
  if (IsPlainWords(title)) out_ << "expect title " << title << "\n";
  out_ << "expect trail " << FormatTrail(trail_) << "\n";
  out_ << "end\n";
  out_.flush();
}

struct RecordingFile::Open {
  std::ofstream file;
  RunRecorder recorder{file};
  explicit Open(const std::string& path) : file(path, std::ios::binary | std::ios::trunc) {}
};

RecordingFile::RecordingFile() = default;
RecordingFile::~RecordingFile() = default;

bool RecordingFile::Start(const std::string& path, SkarrowCave& game, std::string* error) {
  path_ = path;
  open_ = std::make_unique<Open>(path);
  if (!open_->file.good()) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    open_.reset();
    return false;
  }
  Open* open = open_.get();
  game.AddFrameObserver([open, &game](olc::PixelGameEngine&, float dt,
                                      const olc::InputSnapshot& input) {
    open->recorder.Frame(dt, input, game);
  });
  return true;
}

bool RecordingFile::End(const SkarrowCave& game, bool bRan, std::string* error) {
  if (!open_) return true;
  if (!bRan) {
    open_.reset();
    std::remove(path_.c_str());
    return true;
  }
  open_->recorder.Finish(game, game.Title());
  open_->file.close();
  const bool ok = !open_->file.fail();
  open_.reset();
  if (!ok) *error = "the recording " + path_ + " could not be written whole";
  return ok;
}
