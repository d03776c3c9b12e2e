/*
 * Checks a run's name by length, then byte by byte, then at its two ends, and returns the first
 * refusal found.
 */
#include "board/names.h"

namespace board {

namespace {
bool IsNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_' || c == '.';
}
}  // namespace

std::string NameRefusal(std::string_view name) {
  if (name.empty()) return "a run needs a name: POST /api/runs?name=NAME";
  if (name.size() > kMostNameBytes) {
    return "a name has at most " + std::to_string(kMostNameBytes) + " characters, not " +
           std::to_string(name.size());
  }
  for (const char c : name) {
    // A UTF-8 letter such as é is refused at its first byte, since only ASCII ranges are compared.
    if (!IsNameByte(c)) {
      return "a name holds only letters a-z and A-Z, digits, spaces and - _ . (one has another "
             "character)";
    }
  }
  if (name.front() == ' ' || name.back() == ' ') return "a name starts and ends with no space";
  return {};
}

}  // namespace board
