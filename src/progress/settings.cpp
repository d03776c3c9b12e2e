/*
 * Writes the settings as lines of text, reads them back, and decides what a run starts with and
 * what it leaves in the file. SettingsText and ParseSettings share one table of rows, with volume
 * and key bindings handled beside it. RunSettings reads the file once when built and lays the
 * options asked for over what it read. Keep then compares the present settings with that start, so
 * a change made during play reaches the file while an option's value does not.
 */
#include "progress/settings.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/player_texts.h"
#include "progress/text_lines.h"

namespace {

constexpr std::string_view kVersionLine = "skarrow-cave settings 1";

// One line of the file: its name, how its value is written and read, and whether a file of
// before it (which has no such line) is still whole.
struct SettingRow {
  // Matched as the start of a line followed by one space; the rest of the line goes to read.
  std::string_view name;
  std::string (*write)(const Settings& s);
  // False refuses the value, and ParseSettings then reports the line as no setting.
  bool (*read)(std::string_view value, Settings* s);
  bool bRequired;
};

// The flag is a template argument so that its writer is a plain function, whose address the
// constexpr table can hold.
template <bool Settings::*flag>
std::string WriteFlag(const Settings& s) {
  return s.*flag ? "1" : "0";
}
// Takes exactly "0" or "1"; "true" or "01" is refused and leaves *s as it was.
template <bool Settings::*flag>
bool ReadFlag(std::string_view value, Settings* s) {
  if (value != "0" && value != "1") return false;
  s->*flag = value == "1";
  return true;
}

// The order here is the order of the lines written. A setting with no row is neither kept nor
// noticed as changed, since SameSettings compares the text made from these rows.
constexpr SettingRow kRows[] = {
    {"muted", WriteFlag<&Settings::bMuted>, ReadFlag<&Settings::bMuted>, true},
    {"fullscreen", WriteFlag<&Settings::bFullScreen>, ReadFlag<&Settings::bFullScreen>, true},
    {"lang", [](const Settings& s) { return std::string(LanguageCode(s.language)); },
     [](std::string_view v, Settings* s) { return ParseLanguage(v, &s->language); }, false},
    {"timer", WriteFlag<&Settings::bTimer>, ReadFlag<&Settings::bTimer>, false},
    {"ghost", WriteFlag<&Settings::bGhost>, ReadFlag<&Settings::bGhost>, false},
};

// These two words stand outside kRows because their values go into Adjustments, not Settings.
constexpr std::string_view kBindWord = "bind";
constexpr std::string_view kVolumeWord = "volume";

// 0 to 100 in steps of kVolumeStep, written as std::to_string writes it.
bool ReadVolume(std::string_view value, int* nVolume) {
  // Comparing texts instead of parsing a number refuses other spellings, such as "050" or "+50".
  for (int v = 0; v <= kFullVolume; v += sound::kVolumeStep) {
    if (value == std::to_string(v)) {
      *nVolume = v;
      return true;
    }
  }
  return false;
}

// "bind ACTION KEY ...": the action's keys in *keys, seen[] marking it; false, with why, else.
bool ReadBind(std::string_view value, KeyBindings* keys, bool* seen, std::string* why) {
  std::vector<std::string_view> words;
  size_t at = 0;
  // The <= makes an empty value still give one empty word, so words[0] below always exists. For "A
  // B" the words start at 0 and 2, and at becomes 4, past the size of 3, which ends the loop.
  while (at <= value.size()) {
    const size_t space = std::min(value.find(' ', at), value.size());
    words.push_back(value.substr(at, space - at));
    at = space + 1;
  }
  ControlState Controls::*control = nullptr;
  if (!PlayerActionFromName(words[0], &control)) {
    *why = "'" + std::string(words[0]) + "' is no action to bind";
    return false;
  }
  // The action's place in kPlayerActions, which is also its place in the caller's seen[].
  const size_t action = size_t(std::find_if(std::begin(kPlayerActions), std::end(kPlayerActions),
                                            [control](const PlayerAction& a) {
                                              return a.control == control;
                                            }) -
                               std::begin(kPlayerActions));
  if (seen[action]) {
    *why = std::string(words[0]) + " is bound twice";
    return false;
  }
  if (words.size() < 2) {
    *why = std::string(words[0]) + " is bound to no key";
    return false;
  }
  std::vector<olc::Key> bound;
  for (size_t i = 1; i < words.size(); ++i) {
    olc::Key k = olc::Key::NONE;
    if (!olc::KeyFromName(words[i], &k) || k == olc::Key::NONE) {
      *why = "'" + std::string(words[i]) + "' is no key";
      return false;
    }
    if (std::find(bound.begin(), bound.end(), k) != bound.end()) {
      *why = std::string(words[i]) + " is named twice";
      return false;
    }
    bound.push_back(k);
  }
  // Reached only once the whole line has passed, so a refused line changes neither *keys nor
  // seen[].
  RebindAction(*keys, control, bound);
  seen[action] = true;
  return true;
}

}  // namespace

std::string SettingsText(const Settings& settings, const Adjustments& adjusted) {
  std::string text = std::string(kVersionLine) + "\n";
  for (const SettingRow& row : kRows) {
    text += std::string(row.name) + " " + row.write(settings) + "\n";
  }
  // Left out at full volume. ParseSettings keeps the default of Adjustments when the line is
  // absent, so that default has to stay kFullVolume for the text to read back the same.
  if (adjusted.nVolume != kFullVolume) {
    text += std::string(kVolumeWord) + " " + std::to_string(adjusted.nVolume) + "\n";
  }
  // Only the actions rebound: a file of the key table reads as every file before bind lines.
  const KeyBindings& keys = adjusted.keys;
  const KeyBindings table;
  for (const PlayerAction& a : kPlayerActions) {
    const std::vector<olc::Key> bound = keys.KeysOf(a.control);
    if (bound == table.KeysOf(a.control)) continue;
    text += std::string(kBindWord) + " " + std::string(a.name);
    for (const olc::Key k : bound) text += " " + std::string(olc::KeyName(k));
    text += "\n";
  }
  return text;
}

// Parses into local copies and stores them only after the last check, so on false the caller's
// settings and adjustments are untouched. With adjusted null, bind and volume lines are still
// checked, then dropped.
bool ParseSettings(std::string_view text, Settings* settings, std::string* why,
                   Adjustments* adjusted) {
  Settings read;
  Adjustments readAdjusted;
  KeyBindings& readKeys = readAdjusted.keys;
  bool bVolumeSeen = false;
  TextLines lines(text);
  bool seen[std::size(kRows)] = {};
  bool bound[std::size(kPlayerActions)] = {};
  while (!lines.Done()) {
    std::string_view row;
    if (!lines.Next(&row, why)) return false;
    // A text that yields no line skips this check and fails further down, on the first required
    // row.
    if (lines.Number() == 1) {
      if (row != kVersionLine) {
        *why = "not settings of this version";
        return false;
      }
      continue;
    }
    // A bare "bind" without a space falls through to the rows and is refused there as no setting.
    if (row.size() > kBindWord.size() && row.substr(0, kBindWord.size()) == kBindWord &&
        row[kBindWord.size()] == ' ') {
      std::string bad;
      if (!ReadBind(row.substr(kBindWord.size() + 1), &readKeys, bound, &bad)) {
        *why = lines.At() + ": " + bad;
        return false;
      }
      continue;
    }
    if (row.size() > kVolumeWord.size() && row.substr(0, kVolumeWord.size()) == kVolumeWord &&
        row[kVolumeWord.size()] == ' ') {
      if (bVolumeSeen || !ReadVolume(row.substr(kVolumeWord.size() + 1), &readAdjusted.nVolume)) {
        *why = lines.At() + " is no setting";
        return false;
      }
      bVolumeSeen = true;
      continue;
    }
    bool bKnown = false;
    for (size_t i = 0; i < std::size(kRows); ++i) {
      const std::string_view name = kRows[i].name;
      // For "timer 1" the name takes 5 characters, row[5] is the space and "1" is read. A second
      // line of the same name fails on seen[i] before its value is read, so a duplicate refuses
      // the file.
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
  for (size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].bRequired && !seen[i]) {
      *why = "no line for " + std::string(kRows[i].name);
      return false;
    }
  }
  // Checked only after the last line, because bindings can clash halfway: when two actions swap
  // keys, the first line may give one a key that the other holds until its own line is read.
  const std::string clash = BindingClash(readKeys);
  if (!clash.empty()) {
    *why = clash;
    return false;
  }
  *settings = read;
  if (adjusted != nullptr) *adjusted = readAdjusted;
  return true;
}

namespace {

// Equal means that both would give the same file, so only a difference that shows in the text
// causes a write.
bool SameSettings(const Settings& a, const Adjustments& aKeys, const Settings& b,
                  const Adjustments& bKeys) {
  return SettingsText(a, aKeys) == SettingsText(b, bKeys);
}

}  // namespace

RunSettings::RunSettings(Storage& storage, const SettingsAsked& asked,
                         const std::function<void(const std::string&)>& say)
    : storage_(storage), bPlaying_(asked.bPlaying) {
  // The file's language is not known yet, and may never be if the file is bad, so these messages
  // use the language asked for or the default.
  const PlayerTexts& texts = PlayerTextsOf(asked.language.value_or(kDefaultLanguage));
  std::string text, why;
  const ReadResult read = storage.Read(kSettingsFileName, kMostSettingsBytes, &text, &why);
  if (read == ReadResult::kRefused) {
    bWritable_ = false;
    say(std::string(texts.sCannotSave) + why);
  } else if (read == ReadResult::kBad ||
      (read == ReadResult::kRead && !ParseSettings(text, &remembered_, &why, &rememberedAdjusted_))) {
    std::string where, aside;
    if (storage.SetAside(kSettingsFileName, &where, &aside)) {
      say(std::string(texts.sBadSettings) + where + " (" + why + ")");
    } else {
      // Not set aside, so never written over either: the line says what did not happen.
      bWritable_ = false;
      say(std::string(texts.sBadSettingsLeft) + why + "; " + aside);
    }
  }
  // Options change start_ alone; remembered_ stays as the file had it, which is how Keep tells
  // them apart.
  start_ = remembered_;
  // A recording played names its own keys.
  startAdjusted_ = rememberedAdjusted_;
  if (asked.bPlaying) startAdjusted_.keys = KeyBindings();
  if (asked.muted) start_.bMuted = *asked.muted;
  if (asked.fullScreen) start_.bFullScreen = *asked.fullScreen;
  // Comes before the options below, so a language, timer or ghost asked for explicitly still holds
  // while a recording plays.
  if (asked.bPlaying) {
    start_.language = kDefaultLanguage;
    start_.bTimer = start_.bGhost = false;
  }
  if (asked.language) start_.language = *asked.language;
  if (asked.bTimer) start_.bTimer = true;
  if (asked.bGhost) start_.bGhost = true;
  start_.bTimer = start_.bTimer || start_.bGhost;
  written_ = remembered_;
  writtenAdjusted_ = rememberedAdjusted_;
}

void RunSettings::Keep(const Settings& now, const Adjustments& adjusted, float fElapsedTime,
                       const std::function<void(const std::string&)>& say) {
  if (!bWritable_ || bPlaying_) return;
  sinceTry_ += fElapsedTime;
  // What the player changed in this run is remembered; an option's value only for its run.
  Settings kept = remembered_;
  // With "muted 0" in the file and an option that mutes, start_ and now are both true, so 0 is
  // kept. If the player mutes and then unmutes a run that began unmuted, now equals start_ again
  // and the remembered 0 replaces the 1 written in between.
  if (now.bMuted != start_.bMuted) kept.bMuted = now.bMuted;
  if (now.bFullScreen != start_.bFullScreen) kept.bFullScreen = now.bFullScreen;
  if (now.language != start_.language) kept.language = now.language;
  if (now.bTimer != start_.bTimer) kept.bTimer = now.bTimer;
  if (now.bGhost != start_.bGhost) kept.bGhost = now.bGhost;
  Adjustments keptAdjusted = rememberedAdjusted_;
  if (adjusted.keys != startAdjusted_.keys) keptAdjusted.keys = adjusted.keys;
  if (adjusted.nVolume != startAdjusted_.nVolume) keptAdjusted.nVolume = adjusted.nVolume;
  // The ghost brings the timer with it, as at the start. A file with "ghost 1" and "timer 0" is
  // therefore rewritten with "timer 1" even if the player changes nothing.
  kept.bTimer = kept.bTimer || kept.bGhost;
  // Only a change is written: a first run that changed nothing leaves no file.
  if (SameSettings(kept, keptAdjusted, written_, writtenAdjusted_)) return;
  // Only retries wait; with no failure pending, a change is written in the call that finds it.
  if (bFailing_ && sinceTry_ < kSettingsRetryPeriod) return;
  sinceTry_ = 0.0f;
  std::string why;
  if (!storage_.Write(kSettingsFileName, SettingsText(kept, keptAdjusted), &why)) {
    if (!bFailing_) say(std::string(PlayerTextsOf(now.language).sCannotSave) + why);
    bFailing_ = true;
    return;
  }
  if (bFailing_) say(std::string(PlayerTextsOf(now.language).sSavingAgain));
  bFailing_ = false;
  // Moved on only after a successful write, so a failed change still differs from written_ and is
  // tried again.
  written_ = kept;
  writtenAdjusted_ = keptAdjusted;
}
