/*
 * Passes pictures between wasm memory and the page's script in two steps: a first call does the
 * work and reports success or a size, then a take call copies the result into memory the C++ side
 * owns. A failed call leaves its reason on the script side, where PendingReason fetches it.
 */
#include "host_png.h"

#include <emscripten.h>

// The script side keeps one result pending between a call and its take: the engine loads one
// picture at a time on one thread.
EM_JS(int, skarrow_png_decode,
      (const char* path, const uint8_t* bytes, int length, int maxSide, int32_t* w, int32_t* h),
      { return Module.skarrowPng.decodeForEngine(UTF8ToString(path), HEAPU8.slice(bytes, bytes + length), maxSide, w, h); });
EM_JS(void, skarrow_png_take_pixels, (uint8_t* dst), { Module.skarrowPng.takePixels(dst); });
// subarray is a view of the pixels in wasm memory, not a copy like the slice that decoding hands
// over.
EM_JS(int, skarrow_png_encode, (const uint8_t* rgba, int32_t w, int32_t h),
      { return Module.skarrowPng.encodeForEngine(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h); });
EM_JS(void, skarrow_png_take_bytes, (uint8_t* dst), { Module.skarrowPng.takeBytes(dst); });
// The + 1 is room for the terminating NUL that stringToUTF8 writes within the size it is given.
EM_JS(int, skarrow_png_reason_size, (), { return lengthBytesUTF8(Module.skarrowPng.reason) + 1; });
EM_JS(void, skarrow_png_take_reason, (char* dst, int size),
      { stringToUTF8(Module.skarrowPng.reason, dst, size); });

namespace olc::host {
namespace {

std::string PendingReason() {
  std::string reason(size_t(skarrow_png_reason_size()), '\0');
  skarrow_png_take_reason(reason.data(), int(reason.size()));
  // Cuts the NUL off again: a three-letter reason arrives in four bytes and ends up three long.
  reason.resize(reason.find('\0'));
  return reason;
}

}  // namespace

bool DecodePng(const std::string& path, const std::string& bytes, uint32_t maxSide, int32_t& w,
               int32_t& h, std::string& reason) {
  if (!skarrow_png_decode(path.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                          int(bytes.size()), int(maxSide), &w, &h)) {
    reason = PendingReason();
    return false;
  }
  return true;
}

void TakePixels(Pixel* dst) {
  skarrow_png_take_pixels(reinterpret_cast<uint8_t*>(dst));
}

bool EncodePng(int32_t w, int32_t h, const Pixel* data, std::string& bytes, std::string& reason) {
  const int size = skarrow_png_encode(reinterpret_cast<const uint8_t*>(data), w, h);
  if (size < 0) {
    reason = PendingReason();
    return false;
  }
  // Sized before the take, which gets only a bare pointer and cannot grow the string.
  bytes.resize(size_t(size));
  skarrow_png_take_bytes(reinterpret_cast<uint8_t*>(bytes.data()));
  return true;
}

}  // namespace olc::host
