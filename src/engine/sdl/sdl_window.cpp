// The window back end: SDL's event loop and the presentation run on the program's first thread,
// OnUserCreate and the frames on an engine thread of their own. The two meet only in the
// hand-over below and in the engine's thread-safe InputQueue.
#include "olc/sdl_window.h"

#include <SDL.h>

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

#include "letterbox.h"
#include "sdl_keys.h"

namespace olc {
namespace {

// Upper bound on one wait for events; frames and the engine's end wake the first thread sooner
// through a pushed event, so this only bounds the delay should a wake-up be lost.
constexpr Uint32 kEventWaitMs = 100;  // ms

// Everything the two threads share besides the InputQueue; every field is guarded by `mutex`.
struct HandOver {
  std::mutex mutex;
  std::condition_variable taken;  // the picture was taken, or the user closed the window
  std::vector<Pixel> picture;
  bool pictureReady = false;
  std::string title;
  bool titleChanged = false;
  bool quit = false;        // the user closed the window; cleared when OnUserDestroy refuses
  bool engineDone = false;  // the engine thread has returned from its last call into the engine
  bool createFailed = false;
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
  return handOver.quit;
}

// The engine thread: OnUserCreate, then one frame after another until the user closes the window
// or an OnUserUpdate returns false, then OnUserDestroy, which may refuse the user's close and let
// the frames go on. The game's own stop is final.
void EngineLoop(PixelGameEngine& engine, HandOver& handOver, Uint32 wakeEvent) {
  using Clock = std::chrono::steady_clock;
  const bool created = engine.CoreCreate();
  if (created) {
    std::string handedTitle;  // the window opens with an empty title
    for (;;) {
      Clock::time_point last = Clock::now();  // the first frame counts from here, not the loading
      while (!QuitRequested(handOver)) {
        const Clock::time_point now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.CoreFrame(dt);

        std::unique_lock<std::mutex> lock(handOver.mutex);
        // Compose ahead while the last picture is shown, but never overtake it: every frame's
        // picture is presented once.
        handOver.taken.wait(lock, [&] { return !handOver.pictureReady || handOver.quit; });
        if (handOver.quit) break;
        handOver.picture.assign(engine.Picture().begin(), engine.Picture().end());
        handOver.pictureReady = true;
        if (engine.Title() != handedTitle) {
          handedTitle = engine.Title();
          handOver.title = handedTitle;
          handOver.titleChanged = true;
        }
        lock.unlock();
        Wake(wakeEvent);
        if (engine.StopRequested()) break;
      }
      if (engine.CoreDestroy() || engine.StopRequested()) break;
      std::lock_guard<std::mutex> lock(handOver.mutex);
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

// SDL's objects, released in reverse order on every path.
struct SdlSession {
  bool initialised = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (initialised) SDL_Quit();
  }
};

// The first thread's side: events into the InputQueue, pictures onto the window.
class EventLoop {
 public:
  EventLoop(PixelGameEngine& engine, SdlSession& sdl, HandOver& handOver)
      : input_(engine.Input()),
        sdl_(sdl),
        handOver_(handOver),
        pictureW_(engine.PictureWidth()),
        pictureH_(engine.PictureHeight()),
        pixelW_(engine.PixelWidth()),
        pixelH_(engine.PixelHeight()),
        screenW_(engine.Screen().width),
        screenH_(engine.Screen().height),
        shown_(size_t(pictureW_) * size_t(pictureH_)) {}

  // Runs until the engine thread has finished; true when OnUserCreate succeeded.
  bool Run() {
    Present();  // black while OnUserCreate loads
    for (;;) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, kEventWaitMs)) {
        do {
          Handle(event);
        } while (SDL_PollEvent(&event));
      }

      bool fresh = false;
      bool retitle = false;
      bool done = false;
      bool createFailed = false;
      std::string title;
      {
        std::lock_guard<std::mutex> lock(handOver_.mutex);
        if (handOver_.pictureReady) {
          shown_.swap(handOver_.picture);
          handOver_.pictureReady = false;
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
        handOver_.taken.notify_one();
        SDL_UpdateTexture(sdl_.texture, nullptr, shown_.data(), pictureW_ * int(sizeof(Pixel)));
        havePicture_ = true;
      }
      if (retitle) SDL_SetWindowTitle(sdl_.window, title.c_str());
      if (fresh || redraw_) Present();
      redraw_ = false;
      if (done) return !createFailed;
    }
  }

 private:
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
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

  void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        RequestQuit();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        input_.SetFocus(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        heldKeys_.Clear();
        input_.SetFocus(false);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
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
    handOver_.taken.notify_all();
  }

  // Window coordinates through the letterbox to screen pixels.
  void MouseTo(int32_t windowX, int32_t windowY) {
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(sdl_.window, &windowW, &windowH);
    const Box box = Letterbox(windowW, windowH, pictureW_, pictureH_);
    input_.MouseMove(WindowToScreen(windowX, box.x, box.w, pictureW_, pixelW_, screenW_),
                     WindowToScreen(windowY, box.y, box.h, pictureH_, pixelH_, screenH_));
  }

  void Present() {
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(sdl_.renderer, &outputW, &outputH);
    SDL_SetRenderDrawColor(sdl_.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl_.renderer);
    if (havePicture_) {
      const Box box = Letterbox(outputW, outputH, pictureW_, pictureH_);
      const SDL_Rect target{box.x, box.y, box.w, box.h};
      SDL_RenderCopy(sdl_.renderer, sdl_.texture, nullptr, &target);
    }
    SDL_RenderPresent(sdl_.renderer);
  }

  InputQueue& input_;
  SdlSession& sdl_;
  HandOver& handOver_;
  const int32_t pictureW_;
  const int32_t pictureH_;
  const int32_t pixelW_;
  const int32_t pixelH_;
  const int32_t screenW_;
  const int32_t screenH_;
  std::vector<Pixel> shown_;
  bool havePicture_ = false;
  bool redraw_ = false;
  HeldKeys heldKeys_;
};

class SdlWindow : public PixelGameEngine::Backend {
 public:
  rcode Run(PixelGameEngine& engine) override;
};

rcode SdlWindow::Run(PixelGameEngine& engine) {
  const std::string who = engine.sAppName.empty() ? std::string("window") : engine.sAppName;
  const int32_t pictureW = engine.PictureWidth();
  const int32_t pictureH = engine.PictureHeight();
  if (pictureW <= 0 || pictureH <= 0) {
    Report(who, "cannot open a window: the engine has no screen (Construct failed or not called)");
    return FAIL;
  }

  // Vsync only when Construct asked for it; the frames then wait for the display.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, engine.VSync() ? "1" : "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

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
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsStandInDriver(driver) && !DriverRequested(driver)) {
    Report(who, std::string("cannot open a window: no display (SDL fell back to its '") + driver +
                    "' video driver; set SDL_VIDEODRIVER=" + driver + " to run without one)");
    return FAIL;
  }

  // Hidden until the renderer exists: an OpenGL renderer re-creates a window made without the
  // OpenGL flag, and a window shown before that would vanish under anyone who found it.
  sdl.window =
      SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, pictureW, pictureH,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE |
                           (engine.FullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (sdl.window == nullptr) {
    Report(who, std::string("cannot open a window: ") + SDL_GetError());
    return FAIL;
  }
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, engine.VSync() ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (sdl.renderer == nullptr) {
    Report(who, std::string("cannot create a renderer: ") + SDL_GetError());
    return FAIL;
  }
  // The picture's bytes are r, g, b, a in memory, which is what RGBA32 names on any byte order.
  sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  pictureW, pictureH);
  if (sdl.texture == nullptr) {
    Report(who, std::string("cannot create the picture texture: ") + SDL_GetError());
    return FAIL;
  }
  // The picture replaces what is below it; the window has no alpha to blend with.
  SDL_SetTextureBlendMode(sdl.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(sdl.texture, SDL_ScaleModeNearest);
  SDL_ShowWindow(sdl.window);

  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  if (wakeEvent == Uint32(-1)) {
    Report(who, std::string("cannot register an SDL event: ") + SDL_GetError());
    return FAIL;
  }

  engine.Input().SetFocus((SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_INPUT_FOCUS) != 0);

  HandOver handOver;
  EventLoop loop(engine, sdl, handOver);
  std::thread engineThread;
  try {
    engineThread = std::thread(EngineLoop, std::ref(engine), std::ref(handOver), wakeEvent);
  } catch (const std::system_error& e) {
    Report(who, std::string("cannot start the engine thread: ") + e.what());
    return FAIL;
  }
  const bool created = loop.Run();
  engineThread.join();
  if (!created) {
    Report(who, "OnUserCreate failed");
    return FAIL;
  }
  return OK;
}

}  // namespace

std::unique_ptr<PixelGameEngine::Backend> MakeSdlWindow() {
  return std::make_unique<SdlWindow>();
}

}  // namespace olc
