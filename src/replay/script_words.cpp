/*
 * Cuts a script line into words, reads numbers, tile positions and map characters out of them, and
 * turns values back into text for messages. ParseBytes calls Words on a line and skips it when the
 * first word is a comment; otherwise the words go on to ParseLine. The readers return false on a
 * bad word and write their outputs only on success. No state is kept between calls.
 */
#include "replay/script_words.h"

#include <cstdio>

#include "game/state_fields.h"
#include "replay/replay.h"

namespace replay {

// nMostBytes counts bytes of the word, not of the output, where an escaped byte takes four
// characters: abcde with a limit of 3 gives 'abc'... (5 bytes). The backslash is escaped too, so
// that one typed in a script cannot pass for an escape made here.
std::string Shown(std::string_view word, size_t nMostBytes) {
  std::string out = "'";
  for (size_t i = 0; i < word.size() && i < nMostBytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  out += word.size() > nMostBytes ? "'... (" + std::to_string(word.size()) + " bytes)" : "'";
  return out;
}

std::string Narrow(char16_t c) {
  return std::string(1, c < 0x80 ? static_cast<char>(c) : '?');
}

std::string TileName(int32_t x, int32_t y) {
  return "tile(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

std::vector<std::string> Words(const std::string& line) {
  // Split at the bytes the C locale calls white space, as a stream's >> does.
  const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::vector<std::string> words;
  for (size_t at = 0; at < line.size();) {
    if (space(line[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < line.size() && !space(line[end])) ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

bool IsComment(const std::string& word) {
  return !word.empty() && word[0] == '#';
}

void DropComment(std::vector<std::string>& words, size_t nFirstFree) {
  for (size_t i = nFirstFree; i < words.size(); ++i) {
    if (IsComment(words[i])) {
      words.resize(i);
      return;
    }
  }
}

bool ParseTileItem(const std::string& word, int32_t* x, int32_t* y) {
  const std::string kOpen = "tile(";
  // At least four characters must follow the opening: a digit, the comma, a digit and the bracket,
  // as in tile(3,4).
  if (word.size() < kOpen.size() + 4 || word.compare(0, kOpen.size(), kOpen) != 0 ||
      word.back() != ')') {
    return false;
  }
  const std::string inner = word.substr(kOpen.size(), word.size() - kOpen.size() - 1);
  const size_t comma = inner.find(',');
  if (comma == std::string::npos) return false;
  int64_t vx = 0;
  int64_t vy = 0;
  if (!ParseInt(inner.substr(0, comma), &vx) || !ParseInt(inner.substr(comma + 1), &vy)) {
    return false;
  }
  // Checked while still 64 bits wide, since the cast would turn 4294967296 into 0.
  if (vx < INT32_MIN || vx > INT32_MAX || vy < INT32_MIN || vy > INT32_MAX) return false;
  *x = static_cast<int32_t>(vx);
  *y = static_cast<int32_t>(vy);
  return true;
}

bool ParseInt32(const std::string& word, int32_t* v) {
  int64_t n = 0;
  if (!ParseInt(word, &n) || n < INT32_MIN || n > INT32_MAX) return false;
  *v = static_cast<int32_t>(n);
  return true;
}

bool ParseMapChar(const std::string& word, char16_t* c) {
  // Where char is signed, a byte from 0x80 up is negative and fails the lower bound; elsewhere it
  // fails the upper one.
  if (word.size() != 1 || word[0] < 0x21 || word[0] > 0x7E) return false;
  *c = static_cast<char16_t>(word[0]);
  return true;
}

std::string Times(int32_t a, int32_t b) {
  return std::to_string(a) + " x " + std::to_string(b);
}

}  // namespace replay
