// The program's own controls beside the game's: F5 starts the game again, F12 writes a
// screenshot (both in the key table of game/controls.h). They act from a frame observer, after
// the frame's phases. F11 and Alt+Enter (full screen) belong to the window back end.
#pragma once

#include <ctime>
#include <functional>

#include "program/options.h"
#include "game/skarrow_cave.h"

// The local time that names a screenshot.
using ShotClock = std::function<std::tm()>;
std::tm LocalTimeNow();

// Both; the replay tool adds only the start again, so that a recorded run with F5 in it replays
// the same.
void AddProgramKeys(SkarrowCave& game, ShotClock now = LocalTimeNow);
void AddScreenshotControl(SkarrowCave& game, ShotClock now = LocalTimeNow);
void AddRestartControl(SkarrowCave& game);

// Everything the program sets up on the game before a back end runs it: the screen, the frame
// pacing and full screen from the options, the program keys and the gamepad's table.
olc::rcode SetUpProgram(SkarrowCave& game, const ProgramOptions& options);
