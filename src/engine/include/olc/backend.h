// The back ends' side of the engine: what the window, the page and the headless twin call on
// it, and the one frame driver they all run. Back ends and program entries include this; the
// game does not.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "olc/pixel_game_engine.h"

namespace olc {

// A way to show the engine's frames: it runs the engine from Start until the run is over.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual rcode Run(PixelGameEngine& engine) = 0;
};

// The back end that Start runs; only program entries and tests choose one.
void SetBackend(PixelGameEngine& engine, std::unique_ptr<Backend> backend);

// What a back end shows of one frame: the screen's pixels and the frame's texts above them.
struct FrameImage {
  int32_t width = 0;  // screen pixels
  int32_t height = 0;
  std::vector<Pixel> screen;     // row-major
  std::vector<DecalText> texts;  // in call order, then the program's notice
};

// The engine as a back end sees it: Construct's settings, the frame's steps and its results.
class EngineCore {
 public:
  explicit EngineCore(PixelGameEngine& engine) : engine_(engine) {}

  PixelGameEngine& Engine() const { return engine_; }
  bool FullScreen() const { return engine_.fullScreen_; }
  bool VSync() const { return engine_.vsync_; }
  int32_t FrameCap() const { return engine_.frameCap_; }
  int32_t PixelWidth() const { return engine_.pixelW_; }
  int32_t PixelHeight() const { return engine_.pixelH_; }
  PixelGameEngine::FrameSource* Source() const { return engine_.frameSource_; }
  // The program's requests (PixelGameEngine::AskFullScreenToggle, AskClose), each taken once,
  // and full screen as the window has it now.
  bool TakeFullScreenToggle() const { return engine_.fullScreenAsked_.exchange(false); }
  bool TakeCloseRequest() const { return engine_.closeAsked_.exchange(false); }
  void SetFullScreenNow(bool full) const { engine_.fullScreenNow_.store(full); }

  bool Create() const { return engine_.CoreCreate(); }
  // Latch input, OnUserUpdate, the observers, the title.
  void Frame(float fElapsedTime) const { engine_.CoreFrame(fElapsedTime); }
  bool Destroy() const { return engine_.CoreDestroy(); }
  // True once an OnUserUpdate has returned false.
  bool StopRequested() const { return engine_.stopRequested_; }

  const std::vector<DecalText>& FrameTexts() const { return engine_.lastTexts_; }
  // The last frame as a back end shows it, the program's notice above its texts, copied into *out (whose memory is reused).
  void CopyFrame(FrameImage* out) const;

 private:
  PixelGameEngine& engine_;
};

// The run of an engine, the same for every back end. The back end gives each frame's time (from
// its clock, or the frame source's) and says when the user closes or it can show no more; the
// driver keeps the rules:
//  - OnUserCreate first; when it fails no frame runs, and the run is over.
//  - An OnUserUpdate that returns false ends the run after its frame: the game's stop is final.
//  - The user's close asks OnUserDestroy, which may refuse it: the frames then go on.
//  - At the end of a run OnUserDestroy is called, unless it has already answered since the last
//    frame (a close it agreed to, or one it refused just before the back end gave up).
class FrameDriver {
 public:
  explicit FrameDriver(PixelGameEngine& engine) : core_(engine) {}

  // OnUserCreate; false when it failed (the run is over: End still owes OnUserDestroy).
  bool Create();
  // True while frames may run: created, the game has not stopped and the run is not over.
  bool Running() const { return created_ && !over_ && !core_.StopRequested(); }

  // The time of the next frame with a frame source: false when there is none or it has no more.
  bool Sourced() const { return core_.Source() != nullptr; }
  bool SourcedTime(float* fElapsedTime) const;
  // The frame clock, read in seconds on the back end's own clock: the first frame counts from
  // StartClock, each next one from the frame before. Never negative, even on a clock that is
  // not steady (a page's frame times can come before the moment its frames were started).
  void StartClock(double nowS) { lastS_ = nowS; }
  double ClockTime(double nowS);

  // One frame; Running() says afterwards whether the game asked to stop.
  void Frame(float fElapsedTime);
  // The user closes: OnUserDestroy decides. True when the run is over, false when the frames go
  // on.
  bool Close();
  // The run is over for good (the game stopped, the back end's frames ran out or it can show no
  // more): OnUserDestroy, unless it has answered since the last frame.
  void End();

  const EngineCore& Core() const { return core_; }

 private:
  EngineCore core_;
  bool created_ = false;
  bool over_ = false;
  bool destroyAnswered_ = false;  // OnUserDestroy has run since the last frame
  double lastS_ = 0.0;
};

}  // namespace olc
