// Looks for the game's sounds in what an audio device was given.
//
//   sound_probe find RAW EVENTS
//       RAW holds 32-bit float mono samples at 48 kHz, as SDL's disk driver writes them; EVENTS
//       names sounds started together, "CoinTaken+PopupOpened". Prints "found at sample N" and
//       exits 0 when the mixer's rendering of them appears in RAW sample for sample, alone over
//       its whole length; "not found" and 1 otherwise.
//   sound_probe silent RAW
//       Exits 0 when every sample is exactly 0, else prints the first sound sample and exits 1.
//
// Status 2 for bad usage or an unreadable file.
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/mixer.h"
#include "sound/sounds.h"

namespace {

constexpr float kSameSample = 1e-6f;  // the device got our floats unconverted

bool ReadFloats(const std::string& path, std::vector<float>* out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  out->resize(bytes.size() / sizeof(float));
  for (size_t i = 0; i < out->size(); ++i) {
    std::memcpy(&(*out)[i], bytes.data() + i * sizeof(float), sizeof(float));
  }
  return true;
}

bool ParseEvents(const std::string& names, sound::EventSet* events) {
  size_t start = 0;
  while (start <= names.size()) {
    size_t end = names.find('+', start);
    if (end == std::string::npos) end = names.size();
    const std::string name = names.substr(start, end - start);
    bool known = false;
    for (size_t i = 0; i < sound::kEventCount; ++i) {
      if (sound::EventName(sound::SoundEvent(i)) == name) {
        events->Add(sound::SoundEvent(i));
        known = true;
      }
    }
    if (!known) return false;
    start = end + 1;
  }
  return !events->Empty();
}

bool MatchesAt(const std::vector<float>& raw, size_t at, const std::vector<float>& want) {
  for (size_t i = 0; i < want.size(); ++i) {
    if (std::fabs(raw[at + i] - want[i]) > kSameSample) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!((mode == "find" && argc == 4) || (mode == "silent" && argc == 3))) {
    std::fprintf(stderr, "usage: sound_probe find RAW EVENT[+EVENT...] | silent RAW\n");
    return 2;
  }
  std::vector<float> raw;
  if (!ReadFloats(argv[2], &raw)) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  if (mode == "silent") {
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != 0.0f) {
        std::printf("sound at sample %zu of %zu: %g\n", i, raw.size(), double(raw[i]));
        return 1;
      }
    }
    std::printf("silent, %zu samples\n", raw.size());
    return 0;
  }
  sound::EventSet events;
  if (!ParseEvents(argv[3], &events)) {
    std::fprintf(stderr, "unknown sound in '%s'\n", argv[3]);
    return 2;
  }
  sound::Mixer mixer;
  mixer.Start(events);
  std::vector<float> want(mixer.Remaining());
  mixer.Render(want.data(), want.size());
  for (size_t at = 0; at + want.size() <= raw.size(); ++at) {
    if (raw[at] == want[0] && MatchesAt(raw, at, want)) {
      std::printf("found at sample %zu of %zu\n", at, raw.size());
      return 0;
    }
  }
  std::printf("not found in %zu samples (%zu sought)\n", raw.size(), want.size());
  return 1;
}
