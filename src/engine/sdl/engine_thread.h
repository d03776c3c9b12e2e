// The window's engine thread: the frames, paced, handed over to the first thread.
#pragma once

#include <functional>

#include "hand_over.h"
#include "olc/pixel_game_engine.h"

namespace olc {

// OnUserCreate, then one frame after another until the run is over (the frame driver's rules:
// the user's close may be refused by OnUserDestroy; the game's stop and a failure of the window
// are final). Each frame waits for its turn (hand_over.h) before it latches its input; `wake`
// wakes the first thread for each frame handed over and at the end.
void EngineLoop(PixelGameEngine& engine, HandOver& handOver, const std::function<void()>& wake);

}  // namespace olc
