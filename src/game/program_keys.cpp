/*
 * Prepares the game's screen, frame cap and pad, and registers an observer that answers the
 * screenshot and restart controls once a frame's phases are done. SetUpProgram constructs the
 * screen first and stops there on failure, with no observer added.
 */
#include "game/program_keys.h"

#include <cstdio>
#include <string>

#include "game/controls.h"
#include "game/screen.h"
#include "game/screenshot.h"

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// The observer keeps a reference to the game but its own copy of the clock.
void AddProgramKeys(SkarrowCave& game, ShotClock now) {
  game.AddFrameObserver([&game, now](olc::PixelGameEngine& engine, float,
                                     const olc::InputSnapshot&) {
    // The frame is finished here: its picture is the one of the window at its native size.
    if (game.controls.screenshot.bPressed) {
      const std::string path = WriteScreenshot(now(), engine.PictureWidth(),
                                               engine.PictureHeight(), engine.Picture().data());
      // An empty path prints nothing; the flush lets a program reading a pipe see the name at
      // once.
      if (!path.empty()) {
        std::printf("%s\n", path.c_str());
        std::fflush(stdout);
      }
    }
    if (game.controls.restart.bPressed) game.Restart();
  });
}

olc::rcode SetUpProgram(SkarrowCave& game, const ProgramOptions& options) {
  if (game.Construct(kScreenWidth, kScreenHeight, kPixelScale, kPixelScale, options.bFullScreen,
                     options.bVsync, false) != olc::OK) {
    return olc::FAIL;
  }
  game.SetFrameCap(options.nFpsCap);
  AddProgramKeys(game);
  game.Input().SetPadSettings(GamePadSettings());
  return olc::OK;
}
