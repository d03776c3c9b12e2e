#include "program/program_keys.h"

#include <cstdio>
#include <string>

#include "game/controls.h"
#include "program/screenshot.h"

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void AddScreenshotControl(SkarrowCave& game, ShotClock now) {
  game.AddFrameObserver([&game, now](olc::PixelGameEngine& engine, float,
                                     const olc::InputSnapshot&) {
    if (!game.controls.screenshot.bPressed) return;
    // The frame is finished here: its picture is the one of the window at its native size.
    const std::string path = WriteScreenshot(now(), engine.PictureWidth(), engine.PictureHeight(),
                                             engine.Picture().data());
    if (!path.empty()) {
      std::printf("%s\n", path.c_str());
      std::fflush(stdout);
    }
  });
}

void AddRestartControl(SkarrowCave& game) {
  game.AddFrameObserver([&game](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    if (game.controls.restart.bPressed) game.Restart();
  });
}

void AddProgramKeys(SkarrowCave& game, ShotClock now) {
  // The shot first: F5 and F12 in one frame keep the picture of the frame before the start.
  AddScreenshotControl(game, now);
  AddRestartControl(game);
}
