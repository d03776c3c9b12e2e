// Sound out of the engine: a source of mono float samples that an audio device pulls from its
// own thread, and the device that does so. Back ends open devices; the program owns both.
#pragma once

#include <cstddef>
#include <cstdint>

namespace olc {

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Called on the device's thread: n samples in -1..1. Must not block, lock or allocate.
  virtual void Fill(float* out, size_t n) = 0;
};

// An open device; closing it (destroying it) stops the pulls before it returns.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int32_t SampleRate() const = 0;  // Hz
  // Whether the device pulls yet. Sounds posted before it does would pile up and then come all
  // at once, so the program posts only while this is true.
  virtual bool Running() const = 0;
};

}  // namespace olc
