// The program's set-up of the game, shared by the window's entry and the test programs that
// stand in for it.
#pragma once

#include "olc/pixel_game_engine.h"
#include "program/options.h"

class SkarrowCave;

// Everything the program sets up on the game before a back end runs it: the screen, the frame
// pacing and full screen from the options, the program keys and the gamepad's table.
olc::rcode SetUpProgram(SkarrowCave& game, const ProgramOptions& options);
