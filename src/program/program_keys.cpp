#include "program/program_keys.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/controls.h"
#include "game/skarrow_cave.h"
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
      // A reader that has gone (a closed pipe) is said once; the shots are still written.
      if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        static bool bSaid = false;
        if (!bSaid) {
          bSaid = true;
          std::fprintf(stderr, "skarrow-cave: the screenshots' names cannot be written: %s\n",
                       std::strerror(errno));
        }
        std::clearerr(stdout);
      }
    }
  });
}

void AddProgramKeys(SkarrowCave& game, ShotClock now) {
  // The shot first: F5 and F12 in one frame keep the picture of the frame before the start.
  AddScreenshotControl(game, now);
  AddRestartControl(game);
}
