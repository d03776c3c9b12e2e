/*
 * Renders each event's notes once into a buffer and plays it through voices that hold only an
 * event index and a position. Overlapping starts of one event therefore share its samples. Render
 * sums the voices, drops those that have ended, limits the sum and then applies the gain.
 */
#include "sound/mixer.h"

#include <cmath>

namespace sound {

float Limit(float x) {
  const float a = std::fabs(x);
  if (a <= kLimiterKnee) return x;
  const float room = kLimiterCeiling - kLimiterKnee;
  // The slope is 1 at the knee, so the curve joins without a kink: 0.99 in gives 0.7 + 0.29 *
  // tanh(1), about 0.92.
  const float y = kLimiterKnee + room * std::tanh((a - kLimiterKnee) / room);
  return x < 0.0f ? -y : y;
}

Mixer::Mixer(int32_t nRate, bool bRenderNow) : nRate_(nRate) {
  while (bRenderNow && Prepare()) {
  }
}

void Mixer::RenderEvent(SoundEvent e) {
  const size_t i = size_t(e);
  if (bRendered_[i]) return;
  rendered_[i] = RenderNotes(SoundNotes(e), nRate_);
  bRendered_[i] = true;
}

bool Mixer::Prepare() {
  while (nNextToPrepare_ < kEventCount && bRendered_[nNextToPrepare_]) ++nNextToPrepare_;
  if (nNextToPrepare_ == kEventCount) return false;
  RenderEvent(SoundEvent(nNextToPrepare_));
  return true;
}

void Mixer::Start(SoundEvent e) {
  RenderEvent(e);
  if (nPlaying_ == kMaxPlaying) {
    for (size_t i = 1; i < nPlaying_; ++i) playing_[i - 1] = playing_[i];
    --nPlaying_;
  }
  playing_[nPlaying_++] = Voice{uint8_t(e), 0};
}

void Mixer::Start(EventSet events) {
  for (size_t i = 0; i < kEventCount; ++i) {
    if (events.Has(SoundEvent(i))) Start(SoundEvent(i));
  }
}

void Mixer::StopAll() {
  nPlaying_ = 0;
}

size_t Mixer::Remaining() const {
  size_t n = 0;
  for (size_t v = 0; v < nPlaying_; ++v) {
    const size_t left = rendered_[playing_[v].event].size() - playing_[v].pos;
    if (left > n) n = left;
  }
  return n;
}

void Mixer::Render(float* out, size_t n) {
  for (size_t s = 0; s < n; ++s) out[s] = 0.0f;
  size_t kept = 0;
  for (size_t v = 0; v < nPlaying_; ++v) {
    Voice voice = playing_[v];
    const std::vector<float>& samples = rendered_[voice.event];
    size_t s = 0;
    for (; s < n && voice.pos < samples.size(); ++s) out[s] += samples[voice.pos++];
    // Compacts in place: kept never passes v, so no unread voice is overwritten, and the
    // oldest-first order that Start relies on for eviction survives.
    if (voice.pos < samples.size()) playing_[kept++] = voice;
  }
  nPlaying_ = kept;
  for (size_t s = 0; s < n; ++s) out[s] = Limit(out[s]);
  if (fGain_ != 1.0f) {
    for (size_t s = 0; s < n; ++s) out[s] *= fGain_;
  }
}

}  // namespace sound
