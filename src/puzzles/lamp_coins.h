// The five lamps with their coins, and the coin counter.
#pragma once

#include <array>
#include <cstdint>

#include "olc/pixel_game_engine.h"
#include "puzzles/room_puzzles.h"
#include "world/zone.h"

namespace puzzles {

// zone.x tests the centre x of the frame's start, zone.y the top-left y after the move.
struct Lamp {
  Cell cell;
  Zone zone;
};

constexpr Lamp kFirstLamp = {{4, 1}, {Closed(4.0f, 5.0f), Closed(1.0f, 2.0f)}};

// Taken after the coin counter is drawn, in this order.
constexpr std::array<Lamp, 4> kOtherLamps = {{
    {{13, 4},
     {{12.0f, End::kIncluded, 14.0f, End::kExcluded},
      {3.0f, End::kExcluded, 5.0f, End::kExcluded}}},
    {{16, 9},
     {{16.0f, End::kIncluded, 17.0f, End::kExcluded},
      {9.0f, End::kIncluded, 10.0f, End::kExcluded}}},
    {{8, 22}, {Closed(8.0f, 9.0f), {22.0f, End::kIncluded, 23.5f, End::kExcluded}}},
    {{16, 22}, {Closed(16.0f, 17.0f), Closed(22.0f, 23.0f)}},
}};

// The counter: an icon with the count over a shadow one pixel to the right and below.
constexpr olc::vi2d kCoinIconPos{228, 0};
constexpr olc::vi2d kCoinIconSize{24, 17};
constexpr olc::vf2d kCoinShadowPos{231.0f, 5.0f};
constexpr olc::vf2d kCoinDigitsPos{230.0f, 4.0f};
constexpr olc::Pixel kCoinShadowColour(51, 29, 8);
constexpr olc::Pixel kCoinDigitsColour(255, 178, 46);
constexpr olc::vf2d kCoinDigitsScale{1.0f, 1.2f};

}  // namespace puzzles
