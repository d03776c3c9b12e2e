// The languages the game speaks. French is the game's own and the default whatever the system's
// language; English is a translation of every text and every picture with a word on it.
#pragma once

#include <string_view>

enum class Language { kFrench, kEnglish };

constexpr Language kDefaultLanguage = Language::kFrench;

// The one the pause menu's Langue switches to.
constexpr Language OtherLanguage(Language language) {
  return language == Language::kEnglish ? Language::kFrench : Language::kEnglish;
}

// The names the command line, the replay tool and the settings use: "fr" and "en".
constexpr std::string_view LanguageCode(Language language) {
  return language == Language::kEnglish ? "en" : "fr";
}

constexpr bool ParseLanguage(std::string_view code, Language* language) {
  if (code == "fr") {
    *language = Language::kFrench;
    return true;
  }
  if (code == "en") {
    *language = Language::kEnglish;
    return true;
  }
  return false;
}
