// The words of a script line and how its arguments read and print: shared by the command
// table, the script reader and the runner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace replay {

std::string Narrow(char16_t c);  // a map character as print shows it
std::string TileName(int32_t x, int32_t y);  // "tile(X,Y)"
std::vector<std::string> Words(const std::string& line);
bool IsComment(const std::string& word);
// Drops a trailing comment: every word from the first one that starts with '#', except at
// positions that take a map character (where '#' is stone).
void DropComment(std::vector<std::string>& words, size_t nFirstFree);
bool ParseTileItem(const std::string& word, int32_t* x, int32_t* y);
bool ParseInt32(const std::string& word, int32_t* v);
bool ParseMapChar(const std::string& word, char16_t* c);
std::string Times(int32_t a, int32_t b);  // "A x B"

}  // namespace replay
