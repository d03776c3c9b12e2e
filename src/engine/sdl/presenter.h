// The first thread's drawing: the frame shown on the window, its texts above it, the screen
// texture made again after a device reset, and the one failure that ends the frames.
//
// The window shows the 256 x 240 screen itself, scaled by the renderer (nearest neighbour) to the
// largest whole multiple that fits, and draws the frame's texts above it as blocks of window
// pixels at that size: the CPU never builds a window-sized picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hand_over.h"
#include "letterbox.h"
#include "sdl_session.h"

namespace olc {

class Presenter {
 public:
  Presenter(SdlSession& sdl, HandOver& handOver, std::string who, int32_t screenW, int32_t screenH)
      : sdl_(sdl),
        handOver_(handOver),
        who_(std::move(who)),
        screenW_(screenW),
        screenH_(screenH) {}

  // The buffer a new frame is swapped into; Fresh says it holds one that is not uploaded yet.
  FrameImage& Frame() { return shown_; }
  void Fresh() {
    uploaded_ = false;
    haveFrame_ = true;
  }

  WindowView ViewOf(int32_t outputW, int32_t outputH) const {
    return ViewFor(outputW, outputH, screenW_, screenH_, sdl_.limits.shape,
                   sdl_.limits.maxMultiple);
  }

  // A window larger than the limit (no window manager enforces the maximum size) is asked back
  // to it and shows nothing meanwhile; the drawing window keeps its last size. Within the limit
  // the drawing window follows the window's size.
  bool WithinLimits();

  // The frame, or black while there is none yet.
  void Present();
  // The renderer lost its textures: the screen's is made again and uploaded anew at the next
  // Present.
  void RecreateScreenTexture();

  // The window can show nothing more: one line on stderr, and the frames end (status 1).
  void Fail(const std::string& what);
  bool Failed() const { return failed_; }

 private:
  bool DrawTexts(const WindowView& view);

  SdlSession& sdl_;
  HandOver& handOver_;
  const std::string who_;
  const int32_t screenW_;
  const int32_t screenH_;
  FrameImage shown_;  // the frame on the window (or next on it)
  bool haveFrame_ = false;
  bool uploaded_ = false;  // shown_'s screen is in the texture
  bool failed_ = false;
  TextBlockCache blocks_;  // the shown frame's texts' blocks, kept while the texts stay the same
  std::vector<SDL_Rect> rects_;
};

}  // namespace olc
