// 16-bit PCM WAV files, mono, for the replay tool and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

class SoundTrack;

// The most samples a WAV of 16-bit mono holds: its RIFF size (36 bytes and the data) is 32 bits.
constexpr int64_t kMostWavSamples = (int64_t(UINT32_MAX) - 36) / 2;  // just under 2^31

// Samples in -1..1, rounded to 16 bits (values beyond full scale are held at it).
bool WriteWav(const std::string& path, const std::vector<float>& samples, int32_t nRate);
// The track's sound, rendered piece by piece into the file. On failure (too long, a full disk)
// false with why, and the file removed when this call created it.
bool WriteWav(const std::string& path, const SoundTrack& track, std::string* why);

struct Wav {
  int32_t nRate = 0;
  std::vector<int16_t> samples;
};
// Reads what WriteWav writes (16-bit PCM mono); false, with the reason, for anything else.
bool ReadWav(const std::string& path, Wav* wav, std::string* why);

int16_t ToPcm16(float x);

}  // namespace sound
