// The progress a player would not want to lose: what the save is written for and what F5 and
// Recommencer ask about.
#pragma once

#include <string>

#include "game/state.h"

// True when the state holds a coin, another room, a puzzle worked, a hint bought, a sign read or
// a rewritten cell.
bool HasProgress(const GameState& game);
// A digest of that progress: it changes exactly when progress is made or lost.
std::string ProgressKey(const GameState& game);
