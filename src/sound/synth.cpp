#include "sound/synth.h"

#include <cmath>

namespace sound {
namespace {

// The noise voice's shift register: 15 bits, taps 0 and 1, never all zero.
constexpr uint16_t kNoiseSeed = 0x4A3F;
constexpr int kNoiseBits = 15;

// Triangles are quantised to this many levels, like the small sound chips they imitate.
constexpr float kTriangleLevels = 16.0f;

int64_t SampleAt(float fSeconds, int32_t nRate) {
  return std::llround(double(fSeconds) * double(nRate));
}

float Envelope(const Note& note, float t) {
  if (t < note.fAttack) return t / note.fAttack;
  const float fReleaseStart = note.fLength - note.fRelease;
  if (t > fReleaseStart && note.fRelease > 0.0f) {
    const float f = (note.fLength - t) / note.fRelease;
    return f > 0.0f ? f : 0.0f;
  }
  return 1.0f;
}

// The correction that rounds a step of the wave off over one sample on each side, so that a
// square's edges do not fold back into the hearing range as harsh tones (t: cycles since the
// step, dt: cycles per sample).
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A pulse of the duty without its average, like a chip's output through its coupling capacitor:
// narrow pulses do not push the speaker to one side. The taller side reaches 1.
float Square(double phase, double dt, float duty) {
  double level = phase < duty ? 1.0 : -1.0;
  level += PolyBlep(phase, dt);
  level -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
  const double mean = 2.0 * duty - 1.0;
  const double tallest = 1.0 + std::fabs(mean);
  return float((level - mean) / tallest);
}

float Triangle(double phase) {
  // 0..1 → -1..1..-1, stepped.
  const double up = phase < 0.5 ? phase * 2.0 : 2.0 - phase * 2.0;
  const double stepped = std::floor(up * (kTriangleLevels - 1.0f) + 0.5) / (kTriangleLevels - 1.0f);
  return float(stepped * 2.0 - 1.0);
}

void RenderNote(const Note& note, int32_t nRate, std::vector<float>& out) {
  const int64_t first = SampleAt(note.fStart, nRate);
  const int64_t count = SampleAt(note.fLength, nRate);
  const double ratio = note.fToHz / note.fFromHz;
  double phase = 0.0;  // cycles, 0..1
  uint16_t lfsr = kNoiseSeed;
  float noiseLevel = 1.0f;
  for (int64_t i = 0; i < count && first + i < int64_t(out.size()); ++i) {
    const float t = float(double(i) / nRate);
    const double hz = note.fFromHz * std::pow(ratio, double(i) / double(count));
    const double step = hz / nRate;  // cycles per sample
    float level = 0.0f;
    switch (note.voice) {
      case Voice::kSquare:
        level = Square(phase, step, note.fDuty);
        break;
      case Voice::kTriangle:
        level = Triangle(phase);
        break;
      case Voice::kNoise:
        level = noiseLevel;
        break;
    }
    out[size_t(first + i)] += level * note.fVolume * Envelope(note, t);
    phase += step;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      const uint16_t bit = uint16_t((lfsr ^ (lfsr >> 1)) & 1u);
      lfsr = uint16_t((lfsr >> 1) | (bit << (kNoiseBits - 1)));
      noiseLevel = (lfsr & 1u) != 0 ? 1.0f : -1.0f;
    }
  }
}

}  // namespace

int64_t NotesLength(const std::vector<Note>& notes, int32_t nRate) {
  int64_t n = 0;
  for (const Note& note : notes) {
    const int64_t end = SampleAt(note.fStart, nRate) + SampleAt(note.fLength, nRate);
    if (end > n) n = end;
  }
  return n;
}

std::vector<float> RenderNotes(const std::vector<Note>& notes, int32_t nRate) {
  std::vector<float> out(size_t(NotesLength(notes, nRate)), 0.0f);
  for (const Note& note : notes) RenderNote(note, nRate, out);
  return out;
}

}  // namespace sound
