// The cave as it is at the start of every run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

constexpr int32_t kLevelWidth = 30;   // cells
constexpr int32_t kLevelHeight = 34;  // cells

// Row 0 first; each row kLevelWidth characters of the alphabet in tiles.h.
extern const std::array<std::u16string_view, kLevelHeight> kLevelRows;
