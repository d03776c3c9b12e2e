// Pixel arithmetic and the row loops shared by the screen drawing and the text composition.
//
// The row loops work on whole 32-bit words in fixed blocks: a block of known length is turned
// into vector instructions at -O2 already, where a loop of unknown length stays scalar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "olc/pixel.h"

namespace olc {

// src over dst with src's alpha; alpha 255 gives src, alpha 0 leaves dst as it was.
inline Pixel Blend(Pixel src, Pixel dst) {
  const uint32_t a = src.a;
  const uint32_t ia = 255u - a;
  return Pixel(uint8_t((src.r * a + dst.r * ia + 127u) / 255u),
               uint8_t((src.g * a + dst.g * ia + 127u) / 255u),
               uint8_t((src.b * a + dst.b * ia + 127u) / 255u),
               uint8_t((255u * a + dst.a * ia + 127u) / 255u));
}

constexpr size_t kRowBlock = 4;  // pixels handled by one pass of a row loop

// Where the alpha byte (the last in memory) sits in a pixel loaded as one word.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr unsigned kAlphaShift = 0;  // bits
#else
constexpr unsigned kAlphaShift = 24;  // bits
#endif

// All ones where the pixel loaded as `word` has alpha 255, else zero.
inline uint32_t OpaqueMask(uint32_t word) {
  return uint32_t(0) - uint32_t(((word >> kAlphaShift) & 0xFFu) == 0xFFu);
}

// Copies the opaque pixels of a row and leaves the others: a select on whole words, no branch.
inline void MaskCopyRow(Pixel* dst, const Pixel* src, size_t count) {
  const auto* s = reinterpret_cast<const unsigned char*>(src);
  auto* d = reinterpret_cast<unsigned char*>(dst);
  const size_t bytes = count * sizeof(Pixel);
  // A row that overlaps itself (the screen drawn onto itself) keeps the pixel-by-pixel order.
  const bool overlap = s < d + bytes && d < s + bytes;
  size_t i = 0;
  if (!overlap) {
    for (; i + kRowBlock <= count; i += kRowBlock) {
      uint32_t from[kRowBlock];
      uint32_t to[kRowBlock];
      std::memcpy(from, src + i, sizeof from);
      std::memcpy(to, dst + i, sizeof to);
      for (size_t k = 0; k < kRowBlock; ++k) {
        const uint32_t keep = OpaqueMask(from[k]);
        to[k] = (from[k] & keep) | (to[k] & ~keep);
      }
      std::memcpy(dst + i, to, sizeof to);
    }
  }
  for (; i < count; ++i) {
    if (src[i].a == 255) dst[i] = src[i];
  }
}

// count copies of p from dst on.
inline void FillRow(Pixel* dst, size_t count, Pixel p) {
  uint32_t word;
  std::memcpy(&word, &p, sizeof word);
  uint32_t block[kRowBlock];
  for (size_t k = 0; k < kRowBlock; ++k) block[k] = word;
  size_t i = 0;
  for (; i + kRowBlock <= count; i += kRowBlock) std::memcpy(dst + i, block, sizeof block);
  for (; i < count; ++i) dst[i] = p;
}

}  // namespace olc
