// Writes the replay fuzzer's dictionary on stdout: every command, field and key by the names the
// tool reads, the words of print and expect, and numbers at the edges of what the game holds.
#include <cstdio>
#include <string>

#include "game/state_fields.h"
#include "olc/pixel_game_engine.h"
#include "replay/replay.h"

namespace {

void Entry(const std::string& word) {
  std::string quoted;
  for (const char c : word) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      quoted += hex;
    } else {
      quoted += c;
    }
  }
  std::printf("\"%s\"\n", quoted.c_str());
}

}  // namespace

int main() {
  for (const std::string& name : replay::CommandNames()) Entry(name + " ");
  for (const StateField& f : StateFields()) Entry(std::string(f.name));
  for (size_t k = 1; k < olc::kKeyCount; ++k) Entry(std::string(olc::KeyName(olc::Key(k))));
  for (const char* word : {"state", "text", "title", "tile(", ",", ")", "#", "\n", " "}) {
    Entry(word);
  }
  for (const char* number : {"0", "1", "-1", "2147483647", "-2147483648", "4294967296",
                             "9223372036854775807", "10000000", "10000001", "1e9", "3.4e38",
                             "-3.4e38", "1e-45", "-0", "0.016666668", "nan", "inf", "1e39"}) {
    Entry(number);
  }
  return 0;
}
