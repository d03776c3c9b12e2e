#include "replay/best_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "replay/run_time.h"

namespace replay {

namespace {

// mkdir -p: each missing folder of the path made in turn.
bool MakeFolders(const std::string& path, std::string* error) {
  // Starts at 1 so that the leading '/' is no part of its own: "/a/b" makes "/a" at 2 and "/a/b"
  // at 4.
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      *error = "cannot make the folder " + part + ": " + std::strerror(errno);
      return false;
    }
  }
  // EEXIST was let through above, and a plain file of that name gives it as well, so the end of
  // the path is checked to be a folder.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    *error = path + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace

std::string DataFolder(std::string* error) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  // A relative or empty value is passed over, as it would make the folder depend on where the
  // program was started.
  if (data != nullptr && data[0] == '/') {
    base = data;
  } else if (home != nullptr && home[0] == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    *error = "no data folder: neither XDG_DATA_HOME nor HOME is set";
    return {};
  }
  const std::string folder = base + "/skarrow-cave";
  if (!MakeFolders(folder, error)) return {};
  return folder;
}

bool Beats(const timer::Splits& run, const timer::Splits& best, bool bHaveBest) {
  // An unfinished run loses even when no best is known; an equal time keeps the older run, since
  // the comparison is strict.
  if (!run.Reached(timer::Split::kEnd)) return false;
  return !bHaveBest || !best.Reached(timer::Split::kEnd) ||
         run.Time(timer::Split::kEnd) < best.Time(timer::Split::kEnd);
}

bool WriteWhole(const std::string& path, const std::string& bytes, std::string* error) {
  // Beside the target, so that the rename stays within one file system.
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so the loop goes on from done; a signal's
    // interruption is tried again.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  // Synced before the rename, or a power cut could leave the new name on data that never reached
  // the disk.
  const bool bWritten = done == bytes.size() && ::fsync(fd) == 0;
  // Saved here because close may overwrite it.
  const int writeErrno = errno;
  const bool bClosed = ::close(fd) == 0;
  if (!bWritten || !bClosed || std::rename(temp.c_str(), path.c_str()) != 0) {
    *error = "cannot write " + path + " whole: " + std::strerror(bWritten ? errno : writeErrno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool KeepIfBest(const std::string& recordingPath, const std::string& bestPath,
                const timer::Splits& best, bool bHaveBest, bool* bKept, std::string* error) {
  *bKept = false;
  std::ifstream file(recordingPath, std::ios::binary);
  if (!file) {
    *error = "cannot read the run " + recordingPath + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::istringstream again(bytes.str());
  const TimedRun run = TimeRecordingStream(again);
  if (run.status != kRunOk) {
    // A run refused before any frame (past a proof's bounds) was never replayed.
    *error = "the run " + recordingPath +
             (run.status == kBadScript ? " cannot be proved: " : " does not replay as played: ") +
             run.error;
    return false;
  }
  if (!Beats(run.splits, best, bHaveBest)) return true;
  if (!WriteWhole(bestPath, bytes.str(), error)) return false;
  *bKept = true;
  return true;
}

}  // namespace replay
