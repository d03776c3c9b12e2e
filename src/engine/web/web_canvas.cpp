// The browser back end. Everything runs on the page's one thread: the browser's events go into
// the engine's InputQueue as they come, and each animation callback runs one frame through the
// frame driver and puts the composed picture on the canvas, so the page shows exactly what the
// headless twin composes.
#include "olc/web_canvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "changed_area.h"
#include "web_gamepad.h"
#include "web_input.h"

// The canvas is Module.canvas, the page's <canvas id="canvas">.
EM_JS(void, skarrow_canvas_setup, (int32_t w, int32_t h), {
  var canvas = Module.canvas;
  canvas.width = w;
  canvas.height = h;
  // Nearest-neighbour when the page scales the picture; the picture replaces what is below it.
  canvas.style.imageRendering = 'pixelated';
  Module.skarrowContext = canvas.getContext('2d', {alpha: false});
  Module.skarrowContext.imageSmoothingEnabled = false;
});

// The picture is viewed in place in the wasm memory; the view is made again when the memory grows.
// Only the area (x, y, aw, ah) is copied: the canvas keeps the rest.
EM_JS(void, skarrow_canvas_present,
      (const uint8_t* rgba, int32_t w, int32_t h, int32_t x, int32_t y, int32_t aw, int32_t ah), {
  var image = Module.skarrowImage;
  if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba) {
    image = Module.skarrowImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
  }
  Module.skarrowContext.putImageData(image, 0, 0, x, y, aw, ah);
});

// For the page's timing (and the benchmark): when the first picture was on the canvas.
EM_JS(void, skarrow_mark_first_frame, (), { performance.mark('skarrow-first-frame'); });

EM_JS(void, skarrow_canvas_rect, (double* left, double* top, double* width, double* height), {
  var rect = Module.canvas.getBoundingClientRect();
  HEAPF64[left >> 3] = rect.left;
  HEAPF64[top >> 3] = rect.top;
  HEAPF64[width >> 3] = rect.width;
  HEAPF64[height >> 3] = rect.height;
});

// The room the page leaves the canvas (web/bridge.js), else the whole viewport.
EM_JS(void, skarrow_viewport, (double* width, double* height), {
  var room = Module.skarrowCanvasRoom && Module.skarrowCanvasRoom();
  HEAPF64[width >> 3] = room ? room.width : document.documentElement.clientWidth;
  HEAPF64[height >> 3] = room ? room.height : document.documentElement.clientHeight;
});

EM_JS(int, skarrow_page_has_focus, (), {
  return document.hasFocus() && document.visibilityState === 'visible' ? 1 : 0;
});

// Only a test steps a page (web/bridge.js): its address cannot.
EM_JS(int, skarrow_stepped_page, (), { return Module.skarrowStepped ? 1 : 0; });

// While the page fetches what the game asked for (host_png.js) no frame runs.
EM_JS(int, skarrow_frames_held, (), { return Module.skarrowHeld ? 1 : 0; });

EM_JS(void, skarrow_expose_stepping, (), {
  // For tests: a stepped page runs no frame by itself; skarrowStep(n, dt) runs n
  // frames of dt seconds and shows the last, waiting (its promise) while the frames are held.
  Module.skarrowStep = function step(frames, dt) {
    var ran = Module._skarrow_step(frames, dt);
    var held = Module.skarrowHeld;
    if (ran < frames && held) return held.then(function () { return step(frames - ran, dt); });
  };
});

namespace olc {
namespace {

// A played recording catches up at most this many frames in one animation callback, and owes
// at most this much page time: a page that cannot keep up plays slower, not in jumps.
constexpr int32_t kMaxSourcedFramesPerCallback = 64;
constexpr double kMaxOwedS = 0.25;  // s

class WebCanvas;
WebCanvas* gStepped = nullptr;  // the back end a stepped page drives

class WebCanvas : public Backend {
 public:
  rcode Run(PixelGameEngine& engine) override {
    engine_ = &engine;
    driver_ = std::make_unique<FrameDriver>(engine);
    pictureW_ = engine.PictureWidth();
    pictureH_ = engine.PictureHeight();
    if (pictureW_ <= 0 || pictureH_ <= 0) {
      std::fprintf(stderr, "page: the engine has no screen (Construct failed or not called)\n");
      return FAIL;
    }
    skarrow_canvas_setup(pictureW_, pictureH_);
    Fit();
    Listen();
    engine.Input().SetFocus(skarrow_page_has_focus() != 0);
    if (!driver_->Create()) {
      std::fprintf(stderr, "page: OnUserCreate failed\n");
      driver_->End();
      return FAIL;
    }
    if (skarrow_stepped_page()) {
      gStepped = this;
      skarrow_expose_stepping();
      return OK;
    }
    // The first frame counts from here, not from the loading.
    driver_->StartClock(emscripten_performance_now() / 1000.0);
    emscripten_request_animation_frame_loop(&WebCanvas::OnAnimationFrame, this);
    return OK;
  }

  // One frame of the engine and, when `show`, its picture on the canvas; false once the game has
  // stopped.
  bool Frame(float fElapsedTime, bool show) {
    if (!driver_->Running()) return false;
    pads_.Poll(engine_->Input());
    driver_->Frame(fElapsedTime);
    if (show) Present();
    if (engine_->Title() != shownTitle_) {
      shownTitle_ = engine_->Title();
      emscripten_set_window_title(shownTitle_.c_str());
    }
    if (!driver_->Running()) {
      driver_->End();  // the game stopped
      return false;
    }
    return true;
  }

  void Present() {
    const std::vector<Pixel>& screen = engine_->Screen().pColData;
    const Sprite& size = engine_->Screen();
    const EngineCore& core = driver_->Core();
    const bool sameTexts = shownOnce_ && SameTexts(core.FrameTexts(), shownTexts_);
    const Rect area = shownOnce_ ? ChangedPictureArea(screen, shownScreen_, size.width, size.height,
                                                      sameTexts, core.PixelWidth(),
                                                      core.PixelHeight())
                                 : Rect{0, 0, pictureW_, pictureH_};
    if (!area.Empty()) {
      const std::vector<Pixel>& picture = engine_->Picture();
      skarrow_canvas_present(reinterpret_cast<const uint8_t*>(picture.data()), pictureW_,
                             pictureH_, area.x, area.y, area.w, area.h);
      shownScreen_ = screen;
      if (!sameTexts) shownTexts_ = core.FrameTexts();
    }
    if (!shownOnce_) {
      shownOnce_ = true;
      skarrow_mark_first_frame();
    }
  }

 private:
  static EM_BOOL OnAnimationFrame(double timeMs, void* self) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(self);
    // The callback's timestamp is when the frame began.
    const double dt = canvas.driver_->ClockTime(timeMs / 1000.0);
    // The time held is left out: the first frame after counts one callback's time.
    if (skarrow_frames_held() != 0) return EM_TRUE;
    if (canvas.Played()) return canvas.SourcedFrames(dt) ? EM_TRUE : EM_FALSE;
    return canvas.Frame(float(dt), true) ? EM_TRUE : EM_FALSE;
  }

 public:
  // With a frame source: the frames whose recorded times have passed in `seconds` more of the
  // page's time, then the picture; false once the source has no more (the picture stays).
  bool SourcedFrames(double seconds) {
    owedS_ += seconds;
    for (int32_t i = 0; i < kMaxSourcedFramesPerCallback; ++i) {
      if (!bPending_) {
        if (!driver_->SourcedTime(&pendingS_)) {
          Present();
          return false;
        }
        bPending_ = true;
      }
      if (owedS_ < double(pendingS_)) break;
      owedS_ -= double(pendingS_);
      bPending_ = false;
      if (!Frame(pendingS_, false)) return false;
    }
    // Behind by more than the frames allowed here: the page is slower than the recording.
    if (owedS_ > kMaxOwedS) owedS_ = kMaxOwedS;
    Present();
    return true;
  }

  // A played recording puts its own input into the engine: the page's is left out.
  bool Played() const { return driver_->Sourced(); }

  // The next frame of the source at once, whatever its time (a stepped page); false at its end.
  bool NextSourcedFrame() {
    float dt = 0.0f;
    if (!driver_->SourcedTime(&dt)) return false;
    return Frame(dt, false);
  }

 private:

  void Listen() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, this, true, &WebCanvas::OnKey);
    emscripten_set_keyup_callback(window, this, true, &WebCanvas::OnKey);
    emscripten_set_mousedown_callback("#canvas", this, true, &WebCanvas::OnMouse);
    // Up and move on the whole page: a button let go beside the canvas still comes up.
    emscripten_set_mouseup_callback(window, this, true, &WebCanvas::OnMouse);
    emscripten_set_mousemove_callback(window, this, true, &WebCanvas::OnMouse);
    emscripten_set_blur_callback(window, this, true, &WebCanvas::OnFocus);
    emscripten_set_focus_callback(window, this, true, &WebCanvas::OnFocus);
    emscripten_set_visibilitychange_callback(this, true, &WebCanvas::OnVisibility);
    emscripten_set_resize_callback(window, this, true, &WebCanvas::OnResize);
  }

  static EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* e, void* self) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(self);
    if (canvas.Played()) return EM_FALSE;
    const Key key = KeyFromDom(e->key, e->code);
    if (key != Key::NONE && !e->repeat) {
      if (eventType == EMSCRIPTEN_EVENT_KEYDOWN) {
        if (canvas.held_.Down(e->code, key)) canvas.engine_->Input().KeyDown(key);
      } else if (canvas.held_.Up(e->code, key)) {
        canvas.engine_->Input().KeyUp(key);
      }
    }
    return KeepsBrowserMeaning(key, e->ctrlKey, e->altKey, e->metaKey) ? EM_FALSE : EM_TRUE;
  }

  static EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* self) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(self);
    if (canvas.Played()) return EM_FALSE;
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    skarrow_canvas_rect(&left, &top, &width, &height);
    InputQueue& input = canvas.engine_->Input();
    const Sprite& screen = canvas.engine_->Screen();
    input.MouseMove(CanvasToScreen(e->clientX - left, width, screen.width),
                    CanvasToScreen(e->clientY - top, height, screen.height));
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const int32_t button = EngineButtonFromDom(e->button);
    if (button < 0) return EM_FALSE;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      input.MouseDown(uint32_t(button));
      return EM_TRUE;  // no text selection or drag from the canvas
    }
    input.MouseUp(uint32_t(button));
    return EM_FALSE;
  }

  static EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebCanvas*>(self)->SetFocus(eventType == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
  }

  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(self);
    canvas.SetFocus(!e->hidden && skarrow_page_has_focus() != 0);
    return EM_FALSE;
  }

  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebCanvas*>(self)->Fit();
    return EM_FALSE;
  }

  // A key let go while the page had no focus never sends its key-up here.
  void SetFocus(bool focused) {
    if (Played()) return;
    if (!focused) held_.Clear();
    engine_->Input().SetFocus(focused);
  }

  void Fit() {
    double viewW = 0.0, viewH = 0.0;
    skarrow_viewport(&viewW, &viewH);
    const CssSize size =
        FitCanvas(pictureW_, pictureH_, viewW, viewH, emscripten_get_device_pixel_ratio());
    emscripten_set_element_css_size("#canvas", size.w, size.h);
  }

  PixelGameEngine* engine_ = nullptr;
  std::unique_ptr<FrameDriver> driver_;  // made by Run, with the engine
  double owedS_ = 0.0;      // page time not yet spent on the source's frames
  float pendingS_ = 0.0f;   // the source's next frame, asked for and not yet run
  bool bPending_ = false;
  int32_t pictureW_ = 0;
  int32_t pictureH_ = 0;
  bool shownOnce_ = false;
  std::string shownTitle_;
  std::vector<Pixel> shownScreen_;     // the screen and texts of the picture on the canvas
  std::vector<DecalText> shownTexts_;
  HeldCodes held_;
  WebGamepads pads_;
};

}  // namespace

std::unique_ptr<Backend> MakeWebCanvas() {
  return std::make_unique<WebCanvas>();
}

}  // namespace olc

// The frames run: fewer than asked once the game has stopped or its frames are held.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t skarrow_step(int32_t frames, float fElapsedTime) {
  if (olc::gStepped == nullptr) return 0;
  const bool bPlayed = olc::gStepped->Played();
  int32_t ran = 0;
  while (ran < frames && skarrow_frames_held() == 0) {
    // A played recording's frames take their recorded times.
    if (!(bPlayed ? olc::gStepped->NextSourcedFrame() : olc::gStepped->Frame(fElapsedTime, false))) {
      break;
    }
    ++ran;
  }
  olc::gStepped->Present();
  return ran;
}
