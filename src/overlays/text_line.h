// Full-screen pages and their lines of text: sizes, colours and scales the overlays share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/screen.h"
#include "olc/pixel_game_engine.h"

namespace overlays {

// Every overlay is one page the size of the screen.
constexpr int32_t kPageWidth = kScreenWidth;    // pixels
constexpr int32_t kPageHeight = kScreenHeight;  // pixels

struct TextLine {
  std::string_view sText;
  olc::vf2d pos;  // screen pixels: top-left of the line
};

constexpr olc::Pixel kBrown(61, 36, 10);
constexpr olc::Pixel kBlack(0, 0, 0);
constexpr olc::vf2d kNoticeScale{0.7f, 0.9f};  // popup, purchase lines, sign panel
constexpr olc::vf2d kHintScale{0.7f, 0.8f};

inline void DrawLine(olc::PixelGameEngine& pge, const TextLine& line, olc::Pixel colour,
                     olc::vf2d scale) {
  pge.DrawStringDecal(line.pos, std::string(line.sText), colour, scale);
}

template <typename Lines>
void DrawLines(olc::PixelGameEngine& pge, const Lines& lines, olc::Pixel colour, olc::vf2d scale) {
  for (const TextLine& line : lines) DrawLine(pge, line, colour, scale);
}

}  // namespace overlays
