// The window back end: SDL's event loop and the presentation run on the program's first thread
// (event_loop.h, presenter.h), OnUserCreate and the frames on an engine thread of their own
// (engine_thread.h). The two meet only in the hand-over (hand_over.h) and in the engine's
// thread-safe InputQueue. This file opens the window and starts the two.
#include "olc/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

#include "drawing_window.h"
#include "engine_thread.h"
#include "event_loop.h"
#include "hand_over.h"
#include "letterbox.h"
#include "screen_texture.h"
#include "sdl_session.h"
#include "video_driver.h"
#include "window_limits.h"

namespace olc {
namespace {

// Wakes the first thread from its wait for events.
void Wake(Uint32 eventType) {
  SDL_Event event;
  SDL_zero(event);
  event.type = eventType;
  SDL_PushEvent(&event);
}

void Report(const std::string& who, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", who.c_str(), why.c_str());
}

class SdlWindow : public Backend {
 public:
  rcode Run(PixelGameEngine& engine) override;
};

rcode SdlWindow::Run(PixelGameEngine& engine) {
  const EngineCore core(engine);
  const std::string who = engine.sAppName.empty() ? std::string("window") : engine.sAppName;
  const int32_t screenW = engine.Screen().width;
  const int32_t screenH = engine.Screen().height;
  if (screenW <= 0 || screenH <= 0 || core.PixelWidth() <= 0 || core.PixelHeight() <= 0) {
    Report(who, "cannot open a window: the engine has no screen (Construct failed or not called)");
    return FAIL;
  }

  // Vsync only when Construct asked for it; the frames then wait for the display.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, core.VSync() ? "1" : "0");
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
                                    (core.FullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (sdl.window == nullptr) {
    Report(who, std::string("cannot open a window: ") + SDL_GetError());
    return FAIL;
  }
  sdl.drawing = MakeDrawingWindow(sdl.window, engine.PictureWidth(), engine.PictureHeight());
  sdl.renderer = CreateWindowRenderer(sdl.drawing.window, core.VSync());
  if (sdl.renderer == nullptr) {
    Report(who, std::string("cannot create a renderer: ") + SDL_GetError());
    return FAIL;
  }
  const PixelShape shape = ShapeOf(core.PixelWidth(), core.PixelHeight());
  sdl.limits = LimitsFor(sdl.renderer, screenW, screenH, shape);
  const WindowLimits& limits = sdl.limits;
  SDL_SetWindowMaximumSize(sdl.window, limits.maxW, limits.maxH);
  SDL_SetEventFilter(DropOversizeEvents, &sdl.limits);
  sdl.filtering = true;
  if (engine.PictureWidth() > limits.maxW || engine.PictureHeight() > limits.maxH) {
    SDL_SetWindowSize(sdl.window, std::min(engine.PictureWidth(), limits.maxW),
                      std::min(engine.PictureHeight(), limits.maxH));
  }
  // A window too large for the desktop opens smaller; one that fits opens as it always did.
  DesktopFit fit(std::min(engine.PictureWidth(), limits.maxW),
                 std::min(engine.PictureHeight(), limits.maxH), screenW * shape.w,
                 screenH * shape.h);
  fit.Open(sdl.window);
  if (!CreateScreenTexture(sdl.renderer, screenW, screenH, &sdl.screen)) {
    Report(who, std::string("cannot create the screen texture: ") + SDL_GetError());
    return FAIL;
  }
  SDL_ShowWindow(sdl.window);
  fit.Shown();

  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  if (wakeEvent == Uint32(-1)) {
    Report(who, std::string("cannot register an SDL event: ") + SDL_GetError());
    return FAIL;
  }

  const bool bDeviceInput = core.Source() == nullptr;
  if (bDeviceInput) {
    engine.Input().SetFocus((SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_INPUT_FOCUS) != 0);
  }

  HandOver handOver;
  EventLoop loop(engine, bDeviceInput, sdl, handOver, who, fit);
  std::thread engineThread;
  try {
    engineThread = std::thread([&engine, &handOver, wakeEvent] {
      EngineLoop(engine, handOver, [wakeEvent] { Wake(wakeEvent); });
    });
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

std::unique_ptr<Backend> MakeSdlWindow() {
  return std::make_unique<SdlWindow>();
}

}  // namespace olc
