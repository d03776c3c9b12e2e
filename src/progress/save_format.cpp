// The save's lines, written and read through the field table.
#include "progress/save_format.h"

#include <vector>

#include "game/state_fields.h"
#include "progress/possible_progress.h"
#include "progress/text_lines.h"

namespace {

// Comments to the replay tool, which reads a save as a plain script of set and tile lines (a
// recording may hold no set); to the game, the version and the mark that the save is whole.
constexpr int kSaveVersion = 1;
constexpr std::string_view kEndLine = "# end of the save";
constexpr std::string_view kComment =
    "# Skarrow Cave: the progress kept (skarrow-replay loads it; --new starts afresh)";

std::string VersionLine() {
  return "# skarrow-cave save " + std::to_string(kSaveVersion);
}

// The map as a fresh start builds it.
const std::u16string& StartMap() {
  static const std::u16string map = [] {
    GameState fresh;
    fresh.BuildLevelMap();
    return fresh.sLevel;
  }();
  return map;
}

// Printable ASCII but the space: what a tile line's character may be.
bool IsMapCharacter(char16_t c) {
  return c > 0x20 && c < 0x7F;
}

// Splits at spaces only. The views point into line, so its text must outlive them. Repeated and
// trailing spaces yield no empty word: "set  a 5 " gives "set", "a" and "5".
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

struct Cell {
  int32_t x, y;
  char16_t c;
};

}  // namespace

std::string SaveText(const GameState& game) {
  std::string text = VersionLine() + "\n" + std::string(kComment) + "\n";
  for (const StateField& field : StateFields()) {
    if (!IsSettable(field)) continue;
    text += "set " + std::string(field.name) + " " + FormatNumber(game, field) + "\n";
  }
  const std::u16string& start = StartMap();
  for (int32_t y = 0; y < game.nLevelHeight; ++y) {
    for (int32_t x = 0; x < game.nLevelWidth; ++x) {
      const size_t i = size_t(y) * size_t(game.nLevelWidth) + size_t(x);
      const char16_t c = game.GetTile(x, y);
      if (i < start.size() && start[i] == c) continue;
      if (!IsMapCharacter(c)) continue;  // nothing the game writes; a save never holds it
      text += "tile " + std::to_string(x) + " " + std::to_string(y) + " " +
              std::string(1, static_cast<char>(c)) + "\n";
    }
  }
  text += std::string(kEndLine) + "\n";
  return text;
}

bool LoadSaveText(std::string_view text, GameState& game, std::string* why) {
  if (text.size() > kMostSaveBytes) {
    *why = "more than " + std::to_string(kMostSaveBytes) + " bytes";
    return false;
  }
  std::vector<std::pair<const StateField*, FieldValue>> values;
  std::vector<Cell> cells;
  std::vector<bool> seen(StateFields().size(), false);
  bool bVersion = false;
  bool bEnded = false;
  TextLines lines(text);
  while (!lines.Done()) {
    std::string_view row;
    if (!lines.Next(&row, why)) return false;
    const auto fail = [&](const std::string& what) {
      *why = lines.At() + ": " + what;
      return false;
    };
    for (const char c : row) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
        return fail("not a line of text");
      }
    }
    if (bEnded) return fail("something after the end");
    const std::vector<std::string_view> words = Words(row);
    if (!bVersion) {
      if (row != VersionLine()) return fail("not a save of this version");
      bVersion = true;
      continue;
    }
    if (row == kEndLine) {
      bEnded = true;
      continue;
    }
    if (words.empty() || words[0].front() == '#') continue;
    if (words[0] == "set" && words.size() == 3) {
      const StateField* field = FindStateField(words[1]);
      if (field == nullptr || !IsSettable(*field)) return fail("no settable field of that name");
      FieldValue value;
      std::string bad;
      if (!ParseFieldValue(*field, words[2], &value, &bad) ||
          !FieldValueInRange(*field, value, &bad)) {
        return fail(bad);
      }
      seen[size_t(field - StateFields().data())] = true;
      values.emplace_back(field, value);
      continue;
    }
    if (words[0] == "tile" && words.size() == 4) {
      int64_t x = 0, y = 0;
      if (!ParseInt(words[1], &x) || !ParseInt(words[2], &y) || x < 0 || y < 0 ||
          x >= game.nLevelWidth || y >= game.nLevelHeight) {
        return fail("a cell outside the map");
      }
      if (words[3].size() != 1 || !IsMapCharacter(char16_t(words[3][0]))) {
        return fail("a cell needs one printable character");
      }
      cells.push_back({int32_t(x), int32_t(y), char16_t(words[3][0])});
      continue;
    }
    return fail("neither a set nor a tile line");
  }
  if (!bVersion) {
    *why = "empty";
    return false;
  }
  if (!bEnded) {
    *why = "cut short before its end";
    return false;
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    if (IsSettable(StateFields()[i]) && !seen[i]) {
      *why = "no value for " + std::string(StateFields()[i].name);
      return false;
    }
  }
  // The map's size is the game's own: a save of another map is not this game's.
  for (const auto& [field, value] : values) {
    if ((field->n == &GameState::nLevelWidth || field->n == &GameState::nLevelHeight) &&
        !FieldHolds(game, *field, value)) {
      *why = "a map of another size";
      return false;
    }
  }
  // Each line is sound alone; together they must be a state that play reaches (an edited save
  // may hold 999 coins, or the third room behind a closed door).
  GameState loaded;
  loaded.BuildLevelMap();
  for (const auto& [field, value] : values) StoreFieldValue(loaded, *field, value);
  for (const Cell& cell : cells) loaded.SetTile(cell.x, cell.y, cell.c);
  if (!IsPossibleProgress(loaded, why)) return false;
  for (const auto& [field, value] : values) StoreFieldValue(game, *field, value);
  for (const Cell& cell : cells) game.SetTile(cell.x, cell.y, cell.c);
  return true;
}
