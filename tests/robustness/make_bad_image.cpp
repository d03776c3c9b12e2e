// Turns one good PNG into a broken or unexpected one, always the same way for the same seed.
//
//   make_bad_image KIND GOOD OUT [SEED]
//   make_bad_image pictures      the game's pictures, "FILE HANDLE" a line, in load order
//
// KIND: truncated   the first half of GOOD's bytes
//       random      as many bytes as GOOD, drawn from SEED
//       empty       no bytes at all
//       directory   OUT becomes an empty directory
//       huge        GOOD with its header claiming 100000 x 100000 pixels (checksum mended, so
//                   only the size is wrong)
//       wrongsize   a valid, fully opaque PNG whose size is none that the game uses
//       large       a valid PNG of 1800 x 1800 pixels: slow to load, for a close during loading
// Exit status 0 when OUT is written, 2 on a usage error or a file that cannot be read or written.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "olc/pixel_game_engine.h"

#include "game/pictures.h"

namespace {

constexpr uint32_t kHugeSide = 100000;  // pixels, claimed on both axes
constexpr int32_t kWrongWidth = 20;     // pixels
constexpr int32_t kWrongHeight = 12;
constexpr olc::Pixel kWrongColour(255, 0, 255);
constexpr int32_t kLargeSide = 1800;  // pixels: some hundredths of a second to decode

// The PNG layout: an 8-byte signature, then chunks of length, type, data and CRC. The first
// chunk is IHDR, whose data begins with the width and the height, big-endian.
constexpr size_t kSignatureBytes = 8;
constexpr size_t kIhdrType = kSignatureBytes + 4;
constexpr size_t kIhdrData = kIhdrType + 4;
constexpr size_t kIhdrDataBytes = 13;
constexpr size_t kIhdrCrc = kIhdrData + kIhdrDataBytes;

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

bool ReadAll(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "make_bad_image: %s\n", why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "pictures") {
    for (const PictureInfo& p : kLoadOrder) std::printf("%s %s\n", p.file, p.handle);
    return 0;
  }
  if (argc != 4 && argc != 5) {
    std::fprintf(
        stderr, "usage: %s truncated|random|empty|directory|huge|wrongsize|large GOOD OUT [SEED]\n",
        argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const std::string good = argv[2];
  const std::string out = argv[3];
  const uint32_t seed = argc == 5 ? uint32_t(std::strtoul(argv[4], nullptr, 10)) : 1u;

  std::remove(out.c_str());
  if (kind == "directory") {
    return ::mkdir(out.c_str(), 0755) == 0 ? 0 : Fail("cannot make directory " + out);
  }
  if (kind == "empty") return WriteAll(out, {}) ? 0 : Fail("cannot write " + out);
  if (kind == "wrongsize" || kind == "large") {
    olc::Sprite s = kind == "large" ? olc::Sprite(kLargeSide, kLargeSide)
                                    : olc::Sprite(kWrongWidth, kWrongHeight);
    for (olc::Pixel& p : s.pColData) p = kWrongColour;
    return olc::SavePng(out, s) == olc::OK ? 0 : Fail("cannot write " + out);
  }

  std::vector<uint8_t> bytes;
  if (!ReadAll(good, &bytes)) return Fail("cannot read " + good);
  if (kind == "truncated") {
    bytes.resize(bytes.size() / 2);
  } else if (kind == "random") {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (uint8_t& b : bytes) b = uint8_t(byte(rng));
  } else if (kind == "huge") {
    if (bytes.size() < kIhdrCrc + 4 ||
        std::string(bytes.begin() + kIhdrType, bytes.begin() + kIhdrData) != "IHDR") {
      return Fail(good + " does not begin with an IHDR chunk");
    }
    PutBigEndian(bytes, kIhdrData, kHugeSide);
    PutBigEndian(bytes, kIhdrData + 4, kHugeSide);
    PutBigEndian(bytes, kIhdrCrc, Crc32(bytes.data() + kIhdrType, 4 + kIhdrDataBytes));
  } else {
    return Fail("unknown kind " + kind);
  }
  return WriteAll(out, bytes) ? 0 : Fail("cannot write " + out);
}
