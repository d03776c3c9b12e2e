#include "program/window_platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "program/kept_files.h"

WindowPlatform::WindowPlatform(std::string program, const char* xdgDataHome, const char* home)
    : program_(std::move(program)), folder_(DataFolder(xdgDataHome, home)) {}

WindowPlatform::~WindowPlatform() {
  if (lock_ >= 0) close(lock_);
}

bool WindowPlatform::Own() {
  if (lock_ >= 0) return true;
  std::string why;
  // Without a folder nothing is kept, and nothing is for another game to undo.
  if (folder_.empty() || !MakeFolders(folder_, &why)) return true;
  const int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  // flock: held by this open of the folder, so that any other (a second game) is refused; the
  // kernel drops it with the process, however that ends.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool bTaken = errno == EWOULDBLOCK;
    close(fd);
    return !bTaken;
  }
  lock_ = fd;
  return true;
}

void WindowPlatform::Show(olc::PixelGameEngine& engine, const PlayerNotice* below) {
  engine_ = &engine;
  notice_ = std::make_unique<TimedNotice>(engine, below);
  engine.AddFrameObserver([this](olc::PixelGameEngine&, float dt, const olc::InputSnapshot&) {
    notice_->Frame(dt);
  });
}

ReadResult WindowPlatform::Read(const std::string& name, size_t nMostBytes, std::string* text,
                                std::string* why) {
  const KeptFile file(folder_, name);
  file.RemoveLeftTemporaries();
  return file.Read(nMostBytes, text, why);
}

bool WindowPlatform::SetAside(const std::string& name, std::string* where, std::string* why) {
  return KeptFile(folder_, name).SetAside(where, why);
}

bool WindowPlatform::Write(const std::string& name, const std::string& text, std::string* why) {
  return KeptFile(folder_, name).Write(text, why);
}

std::string WindowPlatform::StreamPath(const std::string& name, std::string* why) {
  if (folder_.empty()) {
    *why = "no data folder (neither XDG_DATA_HOME nor HOME is set)";
    return "";
  }
  if (!MakeFolders(folder_, why)) return "";
  // The one rule for links holds for a streamed file too.
  const KeptFile file(folder_, name);
  std::string target;
  if (!file.Target(&target, why)) return "";
  return file.Path();
}

void WindowPlatform::Say(const std::string& line, bool, bool) {
  std::fprintf(stderr, "%s: %s\n", program_.c_str(), line.c_str());
}

void WindowPlatform::ShowOver(const std::string& line) {
  if (notice_) notice_->Show(line);
}

void WindowPlatform::Offer(const std::string& name, const std::string&) {
  Say(name + " is " + KeptAt(name), true);
}

std::string WindowPlatform::KeptAt(const std::string& name) const {
  return "kept at " + KeptFile(folder_, name).Path();
}

void WindowPlatform::Played(int, const std::string& outcome, const timer::Splits&) {
  // The terminal has had the outcome from the play itself.
  if (engine_ != nullptr) engine_->SetNotice(NoticeTexts(outcome));
}
