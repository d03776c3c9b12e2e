// The settings a player changes, remembered beside the save: a version line, then one line each.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/controls.h"
#include "game/language.h"
#include "progress/storage.h"
#include "sound/director.h"

struct Settings {
  bool bMuted = false;
  bool bFullScreen = false;
  Language language = kDefaultLanguage;
  bool bTimer = false;
  bool bGhost = false;  // the ghost runs with the timer: on, it turns the timer on too
};

// The settings a player adjusts beyond the first file's: each line written only away from its
// default, so that a file of the defaults reads as every file before them.
constexpr int kFullVolume = sound::kMostVolume;  // % of the sound's level
struct Adjustments {
  KeyBindings keys;  // the key table but for the actions a bind line rebinds
  int nVolume = kFullVolume;  // "volume N", 0 to 100 in steps of sound::kVolumeStep
};

constexpr size_t kMostSettingsBytes = 4096;
// Seconds between two tries of a settings write that failed (a full disk frees).
constexpr float kSettingsRetryPeriod = 1.0f;  // s

std::string SettingsText(const Settings& settings, const Adjustments& adjusted = {});
// False, with one line why, for anything but a whole settings file of this version. The lines
// added after the first files were written (lang, timer, ghost) may be missing: then their default.
// A bind line names one of kPlayerActions once, with one key or more by the replay tool's names;
// a key that would drive two actions refuses the file.
bool ParseSettings(std::string_view text, Settings* settings, std::string* why,
                   Adjustments* adjusted = nullptr);

// What the command line or the page's address asks of a run's settings: an option given holds
// for its run over the remembered setting, and is not written back.
struct SettingsAsked {
  std::optional<bool> muted;       // --mute, --sound
  std::optional<bool> fullScreen;  // --fullscreen, --windowed
  std::optional<Language> language;
  bool bTimer = false;  // --timer (or --ghost)
  bool bGhost = false;
  // A recording played takes no remembered language, timer or ghost, and what its lines switch
  // is not the player's choice: nothing is kept.
  bool bPlaying = false;
};

// A run's settings: those remembered in the storage's settings file, the options over them.
class RunSettings {
 public:
  // Reads the settings file; a bad one is set aside and said in one line (in the options'
  // language: no other is known yet).
  RunSettings(Storage& storage, const SettingsAsked& asked,
              const std::function<void(const std::string&)>& say);
  const Settings& Start() const { return start_; }
  // The adjustments remembered (with the key table for a recording played, which names its own).
  const Adjustments& StartAdjusted() const { return startAdjusted_; }
  // The settings as they are now, after a frame of fElapsedTime: what the player changed since
  // the start is kept, written once for each change. A write that fails is said once and tried
  // again each kSettingsRetryPeriod (the close passes that much to try at once), its recovery
  // said too.
  void Keep(const Settings& now, const Adjustments& adjusted, float fElapsedTime,
            const std::function<void(const std::string&)>& say);
  // The adjustments as they were at the start.
  void Keep(const Settings& now, float fElapsedTime,
            const std::function<void(const std::string&)>& say) {
    Keep(now, startAdjusted_, fElapsedTime, say);
  }

 private:
  Storage& storage_;
  bool bPlaying_;
  bool bWritable_ = true;
  bool bFailing_ = false;  // the last write failed
  float sinceTry_ = 0.0f;  // s since it
  Settings remembered_;  // as kept before this run
  Settings start_;       // this run's, the options applied
  Settings written_;     // as last kept
  Adjustments rememberedAdjusted_, startAdjusted_, writtenAdjusted_;
};
