// The window program's progress and settings: the save folder's two files, the start's
// notice, the save after every frame and at the end, the settings kept for the next start.
#pragma once

#include <memory>
#include <string>

#include "game/language.h"
#include "progress/keeper.h"
#include "progress/settings.h"

// What the command line says of them; an option given overrides the remembered setting.
struct ProgressChoices {
  // The progress: false while a recording is made or played, or a race is run, which start from
  // the start. The settings hold for every run.
  bool bKeep = true;
  bool bNew = false;  // --new
  bool bMuteGiven = false;
  bool bSoundGiven = false;
  bool bFullScreenGiven = false;
  bool bWindowedGiven = false;
  bool bLanguageGiven = false;  // --lang, as language
  Language language = kDefaultLanguage;
  bool bTimerGiven = false;  // --timer (or --ghost)
  bool bGhostGiven = false;
  // A recording played takes no remembered language, timer or ghost: it plays as it was made.
  bool bPlaying = false;
};

class SkarrowCave;

class WindowProgress {
 public:
  // Reads the settings (a bad file is set aside, with one line).
  WindowProgress(std::string program, const ProgressChoices& choices, const char* xdgDataHome,
                 const char* home);
  // The settings for this run, the options applied. With the timer (remembered or given) the
  // progress is not kept, as for --timer: a timed run starts from the start.
  const Settings& Start() const { return settings_; }
  // The save loaded once the map is built, kept after every frame; the window's choices. The
  // game has its program side (SkarrowCave::program) by now.
  void Attach(SkarrowCave& game);
  // At the end: the state reached and the settings as they are now.
  void End(const SkarrowCave& game, const Settings& now);

 private:
  void Say(SkarrowCave* game, const std::string& line);

  std::string program_;
  ProgressChoices choices_;
  StoredFile settingsFile_;
  FileSaveStorage storage_;
  std::unique_ptr<ProgressKeeper> keeper_;
  Settings settings_;
  Settings remembered_;
  bool bSettingsWritable_ = true;
  std::string pending_;  // the last line said, for the screen
};
