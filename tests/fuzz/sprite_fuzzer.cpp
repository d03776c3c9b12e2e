// libFuzzer target for the PNG loader. The game only ever loads pictures from files, so each input
// is written to a file of its own and read back through olc::Sprite::LoadFromFile, the way the
// game's start-up reads Sprite/*.png. Besides the sanitizers' reports, any sprite left in a state
// that the drawing code could trip over aborts the run.
//
// libpng comes from the system, uninstrumented, so libFuzzer sees no coverage inside it. The
// target makes up for part of that with extra counters: the header's colour type, bit depth and
// interlacing, the chunk types present and the load's result, so that inputs reaching different
// decoder paths are kept apart in the corpus.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "olc/pixel_game_engine.h"

namespace {

constexpr int32_t kMaxImageSide = 8192;  // pixels: the loader's own refusal limit

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<const char*, 21> kChunkTypes = {
    "IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "bKGD",
    "hIST", "pHYs", "sPLT", "tEXt", "zTXt", "iTXt", "tIME", "acTL", "fcTL", "fdAT"};

// Counter layout: [colour type 0-7][bit depth 0-16], then interlace x result, then chunk types.
constexpr size_t kDepthSlots = 17;
constexpr size_t kFormatCounters = 8 * kDepthSlots;
constexpr size_t kOutcomeBase = kFormatCounters;
constexpr size_t kChunkBase = kOutcomeBase + 2 * 3;
constexpr size_t kUnknownChunk = kChunkBase + kChunkTypes.size();
constexpr size_t kCounterCount = kUnknownChunk + 1;

__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t gCounters[kCounterCount];

void Bump(size_t index) {
  if (gCounters[index] != 0xFF) ++gCounters[index];
}

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// What the input looks like to a PNG reader, as counters; nothing when it is no PNG at all.
void CountPngShape(const uint8_t* data, size_t size, olc::rcode result) {
  if (size < kSignature.size() || std::memcmp(data, kSignature.data(), kSignature.size()) != 0)
    return;
  size_t at = kSignature.size();
  bool interlaced = false;
  while (at + 8 <= size) {
    const uint32_t length = ReadU32(data + at);
    const uint8_t* type = data + at + 4;
    size_t known = kUnknownChunk;
    for (size_t i = 0; i < kChunkTypes.size(); ++i)
      if (std::memcmp(type, kChunkTypes[i], 4) == 0) known = kChunkBase + i;
    Bump(known);
    constexpr size_t kHeaderLength = 13;  // bytes of IHDR's body
    if (known == kChunkBase && length >= kHeaderLength && at + 8 + kHeaderLength <= size) {
      const uint8_t* header = data + at + 8;
      const uint8_t depth = header[8];
      const uint8_t colour = header[9];
      interlaced = header[12] != 0;
      if (colour < 8 && depth < kDepthSlots) Bump(size_t(colour) * kDepthSlots + depth);
    }
    if (length > size) break;
    at += 12 + size_t(length);
  }
  const size_t outcome = result == olc::OK ? 0 : result == olc::FAIL ? 1 : 2;
  Bump(kOutcomeBase + (interlaced ? 3 : 0) + outcome);
}

std::string& InputPath() {
  static std::string path;
  return path;
}

void RemoveInputFile() {
  if (!InputPath().empty()) ::unlink(InputPath().c_str());
}

[[noreturn]] void Fail(const char* what, const olc::Sprite& sprite, olc::rcode result) {
  std::fprintf(stderr, "sprite_fuzzer: %s (result %d, %d x %d, %zu pixels)\n", what, int(result),
               sprite.width, sprite.height, sprite.pColData.size());
  std::abort();
}

// FNV-1a over the size and the pixels.
uint64_t PictureHash(const olc::Sprite& sprite) {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      hash ^= (v >> (8 * i)) & 0xFF;
      hash *= 1099511628211ull;
    }
  };
  mix(uint32_t(sprite.width));
  mix(uint32_t(sprite.height));
  for (const olc::Pixel p : sprite.pColData) mix(p.Packed());
  return hash;
}

void CheckSprite(const olc::Sprite& sprite, olc::rcode result) {
  if (result != olc::OK) {
    if (sprite.width != 0 || sprite.height != 0 || !sprite.pColData.empty())
      Fail("a failed load left pixels behind", sprite, result);
    if (sprite.GetPixel(0, 0) != olc::BLANK) Fail("an empty sprite gave a pixel", sprite, result);
    return;
  }
  if (sprite.width <= 0 || sprite.height <= 0 || sprite.width > kMaxImageSide ||
      sprite.height > kMaxImageSide)
    Fail("a loaded sprite has an impossible size", sprite, result);
  if (sprite.pColData.size() != size_t(sprite.width) * size_t(sprite.height))
    Fail("the pixel count does not match the size", sprite, result);
  // Reads at the last pixel and just outside each edge: the outside must be transparent.
  const int32_t w = sprite.width;
  const int32_t h = sprite.height;
  if (sprite.GetPixel(w - 1, h - 1) != sprite.pColData.back())
    Fail("the last pixel reads wrong", sprite, result);
  if (sprite.GetPixel(w, 0) != olc::BLANK || sprite.GetPixel(0, h) != olc::BLANK ||
      sprite.GetPixel(-1, 0) != olc::BLANK || sprite.GetPixel(0, -1) != olc::BLANK)
    Fail("a read outside the sprite is not transparent", sprite, result);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/skarrow-fuzz-XXXXXX.png";
  const int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) {
    std::perror("sprite_fuzzer: mkstemps");
    std::exit(1);
  }
  ::close(fd);
  InputPath() = pattern;
  std::atexit(RemoveInputFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(InputPath().c_str(), "wb");
  if (file == nullptr) {
    std::perror("sprite_fuzzer: cannot write the input file");
    std::abort();
  }
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) {
    std::perror("sprite_fuzzer: cannot write the input file");
    std::abort();
  }

  // One sprite at a time: a header near the size limit takes a quarter of a gigabyte.
  uint64_t firstPicture = 0;
  {
    olc::Sprite sprite;
    const olc::rcode result = sprite.LoadFromFile(InputPath());
    CheckSprite(sprite, result);
    CountPngShape(data, size, result);
    firstPicture = PictureHash(sprite);
  }
  // A second load into a sprite that holds pixels must first drop them.
  olc::Sprite reused(3, 2);
  CheckSprite(reused, reused.LoadFromFile(InputPath()));
  if (PictureHash(reused) != firstPicture)
    Fail("loading the same file twice gave different pictures", reused, olc::FAIL);
  return 0;
}
