// Where the window keeps the save and the settings, and how a file there is read, set aside and
// written whole (a temporary file, flushed, synced and renamed over the old one, so that a kill
// at any moment leaves the old file or the new one).
#pragma once

#include <string>

// $XDG_DATA_HOME/skarrow-cave, or ~/.local/share/skarrow-cave when it is unset or empty; "" with
// neither variable.
std::string SaveFolder(const char* xdgDataHome, const char* home);
constexpr const char* kSaveFileName = "progress.replay";
constexpr const char* kSettingsFileName = "settings.txt";
constexpr const char* kBadSuffix = ".bad";

enum class ReadResult {
  kNone,  // no file: a first start
  kRead,
  kBad,  // there, but not a file that can be read whole (a folder, unreadable, too big)
};

// One file of the folder, read and written by the program alone.
class StoredFile {
 public:
  StoredFile() = default;
  StoredFile(std::string folder, std::string name)
      : folder_(std::move(folder)), path_(folder_ + "/" + name) {}
  const std::string& Path() const { return path_; }

  ReadResult Read(size_t nMostBytes, std::string* text, std::string* why) const;
  // Moves the file (or whatever stands in its place) aside to PATH.bad, over an older one.
  bool SetAside(std::string* where, std::string* why) const;
  // Makes the folder when it is missing, then writes the text whole.
  bool Write(const std::string& text, std::string* why) const;
  // Removes the temporary files that writers killed before their rename left (those of
  // processes that no longer run); a running game's own is left to it.
  void RemoveLeftTemporaries() const;

 private:
  std::string folder_;
  std::string path_;
};
