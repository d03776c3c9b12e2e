// The window back end on SDL2. Only the program entry includes this.
#pragma once

#include <memory>

#include "olc/backend.h"

namespace olc {

std::unique_ptr<Backend> MakeSdlWindow();

}  // namespace olc
