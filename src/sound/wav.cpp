/*
 * Writes float samples as 16-bit mono WAV files and reads such files back. Both writers go through
 * WavFile: header, samples, Close, with Discard after a failure. A vector's length is known, so
 * its header is final at once; a track's length is known only after rendering, so its header
 * starts with a data size of zero and Close rewrites it. The reader relies on the same fixed
 * 44-byte layout.
 */
#include "sound/wav.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sound/track.h"

namespace sound {
namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint32_t kFmtChunkSize = 16;
constexpr size_t kHeaderSize = 44;  // bytes: RIFF, fmt and data chunk headers

// WAV fields are little-endian; shifting the bytes out one at a time gives that order on any host.
void Put16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}
// The cast to uint8_t keeps a byte above 0x7F from sign-extending over the higher ones. Callers
// must have checked that the bytes lie inside the string.
uint32_t Get(const std::string& in, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
  return v;
}

}  // namespace

// The range is symmetric, so -32768 is never produced. The clamp comes before the cast because
// converting a float outside the range of int16_t is undefined.
int16_t ToPcm16(float x) {
  const float scaled = std::nearbyint(x * 32767.0f);
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32767.0f) return -32767;
  return int16_t(scaled);
}

std::string Header(int32_t nRate, uint32_t dataBytes) {
  std::string out;
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes and a size of
  // 236.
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
  return out;
}

// The WAV written from pieces of samples: the header first with sizes told in advance or, when
// the length is known only at the end, mended then.
class WavFile {
 public:
  explicit WavFile(const std::string& path) : path_(path) {
    // Exclusive creation tells a file of this call from one that was there (or a device).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bCreated_ = fd >= 0;
    if (fd >= 0) ::close(fd);
    // A file that was already there fails the exclusive creation but is still opened and emptied
    // here; bCreated_ then stays false, so Discard does not remove it.
    file_ = std::fopen(path.c_str(), "wb");
  }
  ~WavFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  bool Open() const { return file_ != nullptr; }
  bool Put(const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  }
  bool Samples(const float* samples, size_t n) {
    pcm_.clear();
    for (size_t i = 0; i < n; ++i) Put16(pcm_, uint16_t(ToPcm16(samples[i])));
    nSamples_ += int64_t(n);
    return Put(pcm_);
  }
  int64_t Count() const { return nSamples_; }
  // The sizes written over the header's, then the file closed.
  bool Close(int32_t nRate, bool bMendHeader) {
    bool ok = true;
    if (bMendHeader) {
      // The new header has the same 44 bytes as the first, so the samples after it stay untouched.
      // At the cap of 2147483629 samples the data takes 4294967258 bytes, which still fits the
      // 32-bit field.
      ok = std::fseek(file_, 0, SEEK_SET) == 0 && Put(Header(nRate, uint32_t(nSamples_ * 2)));
    }
    ok = std::fflush(file_) == 0 && !std::ferror(file_) && ok;
    // ok stands last so that fclose runs even after an earlier failure. The pointer is cleared
    // next, which keeps Discard and the destructor from closing the file twice.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
  }
  void Discard() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (bCreated_) ::unlink(path_.c_str());
  }

 private:
  std::string path_;
  bool bCreated_ = false;
  std::FILE* file_ = nullptr;
  std::string pcm_;
  int64_t nSamples_ = 0;
};

bool WriteWav(const std::string& path, const std::vector<float>& samples, int32_t nRate) {
  if (int64_t(samples.size()) > kMostWavSamples) return false;
  WavFile file(path);
  if (!file.Open()) return false;
  if (!file.Put(Header(nRate, uint32_t(samples.size() * 2))) ||
      !file.Samples(samples.data(), samples.size()) || !file.Close(nRate, false)) {
    file.Discard();
    return false;
  }
  return true;
}

bool WriteWav(const std::string& path, const SoundTrack& track, std::string* why) {
  const std::string tooLong =
      "the sound is longer than a WAV holds (" + std::to_string(kMostWavSamples) + " samples)";
  // Refused before any work when the frames alone are too long.
  if (track.EndSample() > kMostWavSamples) {
    *why = tooLong;
    return false;
  }
  WavFile file(path);
  if (!file.Open()) {
    *why = std::strerror(errno);
    return false;
  }
  bool bTooLong = false;
  const bool ok = file.Put(Header(track.Rate(), 0)) &&
                  track.RenderTo([&](const float* samples, size_t n) {
                    // Checked before each piece is written, because the sounds still ringing after
                    // the last frame are not part of EndSample and can pass the cap on their own.
                    if (file.Count() + int64_t(n) > kMostWavSamples) {
                      bTooLong = true;
                      return false;
                    }
                    return file.Samples(samples, n);
                  }) &&
                  file.Close(track.Rate(), true);
  if (!ok) {
    *why = bTooLong ? tooLong : std::strerror(errno != 0 ? errno : EIO);
    file.Discard();
    return false;
  }
  return true;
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
  // The header check above guarantees at least 44 bytes, so the subtraction cannot wrap. Bytes
  // after the data chunk are accepted and ignored.
  if (dataBytes % 2 != 0 || in.size() - kHeaderSize < dataBytes) {
    *why = path + " has a data chunk longer than the file";
    return false;
  }
  // The result is filled only after the checks have passed, so a refused file leaves it as it was.
  wav->nRate = int32_t(Get(in, 24, 4));
  wav->samples.resize(dataBytes / 2);
  for (size_t i = 0; i < wav->samples.size(); ++i) {
    // Going through uint16_t brings the sign back: the bytes FF FF become -1.
    wav->samples[i] = int16_t(uint16_t(Get(in, kHeaderSize + 2 * i, 2)));
  }
  return true;
}

}  // namespace sound
