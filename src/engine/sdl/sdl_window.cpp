// The window back end: SDL's event loop and the presentation run on the program's first thread,
// OnUserCreate and the frames on an engine thread of their own. The two meet only in the
// hand-over below and in the engine's thread-safe InputQueue.
//
// The window shows the 256 x 240 screen itself, scaled by the renderer (nearest neighbour) to the
// largest whole multiple that fits, and draws the frame's texts above it as blocks of window
// pixels at that size: the CPU never builds a window-sized picture.
#include "olc/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "drawing_window.h"
#include "letterbox.h"
#include "sdl_gamepad.h"
#include "olc/frame_pacer.h"
#include "sdl_keys.h"

namespace olc {
namespace {

// Upper bound on one wait for events; frames and the engine's end wake the first thread sooner
// through a pushed event, so this only bounds the delay should a wake-up be lost.
constexpr Uint32 kEventWaitMs = 100;  // ms

// The largest window: this many whole multiples of the screen (fewer when the renderer's
// textures are smaller). A larger window would only cost memory: 8 x is 2048 x 1920.
constexpr int32_t kMaxMultiple = 8;

// While the window is hidden or minimised nothing is presented and frames run at most this
// often; the game's rules take any frame time.
constexpr double kHiddenFrameSeconds = 1.0 / 30.0;  // s

using Clock = std::chrono::steady_clock;

// Everything the two threads share besides the InputQueue; every field is guarded by `mutex`.
// A frame changes hands by swapping buffers, never by copying under the lock.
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
  bool sourceEnded = false;  // a frame source has no more frames: its last picture stands
};

void Report(const std::string& who, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", who.c_str(), why.c_str());
}

// SDL's stand-in drivers show nothing ("evdev" is the dummy one reading input devices). SDL picks
// them by itself when there is no display, and a window nobody can see is a failure unless the
// user asked for one.
bool IsStandInDriver(const char* driver) {
  return driver != nullptr &&
         (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
          SDL_strcasecmp(driver, "evdev") == 0);
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// The drivers SDL may try when the user names none: the real ones, in SDL's order. Wayland is left
// out when it cannot connect anyway, because its library then prints a line of its own.
std::string DriversToTry() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (driver == nullptr || IsStandInDriver(driver)) continue;
    if (SDL_strcasecmp(driver, "wayland") == 0 && !EnvSet("WAYLAND_DISPLAY") &&
        !EnvSet("XDG_RUNTIME_DIR"))
      continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

bool DriverRequested(const char* driver) {
  const char* env = std::getenv("SDL_VIDEODRIVER");
  if (env == nullptr) return false;
  // SDL accepts a comma-separated list of drivers to try.
  std::string list(env);
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return true;
    start = end + 1;
  }
  return false;
}

// SDL button numbers to the engine's: 0 left, 1 right, 2 middle, then the extra buttons.
int32_t EngineButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

void Wake(Uint32 eventType) {
  SDL_Event event;
  SDL_zero(event);
  event.type = eventType;
  SDL_PushEvent(&event);
}

bool QuitRequested(HandOver& handOver) {
  std::lock_guard<std::mutex> lock(handOver.mutex);
  return handOver.quit || handOver.failed;
}

// A frame source's next frame, once its time has come: false when the user closed the window
// first or it failed. A source with no more frames holds the last picture until then.
bool WaitForSourcedFrame(PixelGameEngine::FrameSource& source, HandOver& handOver,
                         Clock::time_point* due, float* dt) {
  const bool bMore = source.NextFrame(dt);
  std::unique_lock<std::mutex> lock(handOver.mutex);
  auto closed = [&] { return handOver.quit || handOver.failed; };
  if (!bMore) {
    handOver.sourceEnded = true;
    handOver.changed.wait(lock, closed);
    return false;
  }
  // A recorded stall is waited out as it was, up to a day: the clock's nanoseconds hold some
  // 292 years, and a frame time may be any float.
  constexpr double kLongestSourcedWait = 86400.0;  // s
  const double wait = *dt <= kLongestSourcedWait ? double(*dt) : kLongestSourcedWait;
  *due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
  return !handOver.changed.wait_until(lock, *due, closed);
}

// The pacer's clock on the engine thread: its sleep ends early when the user closes the window,
// so that a low frame cap does not hold up the close.
class PacingClock : public PacerClock {
 public:
  explicit PacingClock(HandOver& handOver) : handOver_(handOver) {}
  Time Now() override { return SteadyPacerClock().Now(); }
  void SleepUntil(Time t) override {
    const std::chrono::steady_clock::time_point until(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(t));
    std::unique_lock<std::mutex> lock(handOver_.mutex);
    handOver_.changed.wait_until(lock, until,
                                 [this] { return handOver_.quit || handOver_.failed; });
  }

 private:
  HandOver& handOver_;
};

// The engine thread: OnUserCreate, then one frame after another until the user closes the window
// or an OnUserUpdate returns false, then OnUserDestroy, which may refuse the user's close and let
// the frames go on. The game's own stop is final, and so is a failure of the window.
void EngineLoop(PixelGameEngine& engine, HandOver& handOver, Uint32 wakeEvent) {
  const bool created = engine.CoreCreate();
  PacingClock clock(handOver);
  FramePacer pacer(engine.FrameCap(), clock);
  if (created) {
    std::string handedTitle;  // the window opens with an empty title
    FrameImage back;          // the engine thread's own buffer; filled outside the lock
    PixelGameEngine::FrameSource* source = engine.GetFrameSource();
    for (;;) {
      Clock::time_point last = Clock::now();  // the first frame counts from here, not the loading
      Clock::time_point due = last;           // with a source: when its next frame is due
      while (!QuitRequested(handOver)) {
        float dt = 0.0f;
        if (source != nullptr && !WaitForSourcedFrame(*source, handOver, &due, &dt)) break;
        const Clock::time_point now = Clock::now();
        if (source == nullptr) {
          dt = std::chrono::duration<float>(now - last).count();
          last = now;
        }
        engine.CoreFrame(dt);
        engine.CopyFrame(&back);

        std::unique_lock<std::mutex> lock(handOver.mutex);
        // Compose ahead while the last frame is shown, but never overtake it: every frame is
        // presented once.
        handOver.changed.wait(
            lock, [&] { return !handOver.frameReady || handOver.quit || handOver.failed; });
        if (handOver.quit || handOver.failed) break;
        std::swap(back, handOver.frame);
        handOver.frameReady = true;
        if (engine.Title() != handedTitle) {
          handedTitle = engine.Title();
          handOver.title = handedTitle;
          handOver.titleChanged = true;
        }
        Wake(wakeEvent);
        if (engine.StopRequested()) break;
        // Nobody sees a hidden window: no faster than its own rate until it is shown again.
        const Clock::time_point next =
            now + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(kHiddenFrameSeconds));
        handOver.changed.wait_until(lock, next, [&] {
          return !handOver.hidden || handOver.quit || handOver.failed;
        });
        lock.unlock();
        if (source == nullptr) pacer.Wait();  // a source's frames keep their own times
      }
      if (engine.CoreDestroy() || engine.StopRequested()) break;
      std::lock_guard<std::mutex> lock(handOver.mutex);
      if (handOver.failed) break;
      handOver.quit = false;
    }
  }
  {
    std::lock_guard<std::mutex> lock(handOver.mutex);
    handOver.createFailed = !created;
    handOver.engineDone = true;
  }
  Wake(wakeEvent);
}

// The largest window size: kMaxMultiple multiples of the screen, fewer when the renderer says its
// textures (and so its drawing surfaces) cannot be that large.
struct WindowLimits {
  PixelShape shape;
  int32_t maxMultiple = kMaxMultiple;
  int32_t maxW = 0;  // window pixels
  int32_t maxH = 0;
};

WindowLimits LimitsFor(SDL_Renderer* renderer, int32_t screenW, int32_t screenH, PixelShape shape) {
  WindowLimits limits;
  limits.shape = shape;
  const int64_t unitW = int64_t(screenW) * shape.w;
  const int64_t unitH = int64_t(screenH) * shape.h;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0)
      limits.maxMultiple = std::min<int64_t>(limits.maxMultiple, info.max_texture_width / unitW);
    if (info.max_texture_height > 0)
      limits.maxMultiple = std::min<int64_t>(limits.maxMultiple, info.max_texture_height / unitH);
  }
  limits.maxMultiple = std::max(limits.maxMultiple, 1);
  limits.maxW = int32_t(unitW * limits.maxMultiple);
  limits.maxH = int32_t(unitH * limits.maxMultiple);
  return limits;
}

// SDL's objects, released in reverse order on every path.
struct SdlSession {
  bool initialised = false;
  SDL_Window* window = nullptr;
  DrawingWindow drawing;  // inside `window`; what the renderer draws on
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;  // the engine's screen, screen-sized
  WindowLimits limits;
  bool filtering = false;  // DropOversizeEvents is SDL's event filter, reading `limits`

  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    if (filtering) SDL_SetEventFilter(nullptr, nullptr);
    if (screen) SDL_DestroyTexture(screen);
    if (renderer) SDL_DestroyRenderer(renderer);
    DestroyDrawingWindow(&drawing);
    if (window) SDL_DestroyWindow(window);
    if (initialised) SDL_Quit();
  }
};

// The screen texture: streaming, the picture's byte order, replacing what is below it, scaled by
// whole multiples with no smoothing.
SDL_Texture* CreateScreenTexture(SDL_Renderer* renderer, int32_t w, int32_t h) {
  // The screen's bytes are r, g, b, a in memory, which is what RGBA32 names on any byte order.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (texture == nullptr) return nullptr;
  // The window has no alpha to blend with.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

// SDL's event filter, ahead of everything else that watches events (the renderer among them):
// a size past the limit never reaches the renderer, which would otherwise make its drawing
// surface that large (gigabytes, or a size that overflows SDL's own arithmetic) before the
// window is brought back within the limit.
int DropOversizeEvents(void* userdata, SDL_Event* event) {
  const WindowLimits& limits = *static_cast<const WindowLimits*>(userdata);
  if (event->type != SDL_WINDOWEVENT) return 1;
  const SDL_WindowEvent& e = event->window;
  if (e.event != SDL_WINDOWEVENT_RESIZED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return 1;
  return e.data1 <= limits.maxW && e.data2 <= limits.maxH ? 1 : 0;
}

// The first thread's side: events into the InputQueue, frames onto the window.
class EventLoop {
 public:
  EventLoop(PixelGameEngine& engine, SdlSession& sdl, HandOver& handOver, std::string who,
            WindowLimits limits)
      : input_(engine.Input()),
        bDeviceInput_(engine.GetFrameSource() == nullptr),
        sdl_(sdl),
        handOver_(handOver),
        who_(std::move(who)),
        limits_(limits),
        screenW_(engine.Screen().width),
        screenH_(engine.Screen().height),
        pads_(engine.Input()) {}

  // Runs until the engine thread has finished; true when OnUserCreate succeeded and the window
  // never failed.
  bool Run() {
    Present();  // black while OnUserCreate loads
    for (;;) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, kEventWaitMs)) {
        do {
          Handle(event);
        } while (SDL_PollEvent(&event));
      }
      WatchVisibility();
      WithinLimits();

      bool fresh = false;
      bool retitle = false;
      bool done = false;
      bool createFailed = false;
      std::string title;
      {
        std::lock_guard<std::mutex> lock(handOver_.mutex);
        if (handOver_.frameReady) {
          std::swap(shown_, handOver_.frame);
          handOver_.frameReady = false;
          fresh = true;
        }
        if (handOver_.titleChanged) {
          title = handOver_.title;
          handOver_.titleChanged = false;
          retitle = true;
        }
        done = handOver_.engineDone;
        createFailed = handOver_.createFailed;
      }
      if (fresh) {
        handOver_.changed.notify_all();
        uploaded_ = false;
        haveFrame_ = true;
      }
      if (retitle) SDL_SetWindowTitle(sdl_.window, title.c_str());
      if ((fresh || redraw_) && !hidden_ && !failed_) Present();
      redraw_ = false;
      if (fresh && !hidden_ && !failed_) ShowSystemCursor();
      if (done) return !createFailed && !failed_;
    }
  }

 private:
  // ---- Events ----
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        RequestQuit();
        return;
      case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        return;
      case SDL_RENDER_DEVICE_RESET:
        // The renderer lost its textures, whoever gives the input: make the screen's again and
        // upload it anew.
        RecreateScreenTexture();
        return;
      case SDL_KEYDOWN:
        // The window's own keys, not the game's, also while a frame source plays.
        if (!event.key.repeat && IsFullScreenToggle(event.key.keysym)) {
          ToggleFullScreen();
          return;
        }
        break;
      default:
        break;
    }
    if (bDeviceInput_) {
      if (pads_.Handle(event)) return;
      HandleInput(event);
    } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
      // While a frame source plays, Esc is the one key that counts; once it has ended, any key
      // closes, as the close button does.
      bool bEnded = false;
      {
        std::lock_guard<std::mutex> lock(handOver_.mutex);
        bEnded = handOver_.sourceEnded;
      }
      if (bEnded || event.key.keysym.sym == SDLK_ESCAPE) RequestQuit();
    }
  }

  void HandleInput(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN: {
        if (event.key.repeat) break;  // only real presses count
        const Key key = KeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
        if (key != Key::NONE && heldKeys_.Down(event.key.keysym.sym, key)) input_.KeyDown(key);
        break;
      }
      case SDL_KEYUP: {
        const Key key = KeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
        if (key != Key::NONE && heldKeys_.Up(event.key.keysym.sym, key)) input_.KeyUp(key);
        break;
      }
      case SDL_MOUSEMOTION:
        MouseTo(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MouseTo(event.button.x, event.button.y);
        const int32_t button = EngineButton(event.button.button);
        if (button < 0) break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
          input_.MouseDown(uint32_t(button));
        else
          input_.MouseUp(uint32_t(button));
        break;
      }
      default:
        break;
    }
  }

  // F11, or Alt+Enter (either Alt, either Enter).
  static bool IsFullScreenToggle(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11) return true;
    return (key.mod & KMOD_ALT) != 0 &&
           (key.sym == SDLK_RETURN || key.sym == SDLK_RETURN2 || key.sym == SDLK_KP_ENTER);
  }

  // Full screen at the desktop's resolution and back; SDL gives the window back its size and
  // place, and the letterbox and the mouse follow the new size by themselves.
  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(sdl_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(sdl_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Report("window", std::string("cannot change to or from full screen: ") + SDL_GetError());
    }
    redraw_ = true;
  }

  void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        RequestQuit();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (bDeviceInput_) input_.SetFocus(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        heldKeys_.Clear();
        if (bDeviceInput_) input_.SetFocus(false);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        redraw_ = true;
        break;
      default:
        break;
    }
  }

  void RequestQuit() {
    {
      std::lock_guard<std::mutex> lock(handOver_.mutex);
      handOver_.quit = true;
    }
    handOver_.changed.notify_all();
  }

  // Window coordinates through the letterbox to screen pixels.
  void MouseTo(int32_t windowX, int32_t windowY) {
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(sdl_.window, &windowW, &windowH);
    const WindowView view = ViewOf(windowW, windowH);
    input_.MouseMove(WindowToScreen(windowX, view.box.x, view.box.w, screenW_),
                     WindowToScreen(windowY, view.box.y, view.box.h, screenH_));
  }

  // Hidden or minimised: the engine thread slows down and nothing is presented; shown again:
  // the frames run at full speed and the last one is presented.
  void WatchVisibility() {
    const Uint32 flags = SDL_GetWindowFlags(sdl_.window);
    const bool hidden = (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (!hidden) redraw_ = true;
    {
      std::lock_guard<std::mutex> lock(handOver_.mutex);
      handOver_.hidden = hidden;
    }
    handOver_.changed.notify_all();
  }

  // ---- Presentation ----
  WindowView ViewOf(int32_t outputW, int32_t outputH) const {
    return ViewFor(outputW, outputH, screenW_, screenH_, limits_.shape, limits_.maxMultiple);
  }

  // A window larger than the limit (no window manager enforces the maximum size) is asked back
  // to it and shows nothing meanwhile; the drawing window keeps its last size. Within the limit
  // the drawing window follows the window's size.
  bool WithinLimits() {
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(sdl_.window, &windowW, &windowH);
    if (windowW <= limits_.maxW && windowH <= limits_.maxH) {
      SizeDrawingWindow(sdl_.drawing, windowW, windowH);
      return true;
    }
    SDL_SetWindowSize(sdl_.window, std::min(windowW, limits_.maxW),
                      std::min(windowH, limits_.maxH));
    return false;
  }

  // The pad's pointer lives in the engine's input, not in the system's cursor, which stays where
  // the mouse left it: while the pad moves the pointer the game draws its own and the system's
  // is hidden, until the mouse moves again.
  void ShowSystemCursor() {
    const bool show = !input_.PadPointer();
    if (show == cursorShown_) return;
    cursorShown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  void Present() {
    if (!WithinLimits()) return;
    int outputW = 0;
    int outputH = 0;
    if (SDL_GetRendererOutputSize(sdl_.renderer, &outputW, &outputH) != 0) {
      return Fail("cannot read the window's drawing size");
    }
    const WindowView view = ViewOf(outputW, outputH);
    // Bars, or nothing to show yet: black first. A screen that fills the window covers it all.
    const bool covered = haveFrame_ && view.box.x == 0 && view.box.y == 0 &&
                         view.box.w == outputW && view.box.h == outputH;
    if (SDL_SetRenderDrawColor(sdl_.renderer, 0, 0, 0, 255) != 0 ||
        SDL_SetRenderDrawBlendMode(sdl_.renderer, SDL_BLENDMODE_NONE) != 0 ||
        (!covered && SDL_RenderClear(sdl_.renderer) != 0)) {
      return Fail("cannot clear the window");
    }
    if (haveFrame_) {
      if (!uploaded_) {
        if (SDL_UpdateTexture(sdl_.screen, nullptr, shown_.screen.data(),
                              screenW_ * int(sizeof(Pixel))) != 0) {
          return Fail("cannot upload the screen");
        }
        uploaded_ = true;
      }
      const SDL_Rect target{view.box.x, view.box.y, view.box.w, view.box.h};
      if (SDL_RenderCopy(sdl_.renderer, sdl_.screen, nullptr, &target) != 0) {
        return Fail("cannot draw the screen");
      }
      if (!DrawTexts(view)) return;
    }
    SDL_RenderPresent(sdl_.renderer);
  }

  // The frame's texts as blocks of window pixels, in call order, composed at the size shown so
  // that they match the headless twin's picture at that size pixel for pixel. A window too small
  // for one whole multiple gets the blocks of the screen-sized picture, shrunk.
  bool DrawTexts(const WindowView& view) {
    const bool whole = view.pixelW > 0;
    const int32_t pixelW = whole ? view.pixelW : 1;
    const int32_t pixelH = whole ? view.pixelH : 1;
    const int32_t pictureW = whole ? view.box.w : screenW_;
    const int32_t pictureH = whole ? view.box.h : screenH_;
    blocks_.Update(shown_.texts, pixelW, pixelH, pictureW, pictureH);
    for (size_t i = 0; i < shown_.texts.size(); ++i) {
      const DecalText& text = shown_.texts[i];
      const std::vector<Rect>& blocks = blocks_.Blocks(i);
      if (blocks.empty()) continue;
      rects_.clear();
      for (const Rect& b : blocks) {
        SDL_Rect r{b.x, b.y, b.w, b.h};
        if (!whole) {
          r.x = ShrunkEdge(b.x, pictureW, view.box.w);
          r.y = ShrunkEdge(b.y, pictureH, view.box.h);
          r.w = ShrunkEdge(b.x + b.w, pictureW, view.box.w) - r.x;
          r.h = ShrunkEdge(b.y + b.h, pictureH, view.box.h) - r.y;
        }
        r.x += view.box.x;
        r.y += view.box.y;
        rects_.push_back(r);
      }
      const Pixel c = text.colour;
      // An opaque colour replaces the pixels exactly; a see-through one is blended by the
      // renderer (within one level of the twin's rounding).
      const SDL_BlendMode mode = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      if (SDL_SetRenderDrawBlendMode(sdl_.renderer, mode) != 0 ||
          SDL_SetRenderDrawColor(sdl_.renderer, c.r, c.g, c.b, c.a) != 0 ||
          SDL_RenderFillRects(sdl_.renderer, rects_.data(), int(rects_.size())) != 0) {
        Fail("cannot draw the texts");
        return false;
      }
    }
    return true;
  }

  void RecreateScreenTexture() {
    if (sdl_.screen) SDL_DestroyTexture(sdl_.screen);
    sdl_.screen = CreateScreenTexture(sdl_.renderer, screenW_, screenH_);
    if (sdl_.screen == nullptr) return Fail("cannot make the screen texture again");
    uploaded_ = false;
    redraw_ = true;
  }

  // The window can show nothing more: one line on stderr, and the frames end (status 1).
  void Fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    std::fprintf(stderr, "%s: the window failed: %s: %s\n", who_.c_str(), what.c_str(),
                 SDL_GetError());
    {
      std::lock_guard<std::mutex> lock(handOver_.mutex);
      handOver_.failed = true;
    }
    handOver_.changed.notify_all();
  }

  InputQueue& input_;
  const bool bDeviceInput_;  // false while a frame source gives the input
  SdlSession& sdl_;
  HandOver& handOver_;
  const std::string who_;
  const WindowLimits limits_;
  const int32_t screenW_;
  const int32_t screenH_;
  FrameImage shown_;  // the frame on the window (or next on it)
  bool haveFrame_ = false;
  bool uploaded_ = false;  // shown_'s screen is in the texture
  bool redraw_ = false;
  bool hidden_ = false;
  bool failed_ = false;
  TextBlockCache blocks_;  // the shown frame's texts' blocks, kept while the texts stay the same
  std::vector<SDL_Rect> rects_;
  HeldKeys heldKeys_;
  Gamepads pads_;
  bool cursorShown_ = true;
};

class SdlWindow : public PixelGameEngine::Backend {
 public:
  rcode Run(PixelGameEngine& engine) override;
};

rcode SdlWindow::Run(PixelGameEngine& engine) {
  const std::string who = engine.sAppName.empty() ? std::string("window") : engine.sAppName;
  const int32_t screenW = engine.Screen().width;
  const int32_t screenH = engine.Screen().height;
  if (screenW <= 0 || screenH <= 0 || engine.PixelWidth() <= 0 || engine.PixelHeight() <= 0) {
    Report(who, "cannot open a window: the engine has no screen (Construct failed or not called)");
    return FAIL;
  }

  // Vsync only when Construct asked for it; the frames then wait for the display.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, engine.VSync() ? "1" : "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The software renderer draws into the window's own pixels. Left to itself SDL keeps those in a
  // texture of a hidden OpenGL renderer, which crashed drawing after a huge resize even once the
  // window was back within its limit.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  std::string tried;
  if (!EnvSet("SDL_VIDEODRIVER")) {
    tried = DriversToTry();
    if (tried.empty()) {
      Report(who, "cannot open a window: this SDL has no video driver that shows one");
      return FAIL;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, tried.c_str());
  }

  SdlSession sdl;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string why = "cannot open a window: SDL video failed to start";
    if (!tried.empty()) why += " (tried " + tried + ")";
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) why += "; no display is set";
    Report(who, why + ": " + SDL_GetError());
    SDL_Quit();
    return FAIL;
  }
  sdl.initialised = true;
  // Gamepads are a comfort: without them the game still runs on the keyboard and mouse.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Report(who, std::string("gamepads are not available: ") + SDL_GetError());
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsStandInDriver(driver) && !DriverRequested(driver)) {
    Report(who, std::string("cannot open a window: no display (SDL fell back to its '") + driver +
                    "' video driver; set SDL_VIDEODRIVER=" + driver + " to run without one)");
    return FAIL;
  }

  // Hidden until the renderer exists: an OpenGL renderer re-creates a window made without the
  // OpenGL flag, and a window shown before that would vanish under anyone who found it.
  sdl.window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                engine.PictureWidth(), engine.PictureHeight(),
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE |
                                    (engine.FullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (sdl.window == nullptr) {
    Report(who, std::string("cannot open a window: ") + SDL_GetError());
    return FAIL;
  }
  sdl.drawing = MakeDrawingWindow(sdl.window, engine.PictureWidth(), engine.PictureHeight());
  sdl.renderer =
      SDL_CreateRenderer(sdl.drawing.window, -1, engine.VSync() ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (sdl.renderer == nullptr) {
    Report(who, std::string("cannot create a renderer: ") + SDL_GetError());
    return FAIL;
  }
  sdl.limits =
      LimitsFor(sdl.renderer, screenW, screenH, ShapeOf(engine.PixelWidth(), engine.PixelHeight()));
  const WindowLimits& limits = sdl.limits;
  SDL_SetWindowMaximumSize(sdl.window, limits.maxW, limits.maxH);
  SDL_SetEventFilter(DropOversizeEvents, &sdl.limits);
  sdl.filtering = true;
  if (engine.PictureWidth() > limits.maxW || engine.PictureHeight() > limits.maxH) {
    SDL_SetWindowSize(sdl.window, std::min(engine.PictureWidth(), limits.maxW),
                      std::min(engine.PictureHeight(), limits.maxH));
  }
  sdl.screen = CreateScreenTexture(sdl.renderer, screenW, screenH);
  if (sdl.screen == nullptr) {
    Report(who, std::string("cannot create the screen texture: ") + SDL_GetError());
    return FAIL;
  }
  SDL_ShowWindow(sdl.window);

  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  if (wakeEvent == Uint32(-1)) {
    Report(who, std::string("cannot register an SDL event: ") + SDL_GetError());
    return FAIL;
  }

  if (engine.GetFrameSource() == nullptr) {
    engine.Input().SetFocus((SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_INPUT_FOCUS) != 0);
  }

  HandOver handOver;
  EventLoop loop(engine, sdl, handOver, who, limits);
  std::thread engineThread;
  try {
    engineThread = std::thread(EngineLoop, std::ref(engine), std::ref(handOver), wakeEvent);
  } catch (const std::system_error& e) {
    Report(who, std::string("cannot start the engine thread: ") + e.what());
    return FAIL;
  }
  const bool ok = loop.Run();
  engineThread.join();
  if (!ok) {
    bool createFailed = false;
    {
      std::lock_guard<std::mutex> lock(handOver.mutex);
      createFailed = handOver.createFailed;
    }
    if (createFailed) Report(who, "OnUserCreate failed");
    return FAIL;
  }
  return OK;
}

}  // namespace

std::unique_ptr<PixelGameEngine::Backend> MakeSdlWindow() {
  return std::make_unique<SdlWindow>();
}

}  // namespace olc
