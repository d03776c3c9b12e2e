// SDL's audio device: its own subsystem, started and stopped here, so the window's SDL session
// neither knows nor waits for it.
#include "olc/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace olc {
namespace {

// A block of about 10 ms at 48 kHz: short enough that a sound starts with its frame.
constexpr Uint16 kBlockSamples = 512;

void SDLCALL Pull(void* userdata, Uint8* stream, int len) {
  static_cast<AudioSource*>(userdata)->Fill(reinterpret_cast<float*>(stream),
                                            size_t(len) / sizeof(float));
}

// The sound libraries behind SDL print lines of their own when there is no sound card; the
// program says so in one line instead. Only stderr's descriptor is touched, for as long as the
// device takes to open.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

class SdlAudio : public AudioOutput {
 public:
  SdlAudio(SDL_AudioDeviceID device, int32_t nRate) : device_(device), nRate_(nRate) {}
  ~SdlAudio() override {
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int32_t SampleRate() const override { return nRate_; }
  bool Running() const override { return true; }  // from the open on

 private:
  SDL_AudioDeviceID device_;
  int32_t nRate_;
};

// SDL keeps each thread's error text in storage that it gives back only for threads it started
// itself. The device is opened from the engine's thread, which SDL did not start, so the opening
// runs on a short thread of SDL's own and that thread's storage goes with it.
struct OpenRequest {
  AudioSource* source = nullptr;
  int32_t nRate = 0;
  SDL_AudioDeviceID device = 0;
  std::string why;
};

int SDLCALL OpenDevice(void* data) {
  OpenRequest& request = *static_cast<OpenRequest*>(data);
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    request.why = std::string("SDL audio failed to start: ") + SDL_GetError();
    return 0;
  }
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = request.nRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBlockSamples;
  want.callback = Pull;
  want.userdata = request.source;
  SDL_AudioSpec got;
  // No changes allowed: SDL converts our format and rate to the device's.
  request.device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (request.device == 0) {
    request.why = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(request.device, 0);
  return 0;
}

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudio(AudioSource& source, int32_t nRate, std::string* why) {
  OpenRequest request;
  request.source = &source;
  request.nRate = nRate;
  SDL_Thread* opener = SDL_CreateThread(OpenDevice, "skarrow-audio-open", &request);
  if (opener == nullptr) {
    *why = std::string("SDL could not start a thread: ") + SDL_GetError();
    return nullptr;
  }
  SDL_WaitThread(opener, nullptr);
  if (request.device == 0) {
    *why = request.why;
    return nullptr;
  }
  return std::make_unique<SdlAudio>(request.device, nRate);
}

}  // namespace olc
