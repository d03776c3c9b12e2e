// 16-bit PCM WAV files, mono, for the replay tool and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

// Samples in -1..1, rounded to 16 bits (values beyond full scale are held at it).
bool WriteWav(const std::string& path, const std::vector<float>& samples, int32_t nRate);

struct Wav {
  int32_t nRate = 0;
  std::vector<int16_t> samples;
};
// Reads what WriteWav writes (16-bit PCM mono); false, with the reason, for anything else.
bool ReadWav(const std::string& path, Wav* wav, std::string* why);

int16_t ToPcm16(float x);

}  // namespace sound
