/*
 * Passes frames between the two threads through one buffer and a few flags under one mutex.
 * HandFrame raises both frameReady and unshown; TakeFrame lowers the first, and only a reported
 * present lowers the second, which gives WaitForTurn its next turn. The engine thread sleeps on
 * `changed`, the first thread on `drawn`.
 */
#include "hand_over.h"

#include <utility>

namespace olc {

bool WaitForTurn(HandOver& handOver) {
  std::unique_lock<std::mutex> lock(handOver.mutex);
  handOver.turnAwaited = true;
  handOver.changed.wait(lock,
                        [&] { return !handOver.unshown || handOver.quit || handOver.failed; });
  handOver.turnAwaited = false;
  // Quit or a failure wins even if the turn came as well.
  return !handOver.quit && !handOver.failed;
}

bool HandFrame(HandOver& handOver, FrameImage* frame, const std::string* title, bool* wake) {
  bool awaited = false;
  {
    std::lock_guard<std::mutex> lock(handOver.mutex);
    if (handOver.quit || handOver.failed) return false;
    // The caller gets the buffer that lay here, with old contents, to draw over.
    std::swap(*frame, handOver.frame);
    handOver.frameReady = true;
    handOver.unshown = true;
    if (title != nullptr) {
      handOver.title = *title;
      handOver.titleChanged = true;
    }
    awaited = handOver.drawnAwaited;
  }
  if (awaited) handOver.drawn.notify_one();
  *wake = !awaited;
  return true;
}

void EngineDone(HandOver& handOver, bool createFailed) {
  {
    std::lock_guard<std::mutex> lock(handOver.mutex);
    handOver.createFailed = createFailed;
    handOver.engineDone = true;
  }
  // Ends a wait for a frame that will not come, before its limit runs out.
  handOver.drawn.notify_one();
}

bool TakeFrame(HandOver& handOver, FrameImage* frame) {
  std::lock_guard<std::mutex> lock(handOver.mutex);
  if (!handOver.frameReady) return false;
  std::swap(*frame, handOver.frame);
  handOver.frameReady = false;
  return true;
}

namespace {

// Under the lock: a frame was taken since the last call, and its present is now done.
bool MarkPresented(HandOver& handOver) {
  // With frameReady still set the frame lies here untaken, so the present just done was not its
  // own.
  if (!handOver.unshown || handOver.frameReady) return false;
  handOver.unshown = false;
  return true;
}

}  // namespace

void FramePresented(HandOver& handOver) {
  {
    std::lock_guard<std::mutex> lock(handOver.mutex);
    if (!MarkPresented(handOver)) return;
  }
  handOver.changed.notify_all();
}

bool FramePresentedAwaitingNext(HandOver& handOver, std::chrono::microseconds limit) {
  std::unique_lock<std::mutex> lock(handOver.mutex);
  if (!MarkPresented(handOver)) return false;
  // Marked in the same hold of the lock, so that the frame's HandFrame cannot miss it.
  const bool drawsNow = handOver.turnAwaited || (handOver.uncapped && !handOver.hidden);
  handOver.drawnAwaited = drawsNow;
  handOver.changed.notify_all();
  if (!drawsNow) return false;
  const bool drawn = handOver.drawn.wait_for(
      lock, limit, [&] { return handOver.frameReady || handOver.engineDone; });
  // Cleared after a timeout too: left true, a late HandFrame would signal `drawn` with nobody
  // waiting and set *wake to false.
  handOver.drawnAwaited = false;
  return drawn;
}

}  // namespace olc
