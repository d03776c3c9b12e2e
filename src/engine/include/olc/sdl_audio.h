// The audio device of the SDL back end. Only the program entry includes this.
#pragma once

#include <memory>
#include <string>

#include "olc/audio_output.h"

namespace olc {

// Opens the default device for mono samples at nRate (SDL converts to what the device takes) and
// starts pulling from source, which must outlive the returned output. nullptr, with one line of
// why, when there is no device. Open it once the window exists: a missing device must not keep the
// window from opening.
std::unique_ptr<AudioOutput> OpenSdlAudio(AudioSource& source, int32_t nRate, std::string* why);

}  // namespace olc
