// What the window's two threads share besides the engine's InputQueue: the first thread runs
// SDL's events and presents, the engine thread runs the frames (engine_thread.h).
//
// One frame at a time: the engine thread draws a frame only once the window has presented the
// one before, so that the frame latches its input as late as it can and is presented at the next
// present, never behind another finished frame. With vsync the engine thread so waits for the
// display instead of drawing ahead.
//
// A frame takes the engine thread a fraction of a present. When the engine thread waits for its
// turn, the window, once it has presented, waits for that frame on a condition variable, not for
// an SDL event (whose wake-up makes a round trip through the X server). No input is latched
// later for it: the frame latches its input as the wait begins, and the events that come in
// meanwhile are read after the next present, before the next latch.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "olc/backend.h"

namespace olc {

// Every field is guarded by `mutex`. A frame changes hands by swapping buffers, never by copying
// under the lock.
struct HandOver {
  std::mutex mutex;
  // The frame was presented, the window was shown again, or the user closed the window.
  std::condition_variable changed;
  // A frame was handed over, or the engine thread is done: for the first thread's wait.
  std::condition_variable drawn;
  FrameImage frame;
  // A frame was handed over and the window has not presented it yet (it may have taken it).
  bool unshown = false;
  bool frameReady = false;    // handed over, not taken yet
  bool turnAwaited = false;   // the engine thread waits for its turn, to latch as soon as it comes
  // The engine thread's frames follow one another with no wait of their own (no frame cap, no
  // frame source): while the window is shown, each starts as soon as the last is presented.
  bool uncapped = false;
  bool drawnAwaited = false;  // the first thread waits on `drawn`: no SDL event needed to wake it
  std::string title;
  bool titleChanged = false;
  bool hidden = false;      // the window is hidden or minimised
  bool quit = false;        // the user closed the window; cleared when OnUserDestroy refuses
  bool failed = false;      // the window can show nothing more: the frames end for good
  bool engineDone = false;  // the engine thread has returned from its last call into the engine
  bool createFailed = false;
  bool sourceEnded = false;  // a frame source has no more frames: its last picture stands
};

// ---- The engine thread's side ----

// Returns once the window has presented the last frame handed over: the next frame may latch
// its input. False when the user closed the window or it failed first.
bool WaitForTurn(HandOver& handOver);
// The drawn frame to the window, swapped with *frame; `title` goes with it when it changed.
// False, handing nothing, when the user closed the window or it failed. *wake says whether the
// first thread must be woken from its wait for SDL's events (it was not waiting for the frame).
bool HandFrame(HandOver& handOver, FrameImage* frame, const std::string* title, bool* wake);
// The engine thread has returned from its last call into the engine.
void EngineDone(HandOver& handOver, bool createFailed);

// ---- The first thread's side ----

// The frame handed over, if there is one, swapped with *frame.
bool TakeFrame(HandOver& handOver, FrameImage* frame);
// The frame taken has been presented, or will never be (a hidden window, a failed one): the
// engine thread may draw the next.
void FramePresented(HandOver& handOver);
// FramePresented, and when the engine thread draws at once (it was waiting for that turn, or
// its frames are uncapped and the window is shown), a wait of up to `limit` for its frame (or
// its end). True when there is a frame to take or the
// engine thread is done; false when there was nothing to wait for or the frame takes longer,
// which the engine thread then announces with an SDL event as usual.
bool FramePresentedAwaitingNext(HandOver& handOver, std::chrono::microseconds limit);

}  // namespace olc
