// What the window's two threads share besides the engine's InputQueue: the first thread runs
// SDL's events and presents, the engine thread runs the frames (engine_thread.h).
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>

#include "olc/backend.h"

namespace olc {

// Every field is guarded by `mutex`. A frame changes hands by swapping buffers, never by copying
// under the lock.
struct HandOver {
  std::mutex mutex;
  // The frame was taken, the window was shown again, or the user closed the window.
  std::condition_variable changed;
  FrameImage frame;
  bool frameReady = false;
  std::string title;
  bool titleChanged = false;
  bool hidden = false;      // the window is hidden or minimised
  bool quit = false;        // the user closed the window; cleared when OnUserDestroy refuses
  bool failed = false;      // the window can show nothing more: the frames end for good
  bool engineDone = false;  // the engine thread has returned from its last call into the engine
  bool createFailed = false;
};

// Wakes the first thread from its wait for events.
inline void Wake(Uint32 eventType) {
  SDL_Event event;
  SDL_zero(event);
  event.type = eventType;
  SDL_PushEvent(&event);
}

}  // namespace olc
