// The game object: start values, the map and the pictures at start-up, their release, and the
// start again.
#include "game/skarrow_cave.h"

#include "game/restart_control.h"
#include "timer/run_timer.h"

SkarrowCave::SkarrowCave() {
  sAppName = "Skarrow Cave";
  sTitleSuffix = " - Bellweir Project";
}

SkarrowCave::~SkarrowCave() {
  ReleasePictures(*this);
}

bool SkarrowCave::OnUserCreate() {
  BuildLevelMap();
  // A missing or unreadable picture leaves an empty sprite, which draws nothing.
  LoadPictures(*this, language);
  if (program != nullptr && program->afterCreate) program->afterCreate(*this);
  return true;
}

void SkarrowCave::SetLanguage(Language next) {
  const bool bChanged = next != language;
  language = next;
  if (bChanged) LoadWordedPictures(*this, language);
}

void SkarrowCave::Restart() {
  // The start values exactly as the constructor gives them; the pictures are loaded once, kept.
  State() = GameState{};
  BuildLevelMap();
  RestartTitleClock();
  if (runTimer != nullptr) runTimer->Reset();
}

void AddRestartControl(SkarrowCave& game) {
  game.AddFrameObserver([&game](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    if (game.controls.restart.bPressed) game.Restart();
  });
}
