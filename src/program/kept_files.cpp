/*
 * Keeps small files on disk through plain POSIX calls, handing each failure back as one line in
 * *why. Read, Write and RemoveLeftTemporaries first go through Target, which settles the real file
 * behind path_; SetAside moves whatever stands at path_ itself. Write fills a temporary beside the
 * target and hands it to PutInPlace, and RemoveLeftTemporaries later finds strays by the same name
 * pattern. A KeptFile holds two strings and no descriptor, so each call looks at the disk afresh.
 */
#include "program/kept_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kTempSuffix = ".tmp";  // then the writer's process id

// Reads errno, so it must be called before any other call that could change it.
std::string Why(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure too, or the loop could spin without progress.
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".", so the result can always be opened
  // as a folder.
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool MakeFolders(const std::string& folder, std::string* why) {
  // Starting at 1 passes over a leading slash, so mkdir is not asked for an empty name: "/a/b"
  // makes "/a" at i = 2, then "/a/b" at i = 4.
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i != folder.size() && folder[i] != '/') continue;
    const std::string part = folder.substr(0, i);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *why = Why("cannot make", part);
      return false;
    }
  }
  // EEXIST is also what mkdir gives for a plain file of that name, so the whole path is checked
  // once more here.
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *why = folder + " is not a folder";
    return false;
  }
  return true;
}

std::string DataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    return std::string(xdgDataHome) + "/skarrow-cave";
  }
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/skarrow-cave";
  return {};
}

bool KeptFile::Target(std::string* target, std::string* why) const {
  struct stat st {};
  // lstat looks at the link itself. A missing file passes as well: Read then finds nothing to
  // open, and Write creates it.
  if (lstat(path_.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    *target = path_;
    return true;
  }
  const std::string left = ": left as it is";
  if (st.st_uid != geteuid()) {
    *why = path_ + " is a link that is not yours" + left;
    return false;
  }
  char* real = realpath(path_.c_str(), nullptr);
  if (real == nullptr) {
    *why = path_ + " is a link to nothing that can be read (" + std::strerror(errno) + ")" + left;
    return false;
  }
  *target = real;
  std::free(real);
  // realpath has followed the whole chain of links, so this checks the owner and kind of the final
  // file.
  struct stat named {};
  if (stat(target->c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
      named.st_uid != geteuid()) {
    *why = path_ + " is a link to " + *target + ", which is not a file of yours" + left;
    return false;
  }
  return true;
}

ReadResult KeptFile::Read(size_t nMostBytes, std::string* text, std::string* why) const {
  std::string target;
  if (!Target(&target, why)) return ReadResult::kRefused;
  // O_NONBLOCK keeps the open from hanging on a FIFO, which the fstat below then refuses;
  // O_NOFOLLOW fails if a link has taken the target's place since Target looked.
  const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::kNone;
    *why = Why("cannot read", path_);
    return ReadResult::kBad;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    *why = path_ + " is not a file";
    return ReadResult::kBad;
  }
  text->clear();
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = Why("cannot read", path_);
      close(fd);
      return ReadResult::kBad;
    }
    if (n == 0) break;
    text->append(buf, size_t(n));
    // Checked after each block, so memory stays within one buffer of the limit; a file of exactly
    // nMostBytes is accepted. On kBad, *text may hold a part of the file.
    if (text->size() > nMostBytes) {
      close(fd);
      *why = path_ + " is larger than " + std::to_string(nMostBytes) + " bytes";
      return ReadResult::kBad;
    }
  }
  close(fd);
  return ReadResult::kRead;
}

bool KeptFile::SetAside(std::string* where, std::string* why) const {
  // Never over one set aside before: each bad file is the player's to look at.
  for (int n = 1; n <= kMostSetAside; ++n) {
    *where = SetAsideName(path_, n);
#ifdef RENAME_NOREPLACE
    // The last name is the exception: with flags 0 the rename replaces what is there, so a full
    // set of names does not block the move.
    const unsigned flags = n < kMostSetAside ? RENAME_NOREPLACE : 0;
    if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, where->c_str(), flags) == 0) return true;
#else
    // A C library without the flag (the page's build, which keeps no file here).
    const unsigned flags = 1;
    errno = EINVAL;
#endif
    if (errno == EINVAL && flags != 0) {
      // A file system without the flag: looked at first, then moved.
      struct stat st {};
      if (lstat(where->c_str(), &st) == 0) continue;
      if (rename(path_.c_str(), where->c_str()) == 0) return true;
    }
    // Only a taken name is worth trying the next number for; another error would meet each name
    // alike.
    if (errno != EEXIST) break;
  }
  *why = Why("cannot move aside", path_);
  return false;
}

bool KeptFile::Write(const std::string& text, std::string* why) const {
  if (path_.empty()) {
    *why = "no folder for it (neither XDG_DATA_HOME nor HOME is set)";
    return false;
  }
  if (!MakeFolders(folder_, why)) return false;
  std::string target;
  if (!Target(&target, why)) return false;
  // The temporary file is the program's own, beside the file it replaces: its name holds the
  // process, so that two games never write into one.
  const std::string temp = target + kTempSuffix + std::to_string(getpid());
  // O_TRUNC clears what an earlier process with the same id may have left under this name.
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *why = Why("cannot write", temp);
    return false;
  }
  // The bytes are synced before the rename, or a crash could leave the new name on incomplete
  // contents.
  const bool bWritten = WriteAll(fd, text) && fsync(fd) == 0;
  // close may change errno, so the reason of a failed write or sync is saved first and put back
  // for Why.
  const int savedErrno = errno;
  const bool bClosed = close(fd) == 0;
  if (!bWritten || !bClosed) {
    errno = bWritten ? errno : savedErrno;
    *why = Why("cannot write", temp);
    unlink(temp.c_str());
    return false;
  }
  std::string failed;
  // PutInPlace removes the temporary itself when it fails, so no unlink is needed here.
  if (!PutInPlace(temp, target, &failed)) {
    *why = "cannot write " + path_ + ": " + failed;
    return false;
  }
  return true;
}

bool PutInPlace(const std::string& temp, const std::string& dest, std::string* why) {
  if (rename(temp.c_str(), dest.c_str()) != 0) {
    *why = std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  // The rename itself is kept only once the folder is synced.
  const int dir = open(FolderOf(dest).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place by now, so a folder that cannot be opened or synced does not
  // make the result false.
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

void KeptFile::RemoveLeftTemporaries() const {
  std::string target, why;
  if (path_.empty() || !Target(&target, &why)) return;
  const std::string folder = FolderOf(target);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = target.substr(folder.size() + 1) + kTempSuffix;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) continue;
    const std::string digits = name.substr(prefix.size());
    // Nine digits at most fit both long and pid_t, so stol cannot throw and the cast loses
    // nothing.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = pid_t(std::stol(digits));
    // Signal 0 sends nothing and only asks whether the process exists. EPERM means it runs under
    // another user, so only ESRCH lets the file go; pid 0 is left out because kill would take it
    // as the caller's own process group.
    if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) unlink((folder + "/" + name).c_str());
  }
  closedir(dir);
}
