// F5: the game from its beginning without closing the window or loading the pictures again.
#include "game/skarrow_cave.h"
#include "game/restart_control.h"
#include "game/state_fields.h"
#include "timer/run_timer.h"

void SkarrowCave::Restart() {
  // The start values exactly as the constructor gives them, taken from a fresh object through
  // the one table of the state record's fields.
  const SkarrowCave fresh;
  for (const StateField& field : StateFields()) {
    switch (field.kind) {
      case FieldKind::kFloat:
        this->*field.f = fresh.*field.f;
        break;
      case FieldKind::kInt:
      case FieldKind::kFlag:
        this->*field.n = fresh.*field.n;
        break;
      case FieldKind::kBool:
        this->*field.b = fresh.*field.b;
        break;
      case FieldKind::kSprite:  // loaded once, kept
      case FieldKind::kLevel:   // built again below, as OnUserCreate builds it
        break;
    }
  }
  sLevel.clear();
  BuildLevelMap();
  RestartTitleClock();
  if (runTimer != nullptr) runTimer->Reset();
}

void AddRestartControl(SkarrowCave& game) {
  game.AddFrameObserver([&game](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    if (game.controls.restart.bPressed) game.Restart();
  });
}
