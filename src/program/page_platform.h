// The page's platform: the kept files in the page's origin storage, each under a key of its own
// (the settings in the keys the page itself reads before the game starts: its language, its race
// and its sound), lines under the canvas and in the console, files offered as downloads.
#pragma once

#include <string>

#include "program/platform.h"
#include "progress/settings.h"

class PagePlatform : public Platform {
 public:
  PagePlatform();
  ReadResult Read(const std::string& name, size_t nMostBytes, std::string* text,
                  std::string* why) override;
  bool SetAside(const std::string& name, std::string* where, std::string* why) override;
  bool Write(const std::string& name, const std::string& text, std::string* why) override;
  void Say(const std::string& line, bool bGood, bool bLogged = false) override;
  void SayOnGame(const std::string& line, float seconds) override;
  void Offer(const std::string& name, const std::string& text) override;
  void Recorded(const std::string& text) override;
  std::string KeptAt(const std::string& name) const override;
  std::string HowOffered(const std::string& name) const override;
  std::string Folder() const override { return "the page's storage"; }
  bool Own() override;
  void Played(int status, const std::string& outcome, const timer::Splits& splits) override;

 private:
  Settings told_;  // the settings as the page has them
  Adjustments adjusted_;  // the volume and keys, kept in a storage key of their own
};

// The page's address: ?record, ?play (with a file dropped on the page), ?new.
bool PageAsks(const char* word);
// The file dropped on the page before it reloaded to play it, taken (a second call finds none).
bool TakeDroppedFile(std::string* name, std::string* text);
// F8, a key the game leaves alone, calls `offer`.
void ListenForBestKey(void (*offer)());
