// The window back end on SDL2. Only the program entry includes this.
#pragma once

#include <memory>

#include "olc/pixel_game_engine.h"

namespace olc {

std::unique_ptr<PixelGameEngine::Backend> MakeSdlWindow();

}  // namespace olc
