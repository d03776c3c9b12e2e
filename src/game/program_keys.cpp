#include "game/program_keys.h"

#include <cstdio>
#include <memory>
#include <string>

#include "game/pad_controls.h"
#include "game/screenshot.h"

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void AddProgramKeys(SkarrowCave& game, ShotClock now) {
  // The picture of a frame is composed after its observers, so the shot asked for in one frame
  // is written in the next, from that frame's finished picture.
  auto shotPending = std::make_shared<bool>(false);
  game.AddFrameObserver([&game, now, shotPending](olc::PixelGameEngine& engine, float,
                                                  const olc::InputSnapshot& input) {
    if (*shotPending) {
      *shotPending = false;
      const std::string path = WriteScreenshot(now(), engine.PictureWidth(),
                                               engine.PictureHeight(), engine.Picture().data());
      if (!path.empty()) {
        std::printf("%s\n", path.c_str());
        std::fflush(stdout);
      }
    }
    if (input.keys[size_t(kScreenshotKey)].presses > 0) *shotPending = true;
    if (input.keys[size_t(kRestartKey)].presses > 0) game.Restart();
  });
}

olc::rcode SetUpProgram(SkarrowCave& game, const ProgramOptions& options) {
  if (game.Construct(256, 240, 4, 4, options.bFullScreen, options.bVsync, false) != olc::OK) {
    return olc::FAIL;
  }
  game.SetFrameCap(options.nFpsCap);
  AddProgramKeys(game);
  game.Input().SetPadSettings(GamePadSettings());
  return olc::OK;
}
