// Which part of the picture a frame changed, so that the page copies only that part to the
// canvas, which keeps the rest from before. Plain C++, also built natively for its tests.
#pragma once

#include <cstdint>
#include <vector>

#include "olc/pixel_game_engine.h"

namespace olc {

// The smallest area of screen pixels holding every pixel where `now` differs from `before`
// (both row-major, width x height); the whole screen when the sizes differ.
Rect ChangedScreenArea(const std::vector<Pixel>& now, const std::vector<Pixel>& before,
                       int32_t width, int32_t height);

bool SameTexts(const std::vector<DecalText>& a, const std::vector<DecalText>& b);

// What the page must copy: the picture is composed from the screen and the texts alone, so with
// the same texts a picture pixel can change only where its screen pixel did; other texts may have
// drawn anywhere.
Rect ChangedPictureArea(const std::vector<Pixel>& screenNow, const std::vector<Pixel>& screenBefore,
                        int32_t screenW, int32_t screenH, bool sameTexts, int32_t pixelW,
                        int32_t pixelH);

}  // namespace olc
