#include "sound/wav.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace sound {
namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint32_t kFmtChunkSize = 16;
constexpr size_t kHeaderSize = 44;  // bytes: RIFF, fmt and data chunk headers

void Put16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}
uint32_t Get(const std::string& in, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
  return v;
}

}  // namespace

int16_t ToPcm16(float x) {
  const float scaled = std::nearbyint(x * 32767.0f);
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32767.0f) return -32767;
  return int16_t(scaled);
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int32_t nRate) {
  const uint32_t dataBytes = uint32_t(samples.size() * sizeof(int16_t));
  std::string out;
  out.reserve(kHeaderSize + dataBytes);
  out += "RIFF";
  Put32(out, uint32_t(kHeaderSize - 8) + dataBytes);
  out += "WAVEfmt ";
  Put32(out, kFmtChunkSize);
  Put16(out, kPcmFormat);
  Put16(out, kChannels);
  Put32(out, uint32_t(nRate));
  Put32(out, uint32_t(nRate) * kChannels * (kBitsPerSample / 8));
  Put16(out, kChannels * (kBitsPerSample / 8));
  Put16(out, kBitsPerSample);
  out += "data";
  Put32(out, dataBytes);
  for (const float x : samples) Put16(out, uint16_t(ToPcm16(x)));
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), std::streamsize(out.size()));
  return bool(file);
}

bool ReadWav(const std::string& path, Wav* wav, std::string* why) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *why = "cannot read " + path;
    return false;
  }
  const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (in.size() < kHeaderSize || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 8, "WAVEfmt ") != 0 ||
      in.compare(36, 4, "data") != 0) {
    *why = path + " is not a WAV file as this program writes them";
    return false;
  }
  if (Get(in, 20, 2) != kPcmFormat || Get(in, 22, 2) != kChannels || Get(in, 34, 2) != kBitsPerSample) {
    *why = path + " is not 16-bit PCM mono";
    return false;
  }
  const uint32_t dataBytes = Get(in, 40, 4);
  if (dataBytes % 2 != 0 || in.size() - kHeaderSize < dataBytes) {
    *why = path + " has a data chunk longer than the file";
    return false;
  }
  wav->nRate = int32_t(Get(in, 24, 4));
  wav->samples.resize(dataBytes / 2);
  for (size_t i = 0; i < wav->samples.size(); ++i) {
    wav->samples[i] = int16_t(uint16_t(Get(in, kHeaderSize + 2 * i, 2)));
  }
  return true;
}

}  // namespace sound
