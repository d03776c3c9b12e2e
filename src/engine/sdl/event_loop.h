// The window's first thread: SDL's events into the engine's InputQueue and the window's own
// keys, the frames the engine thread hands over onto the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "hand_over.h"
#include "olc/backend.h"
#include "presenter.h"
#include "sdl_gamepad.h"
#include "sdl_keys.h"
#include "sdl_session.h"
#include "window_limits.h"

namespace olc {

class EventLoop {
 public:
  EventLoop(PixelGameEngine& engine, bool bDeviceInput, SdlSession& sdl, HandOver& handOver,
            std::string who, DesktopFit& fit)
      : core_(engine),
        input_(engine.Input()),
        bDeviceInput_(bDeviceInput),
        sdl_(sdl),
        handOver_(handOver),
        screenW_(engine.Screen().width),
        screenH_(engine.Screen().height),
        presenter_(sdl, handOver, std::move(who), screenW_, screenH_),
        fit_(fit),
        pads_(engine.Input()) {}

  // Runs until the engine thread has finished; true when OnUserCreate succeeded and the window
  // never failed.
  bool Run();

 private:
  void Handle(const SDL_Event& event);
  void HandlePending();  // every event already queued
  void HandleInput(const SDL_Event& event);
  void HandleWindow(const SDL_WindowEvent& event);
  void ToggleFullScreen();
  void RequestQuit();
  void MouseTo(int32_t windowX, int32_t windowY);
  void WatchVisibility();
  void ShowSystemCursor();

  EngineCore core_;  // the program's requests of the window
  InputQueue& input_;
  const bool bDeviceInput_;  // false while a frame source gives the input
  SdlSession& sdl_;
  HandOver& handOver_;
  const int32_t screenW_;
  const int32_t screenH_;
  Presenter presenter_;
  DesktopFit& fit_;
  bool redraw_ = false;
  bool hidden_ = false;
  HeldKeys heldKeys_;
  Gamepads pads_;
  bool cursorShown_ = true;
};

}  // namespace olc
