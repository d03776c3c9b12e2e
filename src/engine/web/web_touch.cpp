// The page's touches into the engine. The page (web/touch.js) draws the controls, follows each
// touch and calls in here with what changed; the arithmetic of the canvas stays in web_input.
#include "olc/web_touch.h"

#include <emscripten.h>

#include <string>

#include "olc/backend.h"
#include "web_input.h"

namespace {

olc::PixelGameEngine* gEngine = nullptr;

EM_JS(void, skarrow_touch_begin, (), {
  Module.skarrowTouchSettings = {controls: [], keptClear: []};
});
EM_JS(void, skarrow_touch_control, (const char* name, const char* label), {
  Module.skarrowTouchSettings.controls.push({name: UTF8ToString(name), label: UTF8ToString(label)});
});
EM_JS(void, skarrow_touch_clear, (int x, int y, int w, int h), {
  Module.skarrowTouchSettings.keptClear.push({x: x, y: y, w: w, h: h});
});
EM_JS(void, skarrow_touch_end, (int screenW, int screenH), {
  Module.skarrowTouchSettings.screen = {w: screenW, h: screenH};
  if (Module.skarrowTouchReady) Module.skarrowTouchReady();
});

// A played recording puts its own input into the engine: the page's is left out.
bool Listening() {
  return gEngine != nullptr && olc::EngineCore(*gEngine).Source() == nullptr;
}

}  // namespace

namespace olc {

void WebListenTouch(PixelGameEngine& engine) {
  gEngine = &engine;
  skarrow_touch_begin();
  for (const TouchControl& c : engine.GetTouchSettings().controls) {
    skarrow_touch_control(c.name.c_str(), c.label.c_str());
  }
  for (const auto& a : engine.GetTouchSettings().keptClear) {
    skarrow_touch_clear(a[0], a[1], a[2], a[3]);
  }
  skarrow_touch_end(engine.ScreenWidth(), engine.ScreenHeight());
}

}  // namespace olc

// An on-screen control, by its number, goes down (1) or up (0).
extern "C" EMSCRIPTEN_KEEPALIVE void skarrow_touch_button(int32_t control, int32_t down) {
  if (!Listening() || control < 0) return;
  if (down != 0) {
    gEngine->Input().TouchDown(uint32_t(control));
  } else {
    gEngine->Input().TouchUp(uint32_t(control));
  }
}

// The touch that acts as the mouse, `x`, `y` CSS pixels from the canvas's corner on a canvas
// shown `w` x `h`: `phase` 0 puts the button down there, 1 moves, 2 lets go there.
extern "C" EMSCRIPTEN_KEEPALIVE void skarrow_touch_pointer(int32_t phase, double x, double y,
                                                           double w, double h) {
  if (!Listening()) return;
  olc::InputQueue& input = gEngine->Input();
  input.MouseMove(olc::CanvasToScreen(x, w, gEngine->ScreenWidth()),
                  olc::CanvasToScreen(y, h, gEngine->ScreenHeight()));
  if (phase == 0) input.MouseDown(0);
  if (phase == 2) input.MouseUp(0);
}
