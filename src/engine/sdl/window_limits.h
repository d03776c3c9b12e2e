// How large the window may be, and how large it opens.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "letterbox.h"

namespace olc {

// The largest window size: kMaxMultiple multiples of the screen, fewer when the renderer says its
// textures (and so its drawing surfaces) cannot be that large. A larger window would only cost
// memory: 8 x is 2048 x 1920.
constexpr int32_t kMaxMultiple = 8;

struct WindowLimits {
  PixelShape shape;
  int32_t maxMultiple = kMaxMultiple;
  int32_t maxW = 0;  // window pixels
  int32_t maxH = 0;
};

WindowLimits LimitsFor(SDL_Renderer* renderer, int32_t screenW, int32_t screenH, PixelShape shape);

// SDL's event filter, ahead of everything else that watches events (the renderer among them):
// a size past the limit never reaches the renderer, which would otherwise make its drawing
// surface that large (gigabytes, or a size that overflows SDL's own arithmetic) before the
// window is brought back within the limit. `userdata` is the WindowLimits.
int DropOversizeEvents(void* userdata, SDL_Event* event);

// The space the window manager's frame takes around the window's own area.
struct FrameBorders {
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
};

// Where and how large the window opens. `moved` false: where the system puts it.
struct Opening {
  Rect box;  // the window's own area, in desktop coordinates when moved
  bool moved = false;
};

// The window at the picture size Construct asked for (pictureW x pictureH) when it fits the
// desktop's usable area with its frame; else at the largest whole multiple of the screen (unitW x
// unitH window pixels, one multiple) that fits, at least one, and with its frame centred in the
// area. An empty area (not known) fits anything.
Opening OpeningFor(int32_t pictureW, int32_t pictureH, int32_t unitW, int32_t unitH,
                   const Rect& usable, const FrameBorders& borders);

// The window kept within the desktop's usable area as it opens (OpeningFor): before it shows,
// the window alone; once the window manager has framed it, with its frame, which SDL learns
// only some events after the window shows.
class DesktopFit {
 public:
  // The window as asked for, askedW x askedH window pixels; one whole multiple of the screen,
  // unitW x unitH.
  DesktopFit(int32_t askedW, int32_t askedH, int32_t unitW, int32_t unitH)
      : askedW_(askedW), askedH_(askedH), unitW_(unitW), unitH_(unitH) {}
  // Before the window shows.
  void Open(SDL_Window* window);
  // After it shows: from now on Check looks for its frame, for a while.
  void Shown();
  // Between events: once the frame is known, the window with its frame is fitted once.
  void Check(SDL_Window* window);

 private:
  void Fit(SDL_Window* window, const FrameBorders& borders);

  const int32_t askedW_;
  const int32_t askedH_;
  const int32_t unitW_;
  const int32_t unitH_;
  bool looking_ = false;
  Uint32 shownMs_ = 0;
};

}  // namespace olc
