// The browser's sound for the web back end. Only the web program entry includes this; it builds
// only with Emscripten.
#pragma once

#include <memory>

#include "olc/audio_output.h"

namespace olc {

// Prepares a Web Audio context for mono samples at nRate, made on the page's first key or click
// (browsers let a page sound only after one); Running() is false until then. source must live as
// long as the page. Without Web Audio the page says so in one console line and stays silent.
std::unique_ptr<AudioOutput> OpenWebAudio(AudioSource& source, int32_t nRate);

}  // namespace olc
