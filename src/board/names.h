// The names runs are kept under: what the board takes, said in one line when it does not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace board {

constexpr size_t kMostNameBytes = 24;

// A name is 1 to 24 ASCII letters, digits, spaces and "-_.", starting and ending with no space.
// Empty when it is one, else why not.
std::string NameRefusal(std::string_view name);

}  // namespace board
