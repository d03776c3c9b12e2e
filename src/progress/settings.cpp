/*
 * Turns the settings into the text of their file and back, both from one table, so that a row
 * added there is written and read alike. Writing puts the version line first and then the rows in
 * table order. Reading accepts the rows in any order, marks those it has seen, and fills a local
 * copy that reaches the caller after the last check has passed.
 */
#include "progress/settings.h"

#include <iterator>

#include "progress/text_lines.h"

namespace {

constexpr std::string_view kVersionLine = "skarrow-cave settings 1";

// One line of the file: its name, how its value is written and read, and whether a file of
// before it (which has no such line) is still whole.
struct SettingRow {
  std::string_view name;
  std::string (*write)(const Settings& s);
  bool (*read)(std::string_view value, Settings* s);
  bool bRequired;
};

// The member pointer is a template argument, so each flag gets a plain function of its own, whose
// address fits the table.
template <bool Settings::*flag>
std::string WriteFlag(const Settings& s) {
  return s.*flag ? "1" : "0";
}
template <bool Settings::*flag>
bool ReadFlag(std::string_view value, Settings* s) {
  if (value != "0" && value != "1") return false;
  s->*flag = value == "1";
  return true;
}

constexpr SettingRow kRows[] = {
    {"muted", WriteFlag<&Settings::bMuted>, ReadFlag<&Settings::bMuted>, true},
    {"fullscreen", WriteFlag<&Settings::bFullScreen>, ReadFlag<&Settings::bFullScreen>, true},
    {"lang", [](const Settings& s) { return std::string(LanguageCode(s.language)); },
     [](std::string_view v, Settings* s) { return ParseLanguage(v, &s->language); }, false},
    {"timer", WriteFlag<&Settings::bTimer>, ReadFlag<&Settings::bTimer>, false},
    {"ghost", WriteFlag<&Settings::bGhost>, ReadFlag<&Settings::bGhost>, false},
};

}  // namespace

std::string SettingsText(const Settings& settings) {
  std::string text = std::string(kVersionLine) + "\n";
  for (const SettingRow& row : kRows) {
    text += std::string(row.name) + " " + row.write(settings) + "\n";
  }
  return text;
}

bool ParseSettings(std::string_view text, Settings* settings, std::string* why) {
  // Starts from the defaults, which a missing optional line keeps; on a refusal the caller's
  // settings stay as they were.
  Settings read;
  TextLines lines(text);
  bool seen[std::size(kRows)] = {};
  while (!lines.Done()) {
    std::string_view row;
    if (!lines.Next(&row, why)) return false;
    if (lines.Number() == 1) {
      if (row != kVersionLine) {
        *why = "not settings of this version";
        return false;
      }
      continue;
    }
    bool bKnown = false;
    for (size_t i = 0; i < std::size(kRows); ++i) {
      const std::string_view name = kRows[i].name;
      // For "muted 1" the space is at index 5 and the value is "1". A bad value or a second line
      // for the same name fails here too and is refused below.
      if (row.size() > name.size() && row.substr(0, name.size()) == name &&
          row[name.size()] == ' ' && !seen[i] && kRows[i].read(row.substr(name.size() + 1), &read)) {
        seen[i] = bKnown = true;
      }
    }
    if (!bKnown) {
      *why = lines.At() + " is no setting";
      return false;
    }
  }
  // An empty text has no line to refuse in the loop; it fails here, at "muted".
  for (size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].bRequired && !seen[i]) {
      *why = "no line for " + std::string(kRows[i].name);
      return false;
    }
  }
  *settings = read;
  return true;
}
