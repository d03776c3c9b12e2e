// The program's own controls beside the game's: F5 starts the game again, F12 writes a
// screenshot (both in the key table of game/controls.h). They act from a frame observer, after
// the frame's phases. F11 and Alt+Enter (full screen) belong to the window back end.
#pragma once

#include <ctime>
#include <functional>

#include "game/restart_control.h"

class SkarrowCave;

// The local time that names a screenshot.
using ShotClock = std::function<std::tm()>;
std::tm LocalTimeNow();

// Both; the replay tool adds only the start again (game/restart_control.h), so that a recorded
// run with F5 in it replays the same.
void AddProgramKeys(SkarrowCave& game, ShotClock now = LocalTimeNow);
void AddScreenshotControl(SkarrowCave& game, ShotClock now = LocalTimeNow);
