#include "event_loop.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <utility>

namespace olc {
namespace {

// Upper bound on one wait for events; frames and the engine's end wake the first thread sooner
// through a pushed event, so this only bounds the delay should a wake-up be lost.
constexpr Uint32 kEventWaitMs = 100;  // ms
// Bound on the wait for the frame the engine thread draws once the last one is presented (a
// frame takes well under a millisecond): past it, a slow frame is announced by an SDL event, and
// the window's events are read meanwhile.
constexpr std::chrono::microseconds kDrawnFrameWait{5000};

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

// F11, or Alt+Enter (either Alt, either Enter).
bool IsFullScreenToggle(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  return (key.mod & KMOD_ALT) != 0 &&
         (key.sym == SDLK_RETURN || key.sym == SDLK_RETURN2 || key.sym == SDLK_KP_ENTER);
}

}  // namespace

bool EventLoop::Run() {
  presenter_.Present();  // black while OnUserCreate loads
  bool drawn = false;  // the engine thread's next frame (or its end) is in: no wait for events
  for (;;) {
    SDL_Event event;
    if (!drawn && SDL_WaitEventTimeout(&event, kEventWaitMs)) {
      Handle(event);
      HandlePending();
    }
    drawn = false;
    WatchVisibility();
    if (core_.TakeFullScreenToggle()) ToggleFullScreen();
    if (core_.TakeCloseRequest()) RequestQuit();
    fit_.Check(sdl_.window);
    presenter_.WithinLimits();

    bool retitle = false;
    bool done = false;
    bool createFailed = false;
    std::string title;
    {
      std::lock_guard<std::mutex> lock(handOver_.mutex);
      if (handOver_.titleChanged) {
        title = handOver_.title;
        handOver_.titleChanged = false;
        retitle = true;
      }
      done = handOver_.engineDone;
      createFailed = handOver_.createFailed;
    }
    // After `done` was read: once the engine thread is done, its last frame is taken here.
    const bool fresh = TakeFrame(handOver_, &presenter_.Frame());
    if (fresh) presenter_.Fresh();
    if (retitle) SDL_SetWindowTitle(sdl_.window, title.c_str());
    if ((fresh || redraw_) && !hidden_ && !presenter_.Failed()) presenter_.Present();
    redraw_ = false;
    // A present may wait a whole display period: what came in meanwhile goes to the input
    // before the engine thread latches its next frame, not a frame later.
    if (fresh) HandlePending();
    if (fresh && !hidden_ && !presenter_.Failed()) ShowSystemCursor();
    if (done) return !createFailed && !presenter_.Failed();
    // Presented, or never to be (hidden, failed): the engine thread draws the next frame now,
    // unless its frame cap or a frame source holds it back.
    if (fresh) drawn = FramePresentedAwaitingNext(handOver_, kDrawnFrameWait);
  }
}

void EventLoop::HandlePending() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void EventLoop::Handle(const SDL_Event& event) {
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
      presenter_.RecreateScreenTexture();
      redraw_ = true;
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

void EventLoop::HandleInput(const SDL_Event& event) {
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

// Full screen at the desktop's resolution and back; SDL gives the window back its size and
// place, and the letterbox and the mouse follow the new size by themselves.
void EventLoop::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(sdl_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(sdl_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::fprintf(stderr, "window: cannot change to or from full screen: %s\n", SDL_GetError());
  } else {
    core_.SetFullScreenNow(!full);
  }
  redraw_ = true;
}

void EventLoop::HandleWindow(const SDL_WindowEvent& event) {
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

void EventLoop::RequestQuit() {
  {
    std::lock_guard<std::mutex> lock(handOver_.mutex);
    handOver_.quit = true;
  }
  handOver_.changed.notify_all();
}

// Window coordinates through the letterbox to screen pixels.
void EventLoop::MouseTo(int32_t windowX, int32_t windowY) {
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(sdl_.window, &windowW, &windowH);
  const WindowView view = presenter_.ViewOf(windowW, windowH);
  input_.MouseMove(WindowToScreen(windowX, view.box.x, view.box.w, screenW_),
                   WindowToScreen(windowY, view.box.y, view.box.h, screenH_));
}

// Hidden or minimised: the engine thread slows down and nothing is presented; shown again:
// the frames run at full speed and the last one is presented.
void EventLoop::WatchVisibility() {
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

// The pad's pointer lives in the engine's input, not in the system's cursor, which stays where
// the mouse left it: while the pad moves the pointer the game draws its own and the system's is
// hidden, until the mouse moves again.
void EventLoop::ShowSystemCursor() {
  const bool show = !input_.PadPointer();
  if (show == cursorShown_) return;
  cursorShown_ = show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace olc
