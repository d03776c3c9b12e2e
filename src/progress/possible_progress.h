// Whether a state could have been reached by play, as a save is checked before it is trusted: a
// hand-edited or damaged save can hold fields that each lie in their range and yet contradict
// each other.
#pragma once

#include <string>

#include "game/state.h"

// The state's coins and hints against the lamps taken, its room, chest and carried item against
// the puzzles solved, and its map against what the puzzles and the lamps rewrite. False with one
// line why for a state no play reaches.
bool IsPossibleProgress(const GameState& game, std::string* why);
