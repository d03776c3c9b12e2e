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
    float level = 0.0f;
    switch (note.voice) {
      case Voice::kSquare:
        level = phase < note.fDuty ? 1.0f : -1.0f;
        break;
      case Voice::kTriangle:
        level = Triangle(phase);
        break;
      case Voice::kNoise:
        level = noiseLevel;
        break;
    }
    out[size_t(first + i)] += level * note.fVolume * Envelope(note, t);
    phase += hz / nRate;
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
