#include "progress/settings.h"

namespace {

constexpr std::string_view kVersionLine = "skarrow-cave settings 1";

struct SettingRow {
  std::string_view name;
  bool Settings::*value;
};
constexpr SettingRow kRows[] = {
    {"muted", &Settings::bMuted},
    {"fullscreen", &Settings::bFullScreen},
};

}  // namespace

std::string SettingsText(const Settings& settings) {
  std::string text = std::string(kVersionLine) + "\n";
  for (const SettingRow& row : kRows) {
    text += std::string(row.name) + (settings.*row.value ? " 1\n" : " 0\n");
  }
  return text;
}

bool ParseSettings(std::string_view text, Settings* settings, std::string* why) {
  Settings read;
  size_t at = 0;
  int line = 0;
  bool seen[std::size(kRows)] = {};
  while (at < text.size()) {
    ++line;
    const size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) {
      *why = "line " + std::to_string(line) + " is cut short";
      return false;
    }
    const std::string_view row = text.substr(at, nl - at);
    at = nl + 1;
    if (line == 1) {
      if (row != kVersionLine) {
        *why = "not settings of this version";
        return false;
      }
      continue;
    }
    bool bKnown = false;
    for (size_t i = 0; i < std::size(kRows); ++i) {
      const std::string name(kRows[i].name);
      if (row == name + " 0" || row == name + " 1") {
        read.*kRows[i].value = row.back() == '1';
        seen[i] = bKnown = true;
      }
    }
    if (!bKnown) {
      *why = "line " + std::to_string(line) + " is no setting";
      return false;
    }
  }
  for (size_t i = 0; i < std::size(kRows); ++i) {
    if (!seen[i]) {
      *why = "no line for " + std::string(kRows[i].name);
      return false;
    }
  }
  *settings = read;
  return true;
}
