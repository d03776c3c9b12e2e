// The game's state record: every row of state_record.def but the pictures (a table of their own,
// game/picture_table.h), as plain fields with their start values, and the map's access.
#pragma once

#include <cstdint>
#include <string>

#include "game/state_values.h"

struct GameState {
#define SKARROW_LEVEL(name) std::u16string name;
#define SKARROW_FLOAT(name, start, range) float name = start;
#define SKARROW_INT(name, start, range) int32_t name = start;
#define SKARROW_FLAG(name, start) int32_t name = start;
#define SKARROW_BOOL(name, start) bool name = start;
#define SKARROW_PICTURE(handle, file, w, h, load)
#include "game/state_record.def"

  // Map access (src/world): the outside character kOutside beyond the map; writes there are
  // dropped.
  char16_t GetTile(int32_t x, int32_t y) const;
  void SetTile(int32_t x, int32_t y, char16_t c);
  bool InMap(int32_t x, int32_t y) const;
  bool IsSolidCell(int32_t x, int32_t y) const;
  // Sets the sizes and appends the level rows, one append per row.
  void BuildLevelMap();
};
