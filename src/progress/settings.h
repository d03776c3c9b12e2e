// The settings a player changes, remembered beside the save: a version line, then one line each.
#pragma once

#include <string>
#include <string_view>

struct Settings {
  bool bMuted = false;
  bool bFullScreen = false;
};

constexpr size_t kMostSettingsBytes = 4096;

std::string SettingsText(const Settings& settings);
// False, with one line why, for anything but a whole settings file of this version.
bool ParseSettings(std::string_view text, Settings* settings, std::string* why);
