// Writes small crafted PNG files into a folder, as seeds for the loader's fuzzer: every colour
// type and bit depth, an interlaced picture, palette transparency, ancillary chunks, headers that
// claim huge pictures, a bad checksum and truncations. Built by hand, chunk by chunk, so that the
// broken ones are broken exactly where intended.
//
//   png_seeds DIR
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

constexpr uint32_t kForgedChunkLength = 0x69547874;  // bytes: 1.7 GB, far beyond any file here

enum ColourType : uint8_t { kGray = 0, kRgb = 2, kPalette = 3, kGrayAlpha = 4, kRgba = 6 };

void PutU32(Bytes& out, uint32_t v) {
  out.push_back(uint8_t(v >> 24));
  out.push_back(uint8_t(v >> 16));
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

void PutChunk(Bytes& out, const char type[5], const Bytes& body, bool breakCrc = false) {
  PutU32(out, uint32_t(body.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  uLong crc = crc32(0L, typed.data(), uInt(typed.size()));
  if (breakCrc) crc ^= 1;
  PutU32(out, uint32_t(crc));
}

int Channels(ColourType type) {
  switch (type) {
    case kGray:
    case kPalette:
      return 1;
    case kGrayAlpha:
      return 2;
    case kRgb:
      return 3;
    case kRgba:
      return 4;
  }
  return 1;
}

// One scan line of `width` pixels with filter byte 0; the samples follow a fixed pattern.
void PutRow(Bytes& raw, uint32_t width, ColourType type, int depth, uint32_t row) {
  raw.push_back(0);
  const uint32_t bits = width * uint32_t(Channels(type)) * uint32_t(depth);
  const uint32_t bytes = (bits + 7) / 8;
  for (uint32_t i = 0; i < bytes; ++i) raw.push_back(uint8_t(37 * (i + 1) + 91 * row));
}

// The filtered picture data, non-interlaced or in the seven passes of Adam7.
Bytes RawImage(uint32_t width, uint32_t height, ColourType type, int depth, bool interlaced) {
  Bytes raw;
  if (!interlaced) {
    for (uint32_t y = 0; y < height; ++y) PutRow(raw, width, type, depth, y);
    return raw;
  }
  struct Pass {
    uint32_t x0, y0, dx, dy;
  };
  constexpr std::array<Pass, 7> kPasses = {{{0, 0, 8, 8},
                                            {4, 0, 8, 8},
                                            {0, 4, 4, 8},
                                            {2, 0, 4, 4},
                                            {0, 2, 2, 4},
                                            {1, 0, 2, 2},
                                            {0, 1, 1, 2}}};
  for (const Pass& p : kPasses) {
    const uint32_t w = width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0;
    const uint32_t h = height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0;
    if (w == 0 || h == 0) continue;  // an empty pass has no rows at all
    for (uint32_t y = 0; y < h; ++y) PutRow(raw, w, type, depth, y);
  }
  return raw;
}

Bytes Compress(const Bytes& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, raw.data(), uLong(raw.size()), 9) != Z_OK) return {};
  out.resize(size);
  return out;
}

struct Picture {
  uint32_t width = 2;
  uint32_t height = 2;
  ColourType type = kRgba;
  int depth = 8;
  bool interlaced = false;
  // What the header claims; the data is always made for width x height.
  uint32_t claimedWidth = 0;
  uint32_t claimedHeight = 0;
  bool transparency = false;  // tRNS
  bool ancillary = false;     // gAMA and tEXt before the data
  bool brokenDataCrc = false;
};

Bytes MakePng(const Picture& pic) {
  Bytes out(kSignature.begin(), kSignature.end());
  Bytes header;
  PutU32(header, pic.claimedWidth != 0 ? pic.claimedWidth : pic.width);
  PutU32(header, pic.claimedHeight != 0 ? pic.claimedHeight : pic.height);
  header.push_back(uint8_t(pic.depth));
  header.push_back(pic.type);
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filtering
  header.push_back(pic.interlaced ? 1 : 0);
  PutChunk(out, "IHDR", header);
  if (pic.ancillary) {
    Bytes gamma;
    PutU32(gamma, 45455);
    PutChunk(out, "gAMA", gamma);
    const std::string text = std::string("Comment") + '\0' + "seed";
    PutChunk(out, "tEXt", Bytes(text.begin(), text.end()));
  }
  if (pic.type == kPalette) {
    const int entries = 1 << pic.depth;
    Bytes palette;
    for (int i = 0; i < entries; ++i) {
      palette.push_back(uint8_t(60 * i));
      palette.push_back(uint8_t(255 - 40 * i));
      palette.push_back(uint8_t(17 * i));
    }
    PutChunk(out, "PLTE", palette);
    if (pic.transparency) PutChunk(out, "tRNS", Bytes{0, 128});
  } else if (pic.transparency && (pic.type == kGray || pic.type == kRgb)) {
    Bytes key(pic.type == kGray ? 2 : 6, 0);
    PutChunk(out, "tRNS", key);
  }
  PutChunk(out, "IDAT",
           Compress(RawImage(pic.width, pic.height, pic.type, pic.depth, pic.interlaced)),
           pic.brokenDataCrc);
  PutChunk(out, "IEND", {});
  return out;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_seeds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];

  struct Seed {
    const char* name;
    Picture picture;
  };
  std::vector<Seed> seeds = {
      {"rgba8", {}},
      {"rgb8", {2, 2, kRgb, 8}},
      {"gray1", {5, 3, kGray, 1}},
      {"gray16", {2, 2, kGray, 16}},
      {"gray_alpha8", {2, 2, kGrayAlpha, 8}},
      {"rgba16", {2, 2, kRgba, 16}},
      {"palette2_trns", {3, 2, kPalette, 2, false, 0, 0, true}},
      {"gray8_trns", {2, 2, kGray, 8, false, 0, 0, true}},
      {"rgba8_interlaced", {3, 3, kRgba, 8, true}},
      {"rgb8_ancillary", {2, 2, kRgb, 8, false, 0, 0, false, true}},
      {"huge_header", {2, 2, kRgba, 8, false, 100000, 100000}},
      {"wide_header", {2, 2, kRgba, 8, false, 8193, 1}},
      {"short_data", {2, 2, kRgba, 8, false, 2, 64}},
      {"bad_data_crc", {2, 2, kRgba, 8, false, 0, 0, false, false, true}},
  };
  int failures = 0;
  for (const Seed& seed : seeds) {
    const Bytes png = MakePng(seed.picture);
    if (!WriteFile(dir + "/" + seed.name + ".png", png)) ++failures;
  }
  // Cut-offs of a valid file: in the signature, in the header, in the data.
  const Bytes whole = MakePng(Picture{});
  for (size_t cut : {size_t(4), size_t(8), size_t(20), whole.size() / 2, whole.size() - 12}) {
    const Bytes part(whole.begin(), whole.begin() + long(cut));
    if (!WriteFile(dir + "/cut" + std::to_string(cut) + ".png", part)) ++failures;
  }
  if (!WriteFile(dir + "/empty.png", {})) ++failures;
  // A valid header, then a text chunk whose length claims 1.7 GB in a file of 60 bytes: a reader
  // that sizes its buffer from the claim takes that much memory for nothing.
  Bytes forged(whole.begin(), whole.begin() + long(kSignature.size() + 25));
  PutU32(forged, kForgedChunkLength);
  const std::string text = "tEXtComment";
  forged.insert(forged.end(), text.begin(), text.end());
  forged.push_back(0);
  if (!WriteFile(dir + "/text_chunk_claims_1700MB.png", forged)) ++failures;
  if (failures != 0) {
    std::fprintf(stderr, "png_seeds: could not write %d files into %s\n", failures, dir.c_str());
    return 1;
  }
  return 0;
}
