#include "replay/play.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>
#include <sys/stat.h>

namespace replay {

bool RecordingPlay::Load(const std::string& path, SkarrowCave& game, std::string* error) {
  path_ = path;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    *error = "cannot play " + path + ": it is a directory";
    return false;
  }
  // Read through stdio (an ifstream would link iostream into the page's wasm, which plays a
  // recording from a path too), and never more than one byte past the longest recording, so
  // that a device without end cannot fill the memory: the reader refuses it from that byte.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  char chunk[1 << 14];
  size_t n = 0;
  while (text.size() <= kMostRecordingBytes &&
         (n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    text.append(chunk, std::min(n, size_t(kMostRecordingBytes + 1 - text.size())));
  }
  const bool bRead = std::ferror(file) == 0;
  const int readErrno = errno;
  std::fclose(file);
  if (!bRead) {
    *error = "cannot read " + path + ": " + std::strerror(readErrno);
    return false;
  }
  return LoadText(text, path, game, error);
}

bool RecordingPlay::Load(std::istream& in, const std::string& name, SkarrowCave& game,
                         std::string* error) {
  path_ = name;
  std::string why;
  const bool bParsed = ParseScript(in, &commands_, &why, Reader::kPlayback);
  return Begin(bParsed, why, game, error);
}

bool RecordingPlay::LoadText(std::string_view text, const std::string& name, SkarrowCave& game,
                             std::string* error) {
  path_ = name;
  std::string why;
  const bool bParsed = ParseScriptText(text, &commands_, &why, Reader::kPlayback);
  return Begin(bParsed, why, game, error);
}

// Written to the standard streams through stdio: the page's build links no iostream.
namespace {
// Flushes each time, so a line shows at once even when the stream is a buffered pipe or file.
void Put(std::FILE* to, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}
}  // namespace

bool RecordingPlay::Begin(bool bParsed, const std::string& why, SkarrowCave& game,
                          std::string* error) {
  const std::string& path = path_;
  if (!bParsed) {
    *error = path + ": " + why;
    return false;
  }
  if (commands_.empty() || commands_.front().op != Op::kRecording) {
    const int line = commands_.empty() ? 1 : commands_.front().line;
    *error = path + ": line " + std::to_string(line) + ": not a recording (its first command is "
             "not 'recording')";
    return false;
  }
  // The run's error text goes to said_, which NextFrame empties after each frame.
  run_ = std::make_unique<ScriptRun>(commands_, game, stdout, said_);
  return true;
}

bool RecordingPlay::NextFrame(float* fElapsedTime) {
  const bool bMore = run_->NextFrame(fElapsedTime);
  // The run's lines reach stderr as they come; the last is kept as the outcome of a failure.
  const std::string said = said_;
  if (!said.empty()) {
    Put(stderr, said);
    said_.clear();
    const size_t end = said.find_last_not_of('\n');
    if (end != std::string::npos) {
      const size_t start = said.rfind('\n', end);
      // Takes the last line without its newline: for "a\nb\n", end is 2 and start is 1, which
      // gives "b". Text of newlines alone leaves the earlier outcome.
      outcome_ = said.substr(start == std::string::npos ? 0 : start + 1,
                             end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
  }
  if (bMore) return true;
  // On any other status, outcome_ keeps the last error line gathered above.
  if (run_->Status() == kRunOk) {
    outcome_ = path_ + ": " + kPlayedCheckText;
    Put(stdout, outcome_ + "\n");
  }
  return false;
}

int RecordingPlay::Finish() {
  // No run exists when nothing was loaded or the load was refused.
  if (!run_) return kBadScript;
  if (!run_->Done()) {
    // A viewer who stops watching has found nothing forged: a status of its own.
    Put(stderr, path_ + ": line " + std::to_string(run_->Line()) +
                    ": stopped (Esc or a close) before the recording's end, so not checked\n");
    return kPlayStopped;
  }
  return run_->Status();
}

}  // namespace replay
