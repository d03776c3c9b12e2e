// What the pause menu's tests share: the frame time they play at, the state record as text to
// compare, and where an entry stands in the menu as the game lists it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state_fields.h"
#include "overlays/pause_menu.h"

namespace pause_menu_test {

constexpr float kDt = 1.0f / 60.0f;  // s

inline std::string Fields(const SkarrowCave& game) {
  std::string fields;
  for (const StateField& f : StateFields()) {
    fields += std::string(f.name) + "=" + FormatField(game.State(), game.GetPictures(), f) + "\n";
  }
  return fields;
}

// The entry's index in the menu as it stands, or -1 when the menu does not list it.
inline int32_t EntryIndex(const SkarrowCave& game, overlays::PauseEntry entry) {
  const std::vector<overlays::PauseEntry> entries = overlays::PauseEntries(game);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == entry) return int32_t(i);
  }
  return -1;
}

}  // namespace pause_menu_test
