// A proved run's category: `any`, every run that reaches the end of the way, and `all-coins`,
// those that reach it with the five lamps taken (an all-coins run is on both boards).
#pragma once

#include <array>
#include <vector>

#include "replay/replay.h"

namespace replay {

constexpr const char* kAnyCategory = "any";
constexpr const char* kAllCoinsCategory = "all-coins";
constexpr std::array<const char*, 2> kCategories = {kAnyCategory, kAllCoinsCategory};
constexpr int kLampsInCave = 5;  // a coin each

// The category of a recording that proved (replay::TimeRecordingText's commands), from the map
// its check after the last frame compared with the game's (`expect sLevel`): a lamp stays spent
// once taken, and only a new start, which also starts the timer afresh, lights it again.
const char* RunCategory(const std::vector<Command>& proved);

}  // namespace replay
