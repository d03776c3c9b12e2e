/*
 * Lets a loop drive the engine step by step and copy out its finished frame. Close and End share
 * destroyAnswered_, so End does not repeat a Destroy that Close has made since the last frame.
 */
#include "olc/backend.h"

namespace olc {

void SetBackend(PixelGameEngine& engine, std::unique_ptr<Backend> backend) {
  engine.backend_ = std::move(backend);
}

void EngineCore::CopyFrame(FrameImage* out) const {
  const Sprite& screen = engine_.screen_;
  out->width = screen.width;
  out->height = screen.height;
  out->screen.assign(screen.pColData.begin(), screen.pColData.end());
  out->texts.assign(engine_.lastTexts_.begin(), engine_.lastTexts_.end());
  out->texts.insert(out->texts.end(), engine_.notice_.begin(), engine_.notice_.end());
}

bool FrameDriver::Create() {
  created_ = core_.Create();
  if (!created_) over_ = true;
  return created_;
}

bool FrameDriver::SourcedTime(float* fElapsedTime) const {
  PixelGameEngine::FrameSource* source = core_.Source();
  return source != nullptr && source->NextFrame(fElapsedTime);
}

// A clock that steps back gives 0 yet becomes the new base: after 5.0, a reading of 3.0 gives 0,
// then 4.0 gives 1.0.
double FrameDriver::ClockTime(double nowS) {
  const double dt = nowS > lastS_ ? nowS - lastS_ : 0.0;
  lastS_ = nowS;
  return dt;
}

void FrameDriver::Frame(float fElapsedTime) {
  destroyAnswered_ = false;
  core_.Frame(fElapsedTime);
}

bool FrameDriver::Close() {
  destroyAnswered_ = true;
  // Destroy stands first, so it runs even when a stop is already requested; its refusal does not
  // hold back such a stop.
  if (core_.Destroy() || core_.StopRequested()) over_ = true;
  return over_;
}

void FrameDriver::End() {
  over_ = true;
  if (destroyAnswered_) return;
  destroyAnswered_ = true;
  core_.Destroy();
}

}  // namespace olc
