#include "progress/window_progress.h"

#include <cstdio>

#include "game/player_texts.h"
#include "game/skarrow_cave.h"

namespace {

bool SameSettings(const Settings& a, const Settings& b) {
  return a.bMuted == b.bMuted && a.bFullScreen == b.bFullScreen && a.language == b.language &&
         a.bTimer == b.bTimer && a.bGhost == b.bGhost;
}

}  // namespace

WindowProgress::WindowProgress(std::string program, const ProgressChoices& choices,
                               const char* xdgDataHome, const char* home)
    : program_(std::move(program)),
      choices_(choices),
      settingsFile_(SaveFolder(xdgDataHome, home), kSettingsFileName),
      storage_(StoredFile(SaveFolder(xdgDataHome, home), kSaveFileName)) {
  // A bad settings file is said before any language is read: in the one the command line asks.
  const PlayerTexts& texts = PlayerTextsOf(choices_.language);
  std::string text, why;
  // The settings hold for every run, a recording's and a race's too.
  const ReadResult read = settingsFile_.Read(kMostSettingsBytes, &text, &why);
  if (read == ReadResult::kRead && !ParseSettings(text, &remembered_, &why)) {
    std::string where, aside;
    if (settingsFile_.SetAside(&where, &aside)) {
      Say(nullptr, std::string(texts.sBadSettings) + where + " (" + why + ")");
    } else {
      bSettingsWritable_ = false;
      Say(nullptr, std::string(texts.sBadSettings) + aside);
    }
  } else if (read == ReadResult::kBad) {
    std::string where, aside;
    if (!settingsFile_.SetAside(&where, &aside)) bSettingsWritable_ = false;
    Say(nullptr, std::string(texts.sBadSettings) + (bSettingsWritable_ ? where : aside) + " (" +
                     why + ")");
  }
  settings_ = remembered_;
  if (choices_.bMuteGiven) settings_.bMuted = true;
  if (choices_.bSoundGiven) settings_.bMuted = false;
  if (choices_.bFullScreenGiven) settings_.bFullScreen = true;
  if (choices_.bWindowedGiven) settings_.bFullScreen = false;
  if (choices_.bPlaying) {
    settings_.language = kDefaultLanguage;
    settings_.bTimer = settings_.bGhost = false;
  }
  if (choices_.bLanguageGiven) settings_.language = choices_.language;
  if (choices_.bTimerGiven) settings_.bTimer = true;
  if (choices_.bGhostGiven) settings_.bGhost = true;
  settings_.bTimer = settings_.bTimer || settings_.bGhost;
  if (settings_.bTimer && !choices_.bPlaying) choices_.bKeep = false;
}

void WindowProgress::Say(SkarrowCave* game, const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", program_.c_str(), line.c_str());
  pending_ = line;
  if (game != nullptr) game->program->notice = {line, kNoticeSeconds};
}

void WindowProgress::Attach(SkarrowCave& game) {
  game.program->bAskBeforeRestart = true;
  if (!choices_.bKeep) return;
  keeper_ = std::make_unique<ProgressKeeper>(
      storage_, [this, &game](const std::string& line) { Say(&game, line); });
  game.program->afterCreate = [this](SkarrowCave& g) {
    // A line said before the window stood (the settings) shows on its first frames.
    if (!pending_.empty()) g.program->notice = {pending_, kNoticeSeconds};
    keeper_->Start(g, choices_.bNew);
  };
  game.AddFrameObserver([this, &game](olc::PixelGameEngine&, float dt, const olc::InputSnapshot&) {
    keeper_->Frame(game, dt);
  });
}

void WindowProgress::End(const SkarrowCave& game, const Settings& now) {
  if (keeper_) keeper_->End(game);
  // Only a change is written: a first run that changed nothing leaves no file.
  if (!bSettingsWritable_) return;
  // What the player changed in this run is remembered; an option's value only for its run.
  Settings kept = remembered_;
  if (now.bMuted != settings_.bMuted) kept.bMuted = now.bMuted;
  if (now.bFullScreen != settings_.bFullScreen) kept.bFullScreen = now.bFullScreen;
  if (now.language != settings_.language) kept.language = now.language;
  if (now.bTimer != settings_.bTimer) kept.bTimer = now.bTimer;
  if (now.bGhost != settings_.bGhost) kept.bGhost = now.bGhost;
  kept.bTimer = kept.bTimer || kept.bGhost;
  if (SameSettings(kept, remembered_)) return;
  std::string why;
  if (!settingsFile_.Write(SettingsText(kept), &why)) {
    std::fprintf(stderr, "%s: %s%s\n", program_.c_str(), std::string(PlayerTextsOf(now.language).sCannotSave).c_str(),
                 why.c_str());
  }
}
