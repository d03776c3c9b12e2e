// The browser back end: the page's canvas, its keyboard, mouse and focus, frames from the
// animation callback. Only the web program entry includes this; it builds only with Emscripten.
#pragma once

#include <memory>

#include "olc/backend.h"

namespace olc {

// Run starts the frames and returns at once: the browser calls each frame from then on, and the
// engine must outlive the page.
std::unique_ptr<Backend> MakeWebCanvas();

}  // namespace olc
