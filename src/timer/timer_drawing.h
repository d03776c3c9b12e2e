// Where the run timer draws: one corner of the screen that the coin counter, the hint menu and
// the pages leave free, small, in the game's font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "olc/pixel_game_engine.h"

namespace timer {

constexpr olc::vf2d kTimeScale{0.5f, 0.5f};           // a glyph is 4 x 4 screen pixels
constexpr float kGlyphAdvance = 8.0f * kTimeScale.x;  // screen pixels
constexpr float kRowStep = 6.0f;                      // screen pixels between two rows
constexpr olc::vf2d kCornerPos{3.0f, 3.0f};     // screen pixels: the top-left of the running time
constexpr olc::vf2d kShadowOffset{0.5f, 0.5f};  // one glyph pixel
constexpr olc::Pixel kTimeColour(255, 236, 170);
constexpr olc::Pixel kShadowColour(0, 0, 0);
constexpr olc::Pixel kBestColour(150, 210, 255);
// The table at the end: the label, the run's split, the best known, each column this many glyphs.
constexpr int32_t kLabelGlyphs = 7;
constexpr int32_t kTimeGlyphs = 9;
// The running time, M:SS.mmm.
constexpr int32_t kCornerGlyphs = 8;
// A note: rows under the time, left of the coin counter, above the pages' pictures.
constexpr int32_t kNoteGlyphs = 56;
constexpr int32_t kNoteRows = 2;
constexpr olc::Pixel kNoteColour(255, 170, 150);
// The note's rows, words wrapped at kNoteGlyphs, what does not fit cut with "...".
std::vector<std::string> NoteRows(const std::string& note);

// The screen rectangle a text of n glyphs at row r of the corner covers, shadow included.
struct Box {
  float x0, y0, x1, y1;  // screen pixels, x1 and y1 excluded
};
Box CornerBox(int32_t nRows, int32_t nGlyphs);

}  // namespace timer
