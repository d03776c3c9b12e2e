/*
 * Constructs the game's screen first and, only once that succeeds, applies the frame cap,
 * language, program keys and pad settings; a failed construction returns at once with none of them
 * applied.
 */
#include "program/set_up.h"

#include "game/controls.h"
#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "program/program_keys.h"

olc::rcode SetUpProgram(SkarrowCave& game, const ProgramOptions& options) {
  if (game.Construct(kScreenWidth, kScreenHeight, kPixelScale, kPixelScale, options.bFullScreen,
                     options.bVsync, false) != olc::OK) {
    return olc::FAIL;
  }
  game.SetFrameCap(options.nFpsCap);
  game.SetLanguage(options.language);
  AddProgramKeys(game);
  game.Input().SetPadSettings(GamePadSettings());
  return olc::OK;
}
