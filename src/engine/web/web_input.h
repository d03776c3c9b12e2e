// The browser's keyboard and pointer in engine terms. Plain functions on the event's strings and
// sizes, so that they build and are tested natively too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "olc/pixel_game_engine.h"

namespace olc {

// A KeyboardEvent's `key` and `code`. Letters go by `key`, which follows the layout: on AZERTY
// the key labelled Z is Key::Z although its code is "KeyW". Digits go by `key` and fall back on
// the code of the digit row, where AZERTY puts punctuation; every other key goes by its code.
// Key::NONE for keys the engine does not know.
Key KeyFromDom(const std::string& key, const std::string& code);

// True when the page keeps the browser's own meaning of the key (no preventDefault): keys the
// engine does not know, the function keys (F5 reloads, F11 is full screen) and any chord with
// Ctrl, Alt or Meta. The game's keys would otherwise scroll the page or type into it.
bool KeepsBrowserMeaning(Key key, bool ctrl, bool alt, bool meta);

// A DOM mouse button (0 left, 1 middle, 2 right, 3 back, 4 forward) as the engine's (0 left,
// 1 right, 2 middle, then the extra ones); -1 for others.
int32_t EngineButtonFromDom(int32_t domButton);

// The screen pixel under a pointer `pos` CSS pixels from the canvas's edge, along one axis of a
// canvas displayed `size` CSS pixels long: clamped so that the page around the canvas reports the
// nearest edge, as the window's bars do.
int32_t CanvasToScreen(double pos, double size, int32_t screenSize);

// The canvas's displayed size in CSS pixels: the picture's own size when it fits the viewport,
// otherwise the largest size of the same aspect that fits, in whole device pixels.
struct CssSize {
  double w = 0.0;
  double h = 0.0;
};
CssSize FitCanvas(int32_t pictureW, int32_t pictureH, double viewW, double viewH,
                  double devicePixelRatio);

// Several physical keys can be one engine key (both Shifts, both Enters). The engine key goes up
// only when the last of them is released.
class HeldCodes {
 public:
  // True when `key` was up before.
  bool Down(const std::string& code, Key key);
  // True when no other held code still holds `key`.
  bool Up(const std::string& code, Key key);
  void Clear() { held_.clear(); }

 private:
  struct Held {
    std::string code;
    Key key;
  };
  std::vector<Held> held_;
};

}  // namespace olc
