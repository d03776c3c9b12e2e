/*
 * Passes finished frames between two threads under one mutex. HandFrame sets unshown and
 * frameReady, TakeFrame clears frameReady, and FramePresented clears unshown, which wakes
 * WaitForTurn. Once quit or failed is set, WaitForTurn and HandFrame return false.
 */
#include "hand_over.h"

#include <utility>

namespace olc {

bool WaitForTurn(HandOver& handOver) {
  std::unique_lock<std::mutex> lock(handOver.mutex);
  handOver.changed.wait(lock,
                        [&] { return !handOver.unshown || handOver.quit || handOver.failed; });
  return !handOver.quit && !handOver.failed;
}

bool HandFrame(HandOver& handOver, FrameImage* frame, const std::string* title) {
  std::lock_guard<std::mutex> lock(handOver.mutex);
  if (handOver.quit || handOver.failed) return false;
  std::swap(*frame, handOver.frame);
  handOver.frameReady = true;
  handOver.unshown = true;
  if (title != nullptr) {
    handOver.title = *title;
    handOver.titleChanged = true;
  }
  return true;
}

bool TakeFrame(HandOver& handOver, FrameImage* frame) {
  std::lock_guard<std::mutex> lock(handOver.mutex);
  if (!handOver.frameReady) return false;
  std::swap(*frame, handOver.frame);
  handOver.frameReady = false;
  return true;
}

void FramePresented(HandOver& handOver) {
  {
    std::lock_guard<std::mutex> lock(handOver.mutex);
    // A frame still waiting here means the call is about an older picture, so unshown stays set
    // until the waiting one is taken too.
    if (!handOver.unshown || handOver.frameReady) return;  // nothing taken since the last one
    handOver.unshown = false;
  }
  handOver.changed.notify_all();
}

}  // namespace olc
