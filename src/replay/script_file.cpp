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

#include "replay/command_table.h"
#include "replay/replay.h"
#include "replay/script_words.h"

namespace replay {

namespace {

// The next line without its newline, reading at most one byte past the longest line, so that a
// script without newlines cannot fill the memory; bytes counts what was read. False at the end.
bool NextLine(std::istream& in, std::string& text, size_t& bytes, bool* bEnded) {
  text.clear();
  *bEnded = false;
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr) return false;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) return !text.empty();
    ++bytes;
    *bEnded = c == '\n';
    if (*bEnded) return true;
    text += static_cast<char>(c);
    if (text.size() > kMostLineBytes || bytes > kMostRecordingBytes) return true;
  }
}

}  // namespace

bool ParseScript(std::istream& in, std::vector<Command>* commands, std::string* error) {
  commands->clear();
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
    if (cmd.op == Op::kEnd) {
      if (!bRecording) return fail(line, "end closes a recording, and this script is none");
      bEnded = true;
    }
    if ((cmd.op == Op::kFrames && cmd.count > 0) || cmd.op == Op::kFrameTimes) bFrameRan = true;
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

int RunReplayScript(std::istream& script, std::ostream& out, std::ostream& err) {
  std::vector<Command> commands;
  std::string error;
  if (!ParseScript(script, &commands, &error)) {
    err << error << "\n";
    return kBadScript;
  }
  return RunReplay(commands, out, err);
}

int RunReplayFile(const std::string& path, std::ostream& out, std::ostream& err) {
  struct stat info;
  const char* why = nullptr;
  if (::stat(path.c_str(), &info) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    why = std::strerror(EISDIR);
  }
  std::ifstream script;
  if (why == nullptr) {
    script.open(path, std::ios::binary);
    if (!script) why = std::strerror(errno);
  }
  if (why != nullptr) {
    err << "cannot read the script " << Shown(path, kShownPathBytes) << ": " << why << "\n";
    return kBadScript;
  }
  return RunReplayScript(script, out, err);
}

}  // namespace replay
