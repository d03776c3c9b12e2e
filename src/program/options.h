// The program's command line: one table of options, from which both the parser and the usage
// text come. A feature adds its row in options.cpp and its field here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/language.h"

struct ProgramOptions {
  bool bHelp = false;  // --help: print the usage and exit 0
  bool bMute = false;  // --mute: start with the sound off (M toggles it)
  std::string sRecordPath;  // --record FILE: write the run as a replay script
  std::string sPlayPath;    // --play FILE: play a recorded run in the window
  bool bVsync = false;       // --vsync: present in step with the display
  int32_t nFpsCap = 0;       // --fps N: frames per second at most; 0 for no cap
  bool bFullScreen = false;  // --fullscreen: start on the whole desktop
  bool bNew = false;         // --new: start afresh; the save is replaced as play goes on
  bool bSound = false;       // --sound: start with the sound on, whatever was remembered
  bool bWindowed = false;    // --windowed: start in a window, whatever was remembered
  bool bTimer = false;       // --timer: the run timer, the best run kept
  bool bGhost = false;       // --ghost: the best run's ghost, with the timer
  std::string sSubmitUrl;    // --submit URL: send the best run kept to a board, then exit
  std::string sBoardName;    // --name NAME: the name it is sent under (remembered)
  // --lang fr|en: the texts and worded pictures; French unless asked, whatever the system's.
  Language language = kDefaultLanguage;
  bool bLanguageGiven = false;
};

struct ParsedOptions {
  ProgramOptions options;
  bool ok = true;
  std::string error;  // one line, set when !ok
};

// Parses argv[1..] (no window is touched). A bad option or value gives !ok and one line saying
// which; the program then prints it and the usage on stderr and exits with kBadUsageStatus.
ParsedOptions ParseProgramOptions(const std::vector<std::string>& args);
std::string ProgramUsage(const std::string& program);

constexpr int kBadUsageStatus = 2;
constexpr int32_t kMinFpsCap = 1;     // frames per second
constexpr int32_t kMaxFpsCap = 1000;  // frames per second
