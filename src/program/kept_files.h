// The files the program keeps in its data folder (the save, the settings, the best run, the last
// run), how the folder is found and made, and how each file is read, set aside and written whole
// (a temporary of this process beside it, flushed, synced and renamed over the old one, the
// folder synced after: a kill at any moment leaves the old file or the new one). On POSIX.
#pragma once

#include <string>

#include "progress/storage.h"

// $XDG_DATA_HOME/skarrow-cave, else $HOME/.local/share/skarrow-cave; "" with neither. Only an
// absolute path counts: the installed launcher starts the game inside its own folder, where a
// relative one would put the player's files.
std::string DataFolder(const char* xdgDataHome, const char* home);

// Every missing folder of the path, as mkdir -p (mode 0700: the player's own); false with one
// line why, also when the path stands but is no folder.
bool MakeFolders(const std::string& folder, std::string* why);

// A file written beside the one it replaces (temp) renamed over it (dest), the folder synced
// after: the one rename of the program's files. False, with why, and temp removed, when it fails.
bool PutInPlace(const std::string& temp, const std::string& dest, std::string* why);

// One file of the folder, read and written by the program alone. A link in its place is followed
// only when it is the player's own and names a regular file of theirs (a file kept in a synced
// folder): read through, its target replaced whole (the temporary beside the target), the link
// left a link. Any other link is refused (kRefused), with one line why, and never written.
class KeptFile {
 public:
  KeptFile() = default;
  KeptFile(std::string folder, const std::string& name)
      : folder_(std::move(folder)), path_(folder_.empty() ? "" : folder_ + "/" + name) {}
  const std::string& Path() const { return path_; }

  ReadResult Read(size_t nMostBytes, std::string* text, std::string* why) const;
  // Moves the file (or whatever stands in its place) aside to PATH.bad, over an older one.
  bool SetAside(std::string* where, std::string* why) const;
  // Makes the folder when it is missing, then writes the text whole.
  bool Write(const std::string& text, std::string* why) const;
  // Removes the temporary files that writers killed before their rename left (those of
  // processes that no longer run); a running game's own is left to it.
  void RemoveLeftTemporaries() const;
  // Where the file's bytes are: its path, or the file the player's own link names; false, with
  // one line why, for any other link.
  bool Target(std::string* target, std::string* why) const;

 private:

  std::string folder_;
  std::string path_;
};
