// The browser's sound: a Web Audio context with a worklet node that plays the blocks of samples
// the page sends it. A timer on the page's one thread keeps a short lead of samples ahead of the
// context's clock, pulling them from the source between two frames; the audio thread only copies
// what it has been sent and plays silence when it has nothing, so neither side ever waits.
#include "olc/web_audio.h"

#include <emscripten.h>

namespace {

// The most samples one pull asks for: about 85 ms at 48 kHz.
constexpr int kMostSamples = 4096;

olc::AudioSource* gSource = nullptr;
float gBlock[kMostSamples];

}  // namespace

// A pull: n samples of the source, where the returned pointer says.
extern "C" EMSCRIPTEN_KEEPALIVE float* skarrow_audio_fill(int n) {
  if (gSource == nullptr || n <= 0 || n > kMostSamples) return nullptr;
  gSource->Fill(gBlock, size_t(n));
  return gBlock;
}

EM_JS(void, skarrow_audio_prepare, (int rate, int most), {
  // The worklet: a queue of blocks played in order, silence when it runs dry.
  var kWorklet = `
    class SkarrowSound extends AudioWorkletProcessor {
      constructor() {
        super();
        this.blocks = [];
        this.at = 0;
        this.port.onmessage = (e) => this.blocks.push(e.data);
      }
      process(inputs, outputs) {
        const out = outputs[0][0];
        let i = 0;
        while (i < out.length && this.blocks.length > 0) {
          const block = this.blocks[0];
          const n = Math.min(out.length - i, block.length - this.at);
          out.set(block.subarray(this.at, this.at + n), i);
          i += n;
          this.at += n;
          if (this.at === block.length) {
            this.blocks.shift();
            this.at = 0;
          }
        }
        out.fill(0, i);
        return true;
      }
    }
    registerProcessor('skarrow-sound', SkarrowSound);`;
  var kLead = 0.04;   // s of samples kept ahead of the context's clock
  var kPumpMs = 10;   // how often the lead is topped up
  // For a test's page only (web/bridge.js): the loudest sample sent to the speakers so far.
  var measured = Module.skarrowTesting;
  Module.skarrowAudioPeak = 0;
  var made = 0;  // samples sent so far
  var pump = function (context, node) {
    var due = Math.ceil((context.currentTime + kLead) * rate);
    // Fallen behind (the page was asleep): what was missed is not played late.
    if (made < Math.floor(context.currentTime * rate)) made = Math.floor(context.currentTime * rate);
    while (due > made) {
      var n = Math.min(due - made, most);
      var at = Module._skarrow_audio_fill(n);
      if (!at) return;
      var block = HEAPF32.slice(at >> 2, (at >> 2) + n);
      for (var i = 0; measured && i < n; ++i) {
        var a = Math.abs(block[i]);
        if (a > Module.skarrowAudioPeak) Module.skarrowAudioPeak = a;
      }
      node.port.postMessage(block, [block.buffer]);
      made += n;
    }
  };
  var fail = function (why) {
    Module.skarrowAudioFailed = true;
    console.error('no sound: ' + why);
  };
  // The context is made just after the game's first frame, and held suspended: making it costs
  // tens of milliseconds, which neither the start nor the first key's handler should spend. The
  // first key or click only resumes it, as browsers require a gesture for sound (one that comes
  // sooner makes it first).
  var tried = false;
  var make = function () {
    if (tried) return;
    tried = true;
    var context;
    try {
      context = new AudioContext({sampleRate: rate});
    } catch (e) {
      fail(e.message);
      return;
    }
    Module.skarrowAudio = context;
    if (context.state === 'running') context.suspend();
    // Worklets exist only on secure origins (https, or this machine).
    if (!context.audioWorklet) {
      fail('audio worklets need a page served over https');
      return;
    }
    var url = URL.createObjectURL(new Blob([kWorklet], {type: 'application/javascript'}));
    context.audioWorklet.addModule(url).then(function () {
      var node = new AudioWorkletNode(context, 'skarrow-sound',
                                      {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1]});
      node.connect(context.destination);
      Module.skarrowAudioNode = node;
      setInterval(function () { if (Module.skarrowAudioStarted) pump(context, node); }, kPumpMs);
    }, function (e) { fail(e.message); });
  };
  var start = function () {
    make();
    var context = Module.skarrowAudio;
    if (!context || Module.skarrowAudioFailed) return;
    Module.skarrowAudioStarted = true;
    // iOS Safari leaves a context 'interrupted' (a call, another app's sound, the screen locked)
    // and lets it resume only in a gesture's handler, as for the first sound: every touch,
    // click and key tries again.
    if (context.state !== 'running' && context.state !== 'closed') context.resume();
  };
  // Back in front, a context the browser suspended is asked to go on (a browser that wants a
  // gesture for that gets it from the next touch above).
  document.addEventListener('visibilitychange', function () {
    var context = Module.skarrowAudio;
    if (document.visibilityState === 'visible' && context && Module.skarrowAudioStarted &&
        context.state !== 'running' && context.state !== 'closed') {
      context.resume().catch(function () {});
    }
  });
  // This frame's callbacks run the game's first frame (its loop asks for frames after this).
  requestAnimationFrame(function () { setTimeout(make, 0); });
  window.addEventListener('keydown', start, true);
  window.addEventListener('mousedown', start, true);
  window.addEventListener('touchstart', start, true);
  // A touch grants the page its sound only as it ends.
  window.addEventListener('touchend', start, true);
});

EM_JS(int, skarrow_audio_running, (), {
  // From the first gesture on: the context's first pulls follow within milliseconds.
  var context = Module.skarrowAudio;
  return context && Module.skarrowAudioStarted && !Module.skarrowAudioFailed &&
         context.state !== 'closed' ? 1 : 0;
});

namespace olc {
namespace {

class WebAudio : public AudioOutput {
 public:
  explicit WebAudio(int32_t nRate) : nRate_(nRate) {}
  ~WebAudio() override { gSource = nullptr; }
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  int32_t SampleRate() const override { return nRate_; }
  bool Running() const override { return skarrow_audio_running() != 0; }

 private:
  int32_t nRate_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenWebAudio(AudioSource& source, int32_t nRate) {
  gSource = &source;
  skarrow_audio_prepare(nRate, kMostSamples);
  return std::make_unique<WebAudio>(nRate);
}

}  // namespace olc
