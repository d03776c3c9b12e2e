// The label fonts (label_font.h): glyph tables and the painting of a label into a canvas.
#include "label_font.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace spritegen {
namespace {

// Rows left out of an initialiser are null pointers, as rows 5 and 6 of each kTiny glyph are, so a
// reader must stop at the height that Data gives for the font. The width is not stored; it is the
// length of rows[0].
struct Glyph {
  char ch;
  const char* rows[7];  // '#' is ink; every row of a glyph has the same length
};

// Only the characters listed here can appear in a regular label. A new word that needs another one
// must bring its glyph with it, or Find ends the run.
constexpr Glyph kRegular[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'c', {".....", ".....", ".####", "#....", "#....", "#....", ".####"}},
    {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "####.", "#...."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {'t', {"..#..", "..#..", "####.", "..#..", "..#..", "..#..", "...##"}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
};

// Widths differ here: the space is 2 wide, N is 4 and the rest are 3. "SOON" is thus 3 + 3 + 3 + 4
// plus three gaps, 16 pixels at scale 1.
constexpr Glyph kTiny[] = {
    {' ', {"..", "..", "..", "..", ".."}},           {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}},      {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}}, {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
};

struct FontData {
  const Glyph* glyphs;
  size_t count;
  int32_t height;
};

FontData Data(Font font) {
  if (font == Font::kTiny) return {kTiny, sizeof(kTiny) / sizeof(kTiny[0]), 5};
  return {kRegular, sizeof(kRegular) / sizeof(kRegular[0]), 7};
}

// Compares single bytes, so an accented letter in UTF-8 would fail at its first byte. The
// reference points into a constant table and stays valid for the whole run.
const Glyph& Find(Font font, char ch) {
  const FontData d = Data(font);
  for (size_t i = 0; i < d.count; ++i)
    if (d.glyphs[i].ch == ch) return d.glyphs[i];
  std::fprintf(stderr, "spritegen: the font has no glyph for '%c'\n", ch);
  std::abort();
}

int32_t GlyphWidth(const Glyph& g) {
  return int32_t(std::strlen(g.rows[0]));
}

}  // namespace

int32_t TextWidth(Font font, std::string_view text, int32_t scale) {
  int32_t w = 0;
  // Each letter brings one gap after it, and the return takes the last gap off again. "Oui" at
  // scale 2 adds 3 * 12 = 36 and gives 34. Empty text is answered apart, as it would otherwise
  // come out as -scale.
  for (char ch : text) w += (GlyphWidth(Find(font, ch)) + 1) * scale;
  return text.empty() ? 0 : w - scale;
}

int32_t TextHeight(Font font, int32_t scale) {
  return Data(font).height * scale;
}

void DrawText(Canvas& c, Font font, int32_t x, int32_t y, std::string_view text, olc::Pixel p,
              int32_t scale) {
  const int32_t height = Data(font).height;
  for (char ch : text) {
    const Glyph& g = Find(font, ch);
    const int32_t gw = GlyphWidth(g);
    // Only ink is painted, so the background shows between the strokes and a label can be laid
    // over a shifted copy of itself as a shadow.
    for (int32_t j = 0; j < height; ++j)
      for (int32_t i = 0; i < gw; ++i)
        if (g.rows[j][i] == '#') FillRect(c, x + i * scale, y + j * scale, scale, scale, p);
    // The same step that TextWidth sums up; change both together, or centred labels drift.
    x += (gw + 1) * scale;
  }
}

void DrawTextCentred(Canvas& c, Font font, int32_t x, int32_t y, int32_t w, int32_t h,
                     std::string_view text, olc::Pixel p, int32_t scale) {
  // An odd leftover pixel goes to the right or the bottom. Text larger than the rectangle gets a
  // negative offset and sticks out on both sides.
  DrawText(c, font, x + (w - TextWidth(font, text, scale)) / 2,
           y + (h - TextHeight(font, scale)) / 2, text, p, scale);
}

}  // namespace spritegen
