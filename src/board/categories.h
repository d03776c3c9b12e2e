// The board's categories: `any`, every run that reaches the end of the way, and `all-coins`,
// those that reach it with the five coins taken (an all-coins run is on both boards).
#pragma once

#include <array>

namespace board {

constexpr const char* kAnyCategory = "any";
constexpr const char* kAllCoinsCategory = "all-coins";
constexpr std::array<const char*, 2> kCategories = {kAnyCategory, kAllCoinsCategory};

}  // namespace board
