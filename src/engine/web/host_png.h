// The PNG codec of the host a WebAssembly build runs in, under the sprite loader and SavePng.
// In a browser the page has decoded every picture with the browser's own decoder before the
// program starts (see host_png.js); under Node the engine's script decodes and encodes over
// Node's zlib. Native builds use libpng instead and never include this.
#pragma once

#include <cstdint>
#include <string>

#include "olc/pixel_game_engine.h"

namespace olc::host {

// `bytes` is the file `path` with only its pixel chunks. Gives the picture's size, its pixels
// kept by the host until TakePixels (or the next DecodePng); refuses pictures wider or taller
// than maxSide before decoding them. False with the reason.
bool DecodePng(const std::string& path, const std::string& bytes, uint32_t maxSide, int32_t& w,
               int32_t& h, std::string& reason);
// The last decoded picture's w x h pixels into `dst`.
void TakePixels(Pixel* dst);

// An 8-bit RGBA PNG of w x h pixels, row-major. False with the reason.
bool EncodePng(int32_t w, int32_t h, const Pixel* data, std::string& bytes, std::string& reason);

}  // namespace olc::host
