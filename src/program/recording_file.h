// The window's recording to a file: --record FILE, and the race's last-run.replay.
#pragma once

#include <functional>
#include <memory>
#include <string>

class SkarrowCave;

// The program's recording: a file opened before the window, fed by a frame observer, finished
// when the run ends (a close, or a signal, which the window turns into a close).
class RecordingFile {
 public:
  // What the program says, in one line, when it happens: a failed write or the limit reached.
  using Say = std::function<void(const std::string& line)>;

  RecordingFile();
  ~RecordingFile();
  // Opens the file and watches the game's frames; false, with one line why, when it cannot (a
  // FIFO that nobody reads among them: said at once, rather than waiting for a reader). A file
  // (or the file a link names) is written beside it and renamed over it once a frame has run,
  // so that what stood there is replaced whole or not at all; a FIFO or a device is written as
  // it is.
  bool Start(const std::string& path, SkarrowCave& game, std::string* error, Say say = {});
  // After the run: when it ran, the end of the recording; when the window failed after frames,
  // the recording is kept, ended as cut; when no frame ran, whatever stood at the path stays as
  // it was and nothing is left beside it. False on a failed write, with one line why unless it
  // was said when it happened (then empty).
  bool End(const SkarrowCave& game, bool bRan, std::string* error);
  bool Created() const { return bCreated_; }

 private:
  struct Open;
  std::string path_;
  bool bCreated_ = false;  // nothing stood at the path before this run
  std::unique_ptr<Open> open_;
};

