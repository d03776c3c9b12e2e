// The program's side of the game: what the program and the game tell each other around the
// frames, apart from the state record and never in it. The program (the window's, the page's, a
// replay's) owns one and hands it to the game (SkarrowCave::program); a game handed none, as the
// tests' bare games, has no pause menu and no notice and asks nothing of a program.
#pragma once

#include <functional>

#include "overlays/pause_state.h"

class SkarrowCave;

struct ProgramSide {
  // Runs once OnUserCreate has built the map and loaded the pictures (the save is loaded here).
  std::function<void(SkarrowCave&)> afterCreate;
  // The pause menu; while it is open it is the whole frame.
  PauseState pause;
  // What this frame asks of the program (full screen, quit), cleared at the top of every frame.
  ProgramRequests requests;
  // A line for the player over the screen; nothing while empty.
  PlayerNotice notice;
  // The window asks before F5 throws progress away; the page lets the browser have F5.
  bool bAskBeforeRestart = false;
  // The sound's state as the program last saw it, for the menu's line.
  bool bSoundMutedShown = false;
  int nVolumeShown = 100;  // %: said beside Son only when below the whole
  // The timer and ghost this run has, and as the menu's entries now choose them.
  RaceChoices raceRunning;
  RaceChoices raceChosen;
};
