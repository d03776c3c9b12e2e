// F12: the picture of a frame as a PNG named after the moment, in the player's directory.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "olc/pixel_game_engine.h"

// "skarrow-cave-YYYYMMDD-HHMMSS.png" for the first shot of that second, then "-2", "-3", ...
std::string ScreenshotName(const std::tm& localTime, int32_t nthInSecond);

// Writes w x h pixels to the first name of that second not taken yet, through ResolveOutputPath.
// On success the path written; on failure an empty string, and one line on stderr said why.
std::string WriteScreenshot(const std::tm& localTime, int32_t w, int32_t h,
                            const olc::Pixel* pixels);
