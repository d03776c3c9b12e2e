// The settings a player changes, remembered beside the save: a version line, then one line each.
#pragma once

#include <string>
#include <string_view>

#include "game/language.h"

struct Settings {
  bool bMuted = false;
  bool bFullScreen = false;
  Language language = kDefaultLanguage;
  bool bTimer = false;
  bool bGhost = false;  // the ghost runs with the timer: on, it turns the timer on too
};

constexpr size_t kMostSettingsBytes = 4096;

std::string SettingsText(const Settings& settings);
// False, with one line why, for anything but a whole settings file of this version. The lines
// added after the first files were written (lang, timer, ghost) may be missing: then their default.
bool ParseSettings(std::string_view text, Settings* settings, std::string* why);
