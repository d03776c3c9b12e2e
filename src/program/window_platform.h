// The window's platform: the kept files in the data folder (kept_files.h), lines on stderr
// after the program's name, and the program's own lines over the game's picture as well.
#pragma once

#include <memory>
#include <string>

#include "olc/pixel_game_engine.h"
#include "program/notice.h"
#include "program/platform.h"

class WindowPlatform : public Platform {
 public:
  WindowPlatform(std::string program, const char* xdgDataHome, const char* home);
  // The game's engine, for the lines shown over its picture (below the game's own notice).
  void Show(olc::PixelGameEngine& engine, const PlayerNotice* below);

  ReadResult Read(const std::string& name, size_t nMostBytes, std::string* text,
                  std::string* why) override;
  bool SetAside(const std::string& name, std::string* where, std::string* why) override;
  bool Write(const std::string& name, const std::string& text, std::string* why) override;
  void Say(const std::string& line, bool bGood, bool bLogged = false) override;
  void ShowOver(const std::string& line) override;
  void Offer(const std::string& name, const std::string& text) override;
  std::string KeptAt(const std::string& name) const override;
  std::string Folder() const override { return folder_; }
  bool Threads() const override { return true; }
  std::string StreamPath(const std::string& name, std::string* why) override;
  bool Own() override;
  ~WindowPlatform() override;
  void Played(int status, const std::string& outcome, const timer::Splits& splits) override;

 private:
  std::string program_;
  std::string folder_;
  olc::PixelGameEngine* engine_ = nullptr;
  std::unique_ptr<TimedNotice> notice_;
  int lock_ = -1;  // the data folder, open and locked while this game owns it
};
