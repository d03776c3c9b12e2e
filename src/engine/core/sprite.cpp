// Sprites and PNG files: natively through libpng's simplified API, in WebAssembly through the
// host's codec (the browser's decoder, or Node's zlib for the replay tool).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "olc/sprite.h"

#if defined(__EMSCRIPTEN__)
#include "../web/host_png.h"
#else
#include <png.h>
#endif

namespace olc {
namespace {

// Larger images are refused before any pixel memory is taken: a forged header could otherwise
// ask for gigabytes, and PNG_IMAGE_SIZE overflows 32 bits long before libpng's own limits.
constexpr uint32_t kMaxImageSide = 8192;  // pixels

// A file larger than the biggest image it may hold, stored uncompressed, is not worth reading.
constexpr uint64_t kMaxFileBytes = uint64_t(kMaxImageSide) * kMaxImageSide * 4 + (1u << 20);

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr uint64_t kChunkOverhead = 12;  // bytes: length, type and CRC around a chunk's data

// The chunks that decide the pixels. Everything else (text, profiles, private chunks) is left out
// before libpng sees the file: it allocates what a chunk's length claims, and a text chunk of a
// few bytes can claim gigabytes.
bool IsPixelChunk(std::string_view type) {
  for (const std::string_view keep :
       {"IHDR", "PLTE", "tRNS", "IDAT", "IEND", "gAMA", "cHRM", "sRGB", "sBIT"}) {
    if (type == keep) return true;
  }
  return false;
}

uint32_t ReadBigEndian(const char* p) {
  const auto b = [p](int i) { return uint32_t(static_cast<unsigned char>(p[i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Up to n bytes of the file into p, fewer at its end; false, with the system's reason, when a
// read fails.
bool ReadUpTo(int fd, char* p, size_t n, size_t& got, std::string& reason) {
  got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, p + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      reason = std::strerror(errno);
      return false;
    }
    if (r == 0) break;
    got += size_t(r);
  }
  return true;
}

struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The file with only its pixel chunks, each copied whole (CRC included). Fails when a chunk
// claims more bytes than the file has left.
bool ReadPixelChunks(const std::string& path, uint64_t fileSize, std::string& out,
                     std::string& reason) {
  if (fileSize > kMaxFileBytes) {
    reason = "file of " + std::to_string(fileSize) + " bytes is too large for an image";
    return false;
  }
  const FileDescriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  // The signature alone first: a file that is no PNG is not read any further.
  std::string file(kPngSignature.size(), '\0');
  size_t got = 0;
  if (!ReadUpTo(in.fd, file.data(), file.size(), got, reason)) return false;
  if (got < kPngSignature.size() || file != kPngSignature) {
    reason = "not a PNG image";
    return false;
  }
  if (fileSize > file.size()) {
    file.resize(size_t(fileSize));
    const size_t rest = file.size() - kPngSignature.size();
    if (!ReadUpTo(in.fd, &file[kPngSignature.size()], rest, got, reason)) return false;
    file.resize(kPngSignature.size() + got);  // a file cut short since it was measured
  }
  out.assign(kPngSignature);
  uint64_t at = kPngSignature.size();
  while (at + 8 <= file.size()) {
    const uint64_t length = ReadBigEndian(&file[at]);
    if (length + kChunkOverhead > file.size() - at) {
      reason = "a chunk runs past the end of the file";
      return false;
    }
    const std::string_view type(&file[at + 4], 4);
    if (IsPixelChunk(type)) out.append(file, at, length + kChunkOverhead);
    at += length + kChunkOverhead;
    if (type == "IEND") break;
  }
  return true;
}

std::atomic<uint64_t> gPicturePixels{0};

void ReportLoadFailure(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "olc::Sprite: cannot load \"%s\": %s\n", path.c_str(), reason.c_str());
}

#if !defined(__EMSCRIPTEN__)
// Keeps png_image_free on every way out, errors included.
struct PngImage {
  png_image image;
  PngImage() {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  std::string Message() const {
    return image.message[0] != '\0' ? std::string(image.message) : std::string("not a PNG image");
  }
};
#endif

}  // namespace

uint64_t PicturePixelsHeld() {
  return gPicturePixels.load();
}

PictureShare::PictureShare(const PictureShare& o) : pixels_(o.pixels_) {
  gPicturePixels += pixels_;
}

PictureShare::PictureShare(PictureShare&& o) noexcept : pixels_(o.pixels_) {
  o.pixels_ = 0;
}

PictureShare& PictureShare::operator=(const PictureShare& o) {
  if (this != &o) {
    Release();
    pixels_ = o.pixels_;
    gPicturePixels += pixels_;
  }
  return *this;
}

PictureShare& PictureShare::operator=(PictureShare&& o) noexcept {
  if (this != &o) {
    Release();
    pixels_ = o.pixels_;
    o.pixels_ = 0;
  }
  return *this;
}

PictureShare::~PictureShare() {
  Release();
}

bool PictureShare::Take(uint64_t pixels) {
  uint64_t held = gPicturePixels.load();
  do {
    if (pixels > kPicturePixelBudget - held) return false;
  } while (!gPicturePixels.compare_exchange_weak(held, held + pixels));
  pixels_ += pixels;
  return true;
}

void PictureShare::Release() {
  gPicturePixels -= pixels_;
  pixels_ = 0;
}

Sprite::Sprite(int32_t w, int32_t h) {
  if (w > 0 && h > 0) {
    width = w;
    height = h;
    pColData.assign(size_t(w) * size_t(h), BLANK);
  }
}

Sprite::Sprite(const std::string& sImageFile) {
  LoadFromFile(sImageFile);
}

rcode Sprite::LoadFromFile(const std::string& sImageFile) {
  width = 0;
  height = 0;
  pColData.clear();
  pColData.shrink_to_fit();
  share_ = PictureShare();

  struct stat info;
  if (::stat(sImageFile.c_str(), &info) != 0) {
    const int err = errno;
    ReportLoadFailure(sImageFile, std::strerror(err));
    return (err == ENOENT || err == ENOTDIR) ? NO_FILE : FAIL;
  }
  if (S_ISDIR(info.st_mode)) {
    ReportLoadFailure(sImageFile, "is a directory");
    return FAIL;
  }
  if (!S_ISREG(info.st_mode)) {
    ReportLoadFailure(sImageFile, "not a regular file");
    return FAIL;
  }

  std::string bytes;
  std::string reason;
  if (!ReadPixelChunks(sImageFile, uint64_t(info.st_size), bytes, reason)) {
    ReportLoadFailure(sImageFile, reason);
    return FAIL;
  }

#if defined(__EMSCRIPTEN__)
  // The host decodes the whole picture at once; its pixels wait there until taken below.
  int32_t hostW = 0;
  int32_t hostH = 0;
  if (!host::DecodePng(sImageFile, bytes, kMaxImageSide, hostW, hostH, reason)) {
    ReportLoadFailure(sImageFile, reason);
    return FAIL;
  }
  const uint64_t w = uint64_t(hostW);
  const uint64_t h = uint64_t(hostH);
#else
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
    ReportLoadFailure(sImageFile, png.Message());
    return FAIL;
  }
  const uint64_t w = png.image.width;
  const uint64_t h = png.image.height;
#endif
  if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) {
    ReportLoadFailure(sImageFile, "image of " + std::to_string(w) + " x " + std::to_string(h) +
                                      " pixels exceeds " + std::to_string(kMaxImageSide) + " x " +
                                      std::to_string(kMaxImageSide));
    return FAIL;
  }

  // Checked from the header, before any pixel memory is taken.
  PictureShare share;
  if (!share.Take(w * h)) {
    ReportLoadFailure(sImageFile, "image of " + std::to_string(w) + " x " + std::to_string(h) +
                                      " pixels would pass the budget of " +
                                      std::to_string(kPicturePixelBudget) +
                                      " pixels for all pictures (" +
                                      std::to_string(PicturePixelsHeld()) + " held)");
    return FAIL;
  }

#if defined(__EMSCRIPTEN__)
  std::vector<Pixel> data(size_t(w * h));
  host::TakePixels(data.data());
#else
  png.image.format = PNG_FORMAT_RGBA;
  std::vector<Pixel> data(size_t(w * h));
  if (!png_image_finish_read(&png.image, nullptr, data.data(), 0, nullptr)) {
    ReportLoadFailure(sImageFile, png.Message());
    return FAIL;
  }
#endif
  width = int32_t(w);
  height = int32_t(h);
  pColData = std::move(data);
  share_ = std::move(share);
  return OK;
}

Pixel Sprite::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return BLANK;
  return pColData[size_t(y) * size_t(width) + size_t(x)];
}

bool Sprite::SetPixel(int32_t x, int32_t y, Pixel p) {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  pColData[size_t(y) * size_t(width) + size_t(x)] = p;
  return true;
}

rcode SavePng(const std::string& path, int32_t w, int32_t h, const Pixel* data) {
  if (w <= 0 || h <= 0 || data == nullptr) {
    std::fprintf(stderr, "olc::SavePng: cannot write \"%s\": empty image\n", path.c_str());
    return FAIL;
  }
#if defined(__EMSCRIPTEN__)
  std::string bytes;
  std::string reason;
  if (!host::EncodePng(w, h, data, bytes, reason)) {
    std::fprintf(stderr, "olc::SavePng: cannot write \"%s\": %s\n", path.c_str(), reason.c_str());
    return FAIL;
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  const int err = errno;
  if (out == nullptr || std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "olc::SavePng: cannot write \"%s\": %s\n", path.c_str(),
                 std::strerror(err));
    return FAIL;
  }
  return OK;
#else
  PngImage png;
  png.image.width = png_uint_32(w);
  png.image.height = png_uint_32(h);
  png.image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png.image, path.c_str(), 0, data, 0, nullptr)) {
    std::fprintf(stderr, "olc::SavePng: cannot write \"%s\": %s\n", path.c_str(),
                 png.Message().c_str());
    return FAIL;
  }
  return OK;
#endif
}

}  // namespace olc
