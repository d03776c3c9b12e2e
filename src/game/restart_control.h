// F5 (the controls' restart) starting the game again, from a frame observer after the frame's
// phases: the program's key, and the replay's, so that a recorded F5 replays the same.
#pragma once

class SkarrowCave;

void AddRestartControl(SkarrowCave& game);
