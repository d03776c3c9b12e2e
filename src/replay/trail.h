// The trail of a run: one digest of every frame's time and of every field and timer after it,
// from the first frame on. Two runs with the same trail went through the same states, frame by
// frame, with the same frame times; a recording checks it beside the final state, so that an
// edit that the game's rounding would absorb by the end still shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/picture_table.h"
#include "game/state.h"

constexpr uint64_t kTrailStart = 0xcbf29ce484222325ull;  // the trail before any frame

// The trail after one more frame of fElapsedTime that left the game in its present state.
uint64_t AdvanceTrail(uint64_t trail, float fElapsedTime, const GameState& game,
                      const Pictures& pictures);

// Sixteen lower-case hexadecimal digits.
std::string FormatTrail(uint64_t trail);
bool ParseTrail(std::string_view text, uint64_t* trail);
