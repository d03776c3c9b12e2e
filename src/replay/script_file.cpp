// The script reader: a script file or stream read whole and checked line by line, within the
// limits, before any frame runs.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/phases.h"
#include "replay/command_table.h"
#include "replay/replay.h"
#include "replay/script_words.h"

namespace replay {

namespace {

// The script's bytes one at a time, from a stream or from text in memory; -1 at the end.
class StreamBytes {
 public:
  explicit StreamBytes(std::istream& in) : buf_(in.rdbuf()) {}
  int Next() {
    if (buf_ == nullptr) return -1;
    const int c = buf_->sbumpc();
    return c == std::char_traits<char>::eof() ? -1 : c;
  }

 private:
  std::streambuf* buf_;
};

class TextBytes {
 public:
  explicit TextBytes(std::string_view text) : text_(text) {}
  int Next() { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : -1; }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// The next line without its newline, reading at most one byte past the longest line, so that a
// script without newlines cannot fill the memory; bytes counts what was read. False at the end.
template <class Bytes>
bool NextLine(Bytes& in, std::string& text, size_t& bytes, bool* bEnded) {
  text.clear();
  *bEnded = false;
  for (;;) {
    const int c = in.Next();
    if (c < 0) return !text.empty();
    ++bytes;
    *bEnded = c == '\n';
    if (*bEnded) return true;
    text += static_cast<char>(c);
    if (text.size() > kMostLineBytes || bytes > kMostRecordingBytes) return true;
  }
}

}  // namespace

namespace {

// The frames and the game time a script runs in all, within their caps.
class FrameBudget {
 public:
  // False, with why, once the command would take the script past a cap.
  bool Add(const Command& cmd, std::string* why) {
    length_.Add(cmd);
    if (length_.Frames() > kMostScriptFrames) {
      *why = "the script runs more than " + std::to_string(kMostScriptFrames) + " frames in all";
      return false;
    }
    if (length_.Seconds() > kMostScriptSeconds) {
      *why = "the script runs more than " + std::to_string(int64_t(kMostScriptSeconds)) +
             " s of game time in all";
      return false;
    }
    return true;
  }

 private:
  ScriptLength length_;
};

template <class Bytes>
bool ParseBytes(Bytes& in, std::vector<Command>* commands, std::string* error, Reader reader) {
  commands->clear();
  FrameBudget budget;
  // A recording's end must follow its trail with no frame between: the check then covers the
  // whole run, and a recording stripped of its expect lines proves nothing.
  bool bTrailSinceFrame = false;
  bool bFrameRan = false;
  bool bRecording = false;  // a "recording" line came first: the script must reach its "end"
  bool bEnded = false;
  int line = 0;
  size_t scriptBytes = 0;
  auto fail = [&](int at, const std::string& why) {
    *error = "line " + std::to_string(at) + ": " + why;
    return false;
  };
  bool bEndedLine = true;
  for (std::string text; NextLine(in, text, scriptBytes, &bEndedLine);) {
    ++line;
    const size_t mostBytes = bRecording ? kMostRecordingBytes : kMostScriptBytes;
    const char* tooLong = text.size() > kMostLineBytes ? "the line is longer than "
                          : scriptBytes > mostBytes    ? "the script is longer than "
                                                       : nullptr;
    if (tooLong != nullptr) {
      *error = "line " + std::to_string(line) + ": " + tooLong +
               std::to_string(text.size() > kMostLineBytes ? kMostLineBytes : mostBytes) +
               " bytes";
      return false;
    }
    if (commands->size() >= kMostCommands) {
      return fail(line, "the script has more than " + std::to_string(kMostCommands) + " commands");
    }
    std::vector<std::string> words = Words(text);
    // The recorder ends every line: one without its newline was cut in the middle (unless it is
    // the whole end mark).
    if (bRecording && !bEndedLine && !(words.size() == 1 && words[0] == "end")) {
      Command cut;
      cut.line = line;
      cut.op = Op::kCut;
      cut.text = "the recording is cut in the middle of this line, before its end";
      commands->push_back(cut);
      return true;
    }
    if (words.empty() || IsComment(words[0])) continue;
    if (bEnded) return fail(line, "nothing may follow the end of a recording");
    Command cmd;
    std::string why;
    if (!ParseLine(line, std::move(words), bFrameRan, &cmd, &why)) return fail(line, why);
    if (cmd.op == Op::kRecording) {
      if (!commands->empty()) return fail(line, "recording must be the first command");
      bRecording = true;
    }
    if (reader == Reader::kPlayback && commands->empty() && cmd.op != Op::kRecording) {
      return fail(line, "not a recording (its first command is not 'recording')");
    }
    if (reader == Reader::kPlayback && !RecorderWrites(cmd.op)) {
      return fail(line, "a recording played back holds only what the recorder writes, not " +
                            Shown(Words(text)[0]));
    }
    if (bRecording && (cmd.op == Op::kSet || cmd.op == Op::kTile)) {
      return fail(line, Words(text)[0] +
                            " changes the state, and a recording's check proves only what its "
                            "frames and input give");
    }
    if (cmd.op == Op::kEnd) {
      if (!bRecording) return fail(line, "end closes a recording, and this script is none");
      if (!bTrailSinceFrame) {
        return fail(line, "a recording's end must follow its check of the trail (expect trail) "
                          "with no frame between");
      }
      bEnded = true;
    }
    if (!budget.Add(cmd, &why)) return fail(line, why);
    if ((cmd.op == Op::kFrames && cmd.count > 0) || cmd.op == Op::kFrameTimes) {
      bFrameRan = true;
      bTrailSinceFrame = false;
    }
    if (cmd.op == Op::kExpect && cmd.items.front().kind == Item::Kind::kTrail) {
      bTrailSinceFrame = true;
    }
    commands->push_back(cmd);
  }
  if (bRecording && !bEnded) {
    Command cut;
    cut.line = line;
    cut.op = Op::kCut;
    cut.text = "the recording is cut after this line, before its end";
    commands->push_back(cut);
  }
  return true;
}

}  // namespace

// What the recorder writes, besides comments.
bool RecorderWrites(Op op) {
  switch (op) {
    case Op::kRecording:
    case Op::kFrameTimes:
    case Op::kFrames:
    case Op::kDown:
    case Op::kUp:
    case Op::kMouse:
    case Op::kPad:
    case Op::kLang:
    case Op::kBind:
    case Op::kTouch:
    case Op::kFocus:
    case Op::kExpect:
    case Op::kEnd:
      return true;
    default:
      return false;
  }
}

void ScriptLength::Add(const Command& cmd) {
  switch (cmd.op) {
    case Op::kDt:
      dt_ = cmd.seconds;
      return;
    case Op::kFrames:
      frames_ += cmd.count;
      seconds_ += double(PlayedFrameTime(dt_)) * double(cmd.count);
      return;
    case Op::kFrameTimes: {
      double seconds = 0.0;
      for (const float t : cmd.times) seconds += double(PlayedFrameTime(t));
      seconds_ += seconds;
      frames_ += int64_t(cmd.times.size());
      dt_ = cmd.times.back();
      return;
    }
    default:
      return;
  }
}

bool ParseScript(std::istream& in, std::vector<Command>* commands, std::string* error,
                 Reader reader) {
  StreamBytes bytes(in);
  return ParseBytes(bytes, commands, error, reader);
}

bool ParseScriptText(std::string_view text, std::vector<Command>* commands, std::string* error,
                     Reader reader) {
  TextBytes bytes(text);
  return ParseBytes(bytes, commands, error, reader);
}

int RunReplayScript(std::istream& script, std::ostream& out, std::ostream& err) {
  std::vector<Command> commands;
  std::string error;
  if (!ParseScript(script, &commands, &error)) {
    err << error << "\n";
    return kBadScript;
  }
  return RunReplay(commands, out, err);
}

const char* OpenScriptFile(const std::string& path, std::ifstream* file) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  // A folder opens as a stream on some systems and reads as nothing: say what it is.
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  file->open(path, std::ios::binary);
  if (!*file) return std::strerror(errno);
  return nullptr;
}

int RunReplayFile(const std::string& path, std::ostream& out, std::ostream& err) {
  std::ifstream script;
  const char* why = OpenScriptFile(path, &script);
  if (why != nullptr) {
    err << "cannot read the script " << Shown(path, kShownPathBytes) << ": " << why << "\n";
    return kBadScript;
  }
  return RunReplayScript(script, out, err);
}

}  // namespace replay
