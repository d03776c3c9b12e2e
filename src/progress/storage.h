// Where the program keeps its files, each by its name: the window's data folder, the page's
// storage. The progress and the settings are read, set aside and written through it; only the
// program picks one.
#pragma once

#include <cstddef>
#include <string>

constexpr const char* kSaveFileName = "progress.replay";
constexpr const char* kSettingsFileName = "settings.txt";
constexpr const char* kBadSuffix = ".bad";
// Bad files kept beside one another at most; past them the last is replaced.
constexpr int kMostSetAside = 99;
// The name of the nth file set aside, from 1: NAME.bad, NAME.bad.2, ...
inline std::string SetAsideName(const std::string& name, int n) {
  return name + kBadSuffix + (n == 1 ? "" : "." + std::to_string(n));
}

enum class ReadResult {
  kNone,  // no file: a first start
  kRead,
  kBad,  // there, but not a file that can be read whole (a folder, unreadable, too big)
  // There, but not the program's to touch (a link other than the player's own to a file of
  // theirs): left as it is, neither set aside nor written, with one line why.
  kRefused,
};

class Storage {
 public:
  virtual ~Storage() = default;
  // The file whole, at most nMostBytes; kBad with one line why.
  virtual ReadResult Read(const std::string& name, size_t nMostBytes, std::string* text,
                          std::string* why) = 0;
  // Keeps a bad file for the player under another name, beside those kept before (NAME.bad,
  // NAME.bad.2, ...); *where says which.
  virtual bool SetAside(const std::string& name, std::string* where, std::string* why) = 0;
  // Written whole, or not at all: the old file stays until the new one is in place.
  virtual bool Write(const std::string& name, const std::string& text, std::string* why) = 0;
};
