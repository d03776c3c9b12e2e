#include "replay/category.h"

#include <string>
#include <string_view>

#include "puzzles/lamp_coins.h"
#include "world/tiles.h"

namespace replay {

namespace {

int LampsProved(const std::vector<Command>& commands) {
  size_t afterFrames = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].op == Op::kFrames || commands[i].op == Op::kFrameTimes) afterFrames = i + 1;
  }
  const std::string* level = nullptr;
  int64_t width = 0;
  for (size_t i = afterFrames; i < commands.size(); ++i) {
    const Command& cmd = commands[i];
    if (cmd.op != Op::kExpect || cmd.items.front().kind != Item::Kind::kField) continue;
    const std::string_view field = cmd.items.front().field->name;
    if (field == "sLevel") level = &cmd.text;
    if (field == "nLevelWidth") width = cmd.value.n;
  }
  if (level == nullptr || width <= 0) return 0;
  auto spent = [&](const puzzles::Cell& cell) {
    const size_t at = size_t(cell.y) * size_t(width) + size_t(cell.x);
    return at < level->size() && (*level)[at] == char(kSpentLamp);
  };
  int taken = spent(puzzles::kFirstLamp.cell);
  for (const puzzles::Lamp& lamp : puzzles::kOtherLamps) taken += spent(lamp.cell);
  return taken;
}

}  // namespace

const char* RunCategory(const std::vector<Command>& proved) {
  return LampsProved(proved) >= kLampsInCave ? kAllCoinsCategory : kAnyCategory;
}

}  // namespace replay
