// The page's touch screen: the on-screen controls the page draws from the engine's touch
// settings, and taps on the canvas as the mouse. Only the web program entry includes this; it
// builds only with Emscripten.
#pragma once

#include "olc/pixel_game_engine.h"

namespace olc {

// Hands the engine's touch settings to the page (web/touch.js), whose touches then reach the
// engine's input queue: a control by its number, a tap on the canvas as the left mouse button.
void WebListenTouch(PixelGameEngine& engine);

}  // namespace olc
