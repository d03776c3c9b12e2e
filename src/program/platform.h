// What the session asks of the place the game runs in, which each entry implements: the window's
// data folder and terminal (window_platform.h), the page's storage and lines (page_platform.cpp).
#pragma once

#include <string>

#include "progress/storage.h"
#include "timer/run_timer.h"

class Platform : public Storage {
 public:
  // One line for the player: on the terminal, or under the page's canvas; bGood picks the page's
  // colour. bLogged: in the page's console as well (the race's lines, which a page's watcher
  // follows there).
  virtual void Say(const std::string& line, bool bGood, bool bLogged = false) = 0;
  // A line of the program's own (a recording that could not be written) over the game's picture
  // too, where the line said is out of sight: the window's; the page's line is in view.
  virtual void ShowOver(const std::string& line) { (void)line; }
  // A line the game draws itself as its notice for `seconds`: said as Say does, where the page
  // keeps its copy out of sight (one notice) and lets it go with the game's.
  virtual void SayOnGame(const std::string& line, float seconds) {
    (void)seconds;
    Say(line, false);
  }
  // A file offered to the player: the page's download; the window's files are in place.
  virtual void Offer(const std::string& name, const std::string& text) = 0;
  // A recording made in memory has ended (the page's record key, or its limit): offered.
  virtual void Recorded(const std::string& text) { (void)text; }
  // Where a kept file is, in words for a line: "kept at /home/.../best.replay", "kept by the
  // page".
  virtual std::string KeptAt(const std::string& name) const = 0;
  // How the player gets a kept file, said after KeptAt where it matters: " (F8 offers it as a
  // file)" in the page; the window's files are there to take.
  virtual std::string HowOffered(const std::string& name) const {
    (void)name;
    return "";
  }
  // The data folder, "" without one: then nothing is kept (the page's storage is always there).
  virtual std::string Folder() const = 0;
  // Whether this game alone keeps the files: the first to ask holds them for as long as it runs
  // (the window's lock on its data folder, which the kernel drops when the process ends).
  virtual bool Own() { return true; }
  // Where a kept file may be streamed to as it is written (the race's last run), its folder
  // made; "" with one line why where it cannot, or where files are only ever kept whole.
  virtual std::string StreamPath(const std::string& name, std::string* why) {
    (void)name;
    *why = "";
    return "";
  }
  // Whether work beside the game (the best run's proof) may run on a thread of its own, as in the
  // window; else the game's frames take it a slice at a time (the page has one thread).
  virtual bool Threads() const { return false; }
  // A recording played to its end (or to its failing line): its outcome shown, with its proved
  // time on the page.
  virtual void Played(int status, const std::string& outcome, const timer::Splits& splits) = 0;
};
