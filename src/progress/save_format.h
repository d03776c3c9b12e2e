// A save: the game's state as a replay script, so that `skarrow-replay SAVE` loads it too. Its
// first line is a version comment and its last an end comment, so a save cut short is known as
// cut; between them a `set` line for every settable field of the state record and a
// `tile` line for every cell the puzzles rewrote.
#pragma once

#include <string>
#include <string_view>

#include "game/state.h"

// The most a save may hold: far more than every field and every cell of the map.
constexpr size_t kMostSaveBytes = size_t(1) << 20;

std::string SaveText(const GameState& game);

// Loads a save into a game that has just built its map (OnUserCreate or Restart). Every line is
// checked, every value against its field's range, every cell against the map, and the whole
// against what play can reach (possible_progress.h), before any is stored: on the first fault,
// false with one line why, and the game is as it was.
bool LoadSaveText(std::string_view text, GameState& game, std::string* why);
