// The pointer the pad moves. The system's cursor cannot follow it (the page cannot move it, the
// window hides it meanwhile), so the game draws its own, and only then: with the mouse, or with
// no pointer use, every picture stays as it was.
#include <cstdint>
#include <iterator>
#include <string_view>

#include "game/phases.h"

namespace {

// The arrow, its tip on the pointer's pixel.
constexpr char kOutline = 'X';
constexpr char kFill = 'o';
// clang-format off
constexpr std::string_view kArrow[] = {
    "X",
    "XX",
    "XoX",
    "XooX",
    "XoooX",
    "XooooX",
    "XoooooX",
    "XooXXXX",
    "XoX",
    "XX",
};
// clang-format on
constexpr olc::Pixel kOutlineColour = olc::BLACK;
constexpr olc::Pixel kFillColour = olc::WHITE;

}  // namespace

void DrawPadPointer(const Controls& controls, Canvas& canvas) {
  if (!controls.bPadPointer || !canvas.Shown()) return;
  for (int32_t row = 0; row < int32_t(std::size(kArrow)); ++row) {
    const std::string_view line = kArrow[row];
    for (int32_t col = 0; col < int32_t(line.size()); ++col) {
      const int32_t x = controls.nPointerX + col;
      const int32_t y = controls.nPointerY + row;
      if (line[col] == kOutline) canvas.Draw(x, y, kOutlineColour);
      if (line[col] == kFill) canvas.Draw(x, y, kFillColour);
    }
  }
}
