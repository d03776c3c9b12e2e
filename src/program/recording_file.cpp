#include "program/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <streambuf>

#include "game/skarrow_cave.h"
#include "program/kept_files.h"
#include "replay/recording.h"

// The recording's file as a stream: written with write(2), and once a write fails nothing more
// ever reaches the file, not even what was buffered, so that a disk that frees up later does not
// get the rest glued after a cut line.
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~FileBuffer() override {
    sync();
    if (fd_ >= 0) ::close(fd_);
  }
  bool Close() {
    const bool ok = sync() == 0;
    const bool closed = fd_ < 0 || ::close(fd_) == 0;
    fd_ = -1;
    return ok && closed && !bFailed_;
  }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    const char* from = pbase();
    const char* const to = pptr();
    setp(buffer_, buffer_ + sizeof buffer_);  // what could not be written is dropped
    while (!bFailed_ && from < to) {
      const ssize_t n = ::write(fd_, from, size_t(to - from));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        bFailed_ = true;
        break;
      }
      from += n;
    }
    return bFailed_ ? -1 : 0;
  }

 private:
  int fd_;
  bool bFailed_ = false;
  char buffer_[1 << 16];
};

struct RecordingFile::Open {
  FileBuffer buffer;
  std::ostream file{&buffer};
  RunRecorder recorder{file};
  bool bSaidFailure = false;
  bool bSaidLimit = false;
  // A file is written beside the one it replaces (temp) and renamed over it (dest) once a frame
  // has run; a pipe or a device is written in place (temp empty).
  std::string temp;
  std::string dest;
  explicit Open(int fd) : buffer(fd) {}
  // The recording put in place; false, with why, when the rename fails.
  bool PutInPlace(std::string* why) {
    if (temp.empty()) return true;
    std::string failed;
    const bool bMoved = ::PutInPlace(temp, dest, &failed);
    if (!bMoved) *why = "cannot put the recording in place at " + dest + ": " + failed;
    temp.clear();
    return bMoved;
  }
};

namespace {

// Where a recording of `path` goes: a regular file (or the one a link names) is replaced whole
// through a temporary beside it, *dest set; a FIFO or a device is opened as it is. -1 with why.
int OpenRecording(const std::string& path, std::string* temp, std::string* dest, bool* bCreated,
                  std::string* why) {
  struct stat st {};
  const bool bThere = ::stat(path.c_str(), &st) == 0;
  *bCreated = !bThere;
  if (bThere && S_ISFIFO(st.st_mode)) {
    // Without blocking: a FIFO nobody reads would hold the start before the window, silent.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      *why = "cannot write " + path + ": " +
             (errno == ENXIO ? "nobody reads that pipe (start its reader first)"
                             : std::strerror(errno));
      return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
  }
  if (bThere && !S_ISREG(st.st_mode)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) *why = "cannot write " + path + ": " + std::strerror(errno);
    return fd;
  }
  *dest = path;
  if (bThere) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real != nullptr) {
      *dest = real;
      std::free(real);
    }
  }
  *temp = *dest + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    *why = "cannot write " + path + ": " + std::strerror(errno);
    temp->clear();
  }
  return fd;
}

}  // namespace

RecordingFile::RecordingFile() = default;
RecordingFile::~RecordingFile() = default;

bool RecordingFile::Start(const std::string& path, SkarrowCave& game, std::string* error,
                          Say say) {
  path_ = path;
  std::string temp, dest;
  const int fd = OpenRecording(path, &temp, &dest, &bCreated_, error);
  if (fd < 0) return false;
  open_ = std::make_unique<Open>(fd);
  open_->temp = temp;
  open_->dest = dest;
  if (open_->recorder.Failed()) {
    *error = "cannot write " + path + ": " + open_->recorder.FailReason();
    if (!temp.empty()) ::unlink(temp.c_str());
    open_.reset();
    return false;
  }
  Open* open = open_.get();
  game.AddFrameObserver([open, &game, say, path](olc::PixelGameEngine&, float dt,
                                                 const olc::InputSnapshot& input) {
    RunRecorder& r = open->recorder;
    r.Frame(dt, input, game);
    std::string why;
    if (!open->PutInPlace(&why) && !open->bSaidFailure) {
      open->bSaidFailure = true;
      if (say) say(why + "; the game plays on unrecorded");
    }
    if (r.Failed() && !open->bSaidFailure) {
      open->bSaidFailure = true;
      if (say) {
        say("cannot write the recording " + path + ": " + r.FailReason() +
            "; it ends here, cut, and the game plays on");
      }
    } else if (r.LimitReached() && !open->bSaidLimit) {
      open->bSaidLimit = true;
      if (say) {
        say("the recording " + path + " holds the most a recording may (" + LimitText() +
            "); it " + (r.Failed() ? "is cut" : "ends here, whole") + ", and the game plays on");
      }
    }
  });
  return true;
}

bool RecordingFile::End(const SkarrowCave& game, bool bRan, std::string* error) {
  if (!open_) return true;
  RunRecorder& r = open_->recorder;
  if (!r.Finished()) {
    if (r.Frames() == 0 && !bRan) {
      // Nothing to replay: what was in place stays as it was, and the temporary goes.
      const std::string temp = open_->temp;
      open_.reset();
      if (!temp.empty()) ::unlink(temp.c_str());
      return true;
    }
    if (bRan) {
      r.Finish(game, game.Title());
    } else {
      r.Cut("the window failed");
    }
  }
  const bool closed = open_->buffer.Close();
  // A run that ended before its first frame is put in place only now, whole.
  std::string notPlaced;
  const bool bPlaced = open_->PutInPlace(&notPlaced);
  const bool ok = !r.Failed() && closed && bPlaced;
  const std::string reason = r.Failed() ? r.FailReason() : "";
  const bool bSaid = open_->bSaidFailure;
  open_.reset();
  if (!ok) {
    // Said once, when it happened: not again at the close.
    *error = bSaid      ? ""
             : !bPlaced ? notPlaced
                        : "the recording " + path_ + " could not be written whole" +
                              (reason.empty() ? "" : ": " + reason);
  }
  return ok;
}

