// The gamepad's one table: each pad button as the key or mouse button of the game it stands for.
#pragma once

#include "olc/pixel_game_engine.h"

constexpr float kPadPointerSpeed = 160.0f;  // screen pixels/s with the right stick fully over

const olc::PadSettings& GamePadSettings();
