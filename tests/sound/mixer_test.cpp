// The voices, the sound table, the mixer, the headless track, the ring between the threads and
// WAV files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

#include "sound/mixer.h"
#include "sound/queue.h"
#include "sound/sounds.h"
#include "sound/synth.h"
#include "sound/track.h"
#include "sound/wav.h"

namespace {

using sound::EventSet;
using sound::kSampleRate;
using sound::SoundEvent;

// Rendered lengths are compared exactly with multiples of kSamplesPerFrame, so the division by 60
// must leave no remainder: a rounded count would drift from the track's time frame by frame.
constexpr float kFrame = 1.0f / 60.0f;  // s
constexpr int64_t kSamplesPerFrame = kSampleRate / 60;

// The end is clipped to the vector, so the default reaches its last sample. An empty range, or a
// start past the end, gives 0: that passes a check for silence but fails one for loudness.
float Peak(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0.0f;
  for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
  return p;
}

// Sign changes per second over the samples: twice the frequency of a plain periodic wave.
double CrossingsPerSecond(const std::vector<float>& v, int32_t nRate) {
  int n = 0;
  // Starts at 1 because each sample is compared with the one before it. Zero counts as positive,
  // so a wave that only touches zero from above adds no crossing.
  for (size_t i = 1; i < v.size(); ++i) {
    if ((v[i - 1] < 0.0f) != (v[i] < 0.0f)) ++n;
  }
  // The count over the length in seconds: 440 crossings in half a second give 880 per second,
  // which callers halve to 440 Hz. The vector must not be empty, or this is 0/0.
  return double(n) * nRate / double(v.size());
}

// Renders n samples in calls of at most block samples, the last one shorter: 1000 by 333 is three
// calls of 333 and one of 1. The mixer keeps its position, so a second call goes on where the
// first ended. A block of 0 would never finish.
std::vector<float> RenderAll(sound::Mixer& mixer, size_t n, size_t block) {
  std::vector<float> out(n);
  for (size_t at = 0; at < n; at += block) mixer.Render(out.data() + at, std::min(block, n - at));
  return out;
}

std::string Name(SoundEvent e) {
  return std::string(sound::EventName(e));
}

TEST(Sounds, EveryEventHasAShortSoundUnderThePeakLimitThatEndsInSilence) {
  const sound::Mixer mixer;
  for (size_t i = 0; i < sound::kEventCount; ++i) {
    const SoundEvent e = SoundEvent(i);
    SCOPED_TRACE(Name(e));
    EXPECT_NE(Name(e), "?") << "the table has no row for event " << i;
    const std::vector<float>& s = mixer.Rendered(e);
    const double seconds = double(s.size()) / kSampleRate;
    // The lower bound also leaves room for the windows of 10 ms and 1 ms measured below.
    EXPECT_GE(seconds, 0.02) << "too short to hear";
    EXPECT_LE(seconds, 1.0) << "longer than an effect should last";
    const float peak = Peak(s);
    EXPECT_GE(peak, 0.1f) << "too quiet";
    EXPECT_LE(peak, sound::kSoundPeakLimit);
    // Heard at once: loud within the first 10 ms, as its frame is seen.
    EXPECT_GE(Peak(s, 0, kSampleRate / 100), 0.05f) << "starts late";
    // A double, so that adding thousands of small floats does not build up a rounding error that
    // looks like an offset.
    double sum = 0.0;
    for (const float x : s) sum += x;
    EXPECT_LE(std::fabs(sum / double(s.size())), 0.01) << "pushes the speaker to one side";
    // Fades out: the last millisecond is near silence, so the end makes no click.
    EXPECT_LE(Peak(s, s.size() - kSampleRate / 1000), 0.02f);
  }
}

struct PitchCase {
  sound::Voice voice;
  float fHz;
  float fDuty;  // squares: the share of each period above the wave's middle
};

TEST(Synth, VoicesSoundAtTheirPitch) {
  const PitchCase cases[] = {{sound::Voice::kSquare, 440.0f, 0.5f},
                             {sound::Voice::kSquare, 1500.0f, 0.25f},
                             {sound::Voice::kSquare, 800.0f, 0.125f},
                             {sound::Voice::kTriangle, 220.0f, 0.5f},
                             {sound::Voice::kTriangle, 880.0f, 0.5f}};
  for (const PitchCase& c : cases) {
    SCOPED_TRACE(std::string(c.voice == sound::Voice::kSquare ? "square " : "triangle ") +
                 std::to_string(c.fHz) + " Hz, duty " + std::to_string(c.fDuty));
    // By position: voice, start and length in seconds, first and last pitch in Hz, level, rise and
    // fall in seconds, duty. Equal pitches hold the tone steady, and with no rise or fall the
    // whole note stands at 0.5, as the peak check needs.
    const sound::Note note{c.voice, 0.0f, 0.5f, c.fHz, c.fHz, 0.5f, 0.0f, 0.0f, c.fDuty};
    const std::vector<float> s = sound::RenderNotes({note}, kSampleRate);
    ASSERT_EQ(s.size(), size_t(kSampleRate / 2));
    // A period crosses zero twice, hence the halving. Over half a second one crossing more or less
    // shifts the result by 1 Hz, within the 2.2 Hz that 1 % allows the lowest case, 220 Hz.
    EXPECT_NEAR(CrossingsPerSecond(s, kSampleRate) / 2.0, c.fHz, c.fHz * 0.01);
    EXPECT_NEAR(Peak(s), 0.5f, 0.01f);
    size_t nHigh = 0;
    for (const float x : s) nHigh += x > 0.0f ? 1 : 0;
    // Each rounded edge may lend a sample to either side.
    const double fEdgeShare = 1.5 * c.fHz / kSampleRate;
    // The edge share is 1.5 samples of each period: with 32 samples to a period, about 0.047. It
    // grows with the pitch, since a shorter period has fewer samples to hide a rounded edge in.
    EXPECT_NEAR(double(nHigh) / double(s.size()), c.fDuty, fEdgeShare + 0.005);
  }
}

TEST(Synth, PitchSlidesAndEnvelopesShapeTheNote) {
  // A slide from 200 to 800 Hz: the second half is higher than the first.
  const sound::Note slide{sound::Voice::kSquare, 0.0f, 1.0f, 200.0f, 800.0f, 0.5f, 0.0f, 0.0f, 0.5f};
  const std::vector<float> s = sound::RenderNotes({slide}, kSampleRate);
  const std::vector<float> first(s.begin(), s.begin() + kSampleRate / 2);
  const std::vector<float> second(s.begin() + kSampleRate / 2, s.end());
  // The bands fit a slide by equal ratios, which passes 400 Hz half way and averages about 289 and
  // 577 Hz. A slide by equal steps in Hz would average 350 in the first half and fail here.
  EXPECT_NEAR(CrossingsPerSecond(first, kSampleRate) / 2.0, 300.0, 30.0);
  EXPECT_NEAR(CrossingsPerSecond(second, kSampleRate) / 2.0, 600.0, 60.0);

  // 0.1 s up, 0.2 s down: quiet at the ends, full in the middle.
  const sound::Note shaped{sound::Voice::kSquare, 0.0f, 0.5f, 500.0f, 500.0f, 0.4f, 0.1f, 0.2f, 0.5f};
  const std::vector<float> e = sound::RenderNotes({shaped}, kSampleRate);
  // After 10 ms a rise of 0.1 s has come a tenth of the way: 0.4 * 0.1 = 0.04. The small extra
  // allows for float rounding.
  EXPECT_LE(Peak(e, 0, kSampleRate / 100), 0.04f + 1e-6f);
  // The full level lasts from the end of the rise at 0.1 s to the start of the fall, 0.5 - 0.2 =
  // 0.3 s.
  EXPECT_NEAR(Peak(e, kSampleRate / 10, kSampleRate * 3 / 10), 0.4f, 0.01f);
  // The fall ends with the note, so 10 ms before the end a twentieth of it is left: 0.4 * 0.01 /
  // 0.2 = 0.02.
  EXPECT_LE(Peak(e, e.size() - kSampleRate / 100), 0.02f + 1e-6f);

  // A note that starts later leaves silence before it.
  const sound::Note late{sound::Voice::kNoise, 0.25f, 0.1f, 3000.0f, 3000.0f, 0.3f, 0.0f, 0.0f, 0.5f};
  const std::vector<float> l = sound::RenderNotes({late}, kSampleRate);
  // The buffer runs from time 0 to the end of the note, 0.25 + 0.1 = 0.35 s, not just for the
  // note's length.
  EXPECT_EQ(l.size(), size_t(kSampleRate * 35 / 100));
  EXPECT_EQ(Peak(l, 0, kSampleRate / 4), 0.0f);
  EXPECT_FLOAT_EQ(Peak(l, kSampleRate / 4), 0.3f);
  // Noise is drawn at its pitch: no faster than that, and not a plain tone.
  const std::vector<float> n(l.begin() + kSampleRate / 4, l.end());
  // Not halved here: noise drawn 3000 times a second can change sign at most once per draw, while
  // random signs change less often. The lower bound rules out a nearly constant output.
  EXPECT_LE(CrossingsPerSecond(n, kSampleRate), 3000.0 * 1.01);
  EXPECT_GE(CrossingsPerSecond(n, kSampleRate), 3000.0 * 0.2);
}

TEST(Limiter, PassesUpToTheKneeAndNeverReachesFullScale) {
  // Must stay in rising order, because each output is compared with the one before.
  const float inputs[] = {0.0f, 0.3f, 0.7f, 0.71f, 0.9f, 1.0f, 1.5f, 3.0f, 16.0f, 1e9f};
  float last = -1.0f;
  for (const float x : inputs) {
    SCOPED_TRACE("input " + std::to_string(x));
    const float y = sound::Limit(x);
    EXPECT_EQ(sound::Limit(-x), -y) << "symmetric";
    if (x <= sound::kLimiterKnee) {
      // Exact equality: the mixer tests compare samples bit for bit and rely on the limiter
      // leaving quiet ones untouched.
      EXPECT_EQ(y, x);
    } else {
      EXPECT_LT(y, x);
      EXPECT_GT(y, sound::kLimiterKnee);
    }
    EXPECT_LE(y, sound::kLimiterCeiling);
    EXPECT_LT(sound::ToPcm16(y), 32767) << "16 bits stay below full scale too";
    EXPECT_GE(y, last) << "louder in, never quieter out";
    last = y;
  }
}

TEST(Mixer, OneSoundPlaysAsRenderedThenSilence) {
  for (const SoundEvent e : {SoundEvent::kCoinTaken, SoundEvent::kDoorOpened, SoundEvent::kTabChosen}) {
    SCOPED_TRACE(Name(e));
    sound::Mixer mixer;
    const std::vector<float>& alone = mixer.Rendered(e);
    // Silence before the start, whatever the block size.
    std::vector<float> before = RenderAll(mixer, 1000, 333);
    EXPECT_EQ(Peak(before), 0.0f);
    mixer.Start(e);
    // The 5000 samples past the end show that nothing of the sound lingers or repeats.
    const std::vector<float> out = RenderAll(mixer, alone.size() + 5000, 512);
    for (size_t i = 0; i < alone.size(); ++i) {
      ASSERT_EQ(out[i], alone[i]) << "sample " << i << " (peaks stay under the knee)";
    }
    EXPECT_EQ(Peak(out, alone.size()), 0.0f) << "silent after the sound's " << alone.size()
                                             << " samples";
    // A sound that has ended gives its place back, so it no longer counts towards kMaxPlaying.
    EXPECT_EQ(mixer.Playing(), 0u);
  }
}

TEST(Mixer, TwoSoundsInOneFrameAreSummedAndNothingClips) {
  sound::Mixer mixer;
  const SoundEvent a = SoundEvent::kCoinTaken;
  const SoundEvent b = SoundEvent::kPopupOpened;
  EventSet both;
  both.Add(a);
  both.Add(b);
  mixer.Start(both);
  const size_t n = std::max(mixer.Rendered(a).size(), mixer.Rendered(b).size());
  const std::vector<float> out = RenderAll(mixer, n, 480);
  for (size_t i = 0; i < n; ++i) {
    const float sa = i < mixer.Rendered(a).size() ? mixer.Rendered(a)[i] : 0.0f;
    const float sb = i < mixer.Rendered(b).size() ? mixer.Rendered(b)[i] : 0.0f;
    // Exact equality is fair because a sum of two floats does not depend on their order; with
    // three sounds the order of adding could change the last bit.
    ASSERT_EQ(out[i], sound::Limit(sa + sb)) << "sample " << i;
  }
  EXPECT_GT(Peak(out), Peak(mixer.Rendered(a))) << "both are heard";
  EXPECT_LT(Peak(out), 1.0f);

  // Every sound at once, the loudest moment the game can ask for: under full scale still.
  sound::Mixer all;
  for (size_t i = 0; i < sound::kEventCount; ++i) all.Start(SoundEvent(i));
  const std::vector<float> loud = RenderAll(all, kSampleRate, 512);
  // Without a sum past the knee, the two checks below would say nothing about the limiter.
  EXPECT_GT(Peak(loud), sound::kLimiterKnee);
  EXPECT_LT(Peak(loud), 1.0f);
  EXPECT_LE(Peak(loud), sound::kLimiterCeiling);
}

TEST(Mixer, SameStartsGiveTheSameSamplesWhateverTheBlocks) {
  auto run = [](size_t block) {
    sound::Mixer mixer;
    std::vector<float> out;
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == 3) mixer.Start(SoundEvent::kJump);
      if (frame == 10) mixer.Start(SoundEvent::kLanding);
      if (frame == 11) mixer.Start(SoundEvent::kJump);
      // Blocks are cut anew within each frame, so sounds start at the same sample in every run;
      // only the splitting between starts differs.
      const std::vector<float> part = RenderAll(mixer, kSamplesPerFrame, block);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  };
  const std::vector<float> a = run(kSamplesPerFrame);
  for (size_t block : {size_t(1), size_t(7), size_t(512)}) {
    SCOPED_TRACE("blocks of " + std::to_string(block));
    // Compared as a bool, so that a failure does not print the samples.
    EXPECT_TRUE(run(block) == a);
  }
  // Guards against runs that agree only because all are silent.
  EXPECT_GT(Peak(a), 0.1f);
}

// A mixer that renders its sounds later (the page's) plays exactly what one that rendered them
// all at once plays, whether they were prepared before they started or are rendered as they do.
TEST(Mixer, RenderedLaterPlaysTheSameSamples) {
  const auto run = [](sound::Mixer& mixer) {
    std::vector<float> out;
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == 2) mixer.Start(SoundEvent::kLanding);
      // The last event of the table: Prepare works from the first row on, so three calls do not
      // reach it and it has to be rendered as it starts.
      if (frame == 5) mixer.Start(SoundEvent(sound::kEventCount - 1));
      if (frame == 6) mixer.Start(SoundEvent::kJump);
      const std::vector<float> part = RenderAll(mixer, kSamplesPerFrame, 128);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  };
  sound::Mixer now;
  const std::vector<float> want = run(now);
  for (size_t prepared : {size_t(0), size_t(3), sound::kEventCount}) {
    SCOPED_TRACE(std::to_string(prepared) + " of " + std::to_string(sound::kEventCount) +
                 " events prepared before the first start");
    // The false puts off the rendering that the default constructor does at once.
    sound::Mixer later(kSampleRate, false);
    for (size_t i = 0; i < prepared; ++i) EXPECT_TRUE(later.Prepare()) << "prepare " << i;
    EXPECT_TRUE(run(later) == want) << "not the samples of the mixer that rendered them at once";
    size_t more = 0;
    while (later.Prepare()) ++more;
    // Those started and not prepared were rendered as they started; Prepare renders the rest once.
    size_t started = 0;
    for (SoundEvent e : {SoundEvent::kLanding, SoundEvent(sound::kEventCount - 1), SoundEvent::kJump}) {
      // Prepare takes events in table order, so an index below prepared was already done. The
      // three events must differ, or one would be counted twice.
      if (size_t(e) >= prepared) ++started;
    }
    EXPECT_EQ(more, sound::kEventCount - prepared - started) << "events left to prepare";
    for (size_t i = 0; i < sound::kEventCount; ++i) {
      EXPECT_TRUE(later.Rendered(SoundEvent(i)) == now.Rendered(SoundEvent(i))) << Name(SoundEvent(i));
    }
  }
  EXPECT_FALSE(now.Prepare()) << "a mixer that rendered all at once has nothing to prepare";
}

TEST(Mixer, StopAllSilencesAndAFullMixerDropsTheOldest) {
  sound::Mixer mixer;
  mixer.Start(SoundEvent::kDoorOpened);
  RenderAll(mixer, 100, 100);
  mixer.StopAll();
  EXPECT_EQ(Peak(RenderAll(mixer, 1000, 1000)), 0.0f);

  // Each start of the same event takes a place of its own instead of restarting the one that
  // plays.
  for (size_t i = 0; i < sound::kMaxPlaying + 3; ++i) mixer.Start(SoundEvent::kDoorOpened);
  EXPECT_EQ(mixer.Playing(), sound::kMaxPlaying);
}

TEST(Track, SoundsStartWhereTheirFramesEndAndRingOut) {
  sound::SoundTrack track;
  sound::FrameSound coin;
  coin.start.Add(SoundEvent::kCoinTaken);
  for (int i = 0; i < 9; ++i) track.AddFrame(kFrame, {});
  track.AddFrame(kFrame, coin);  // frame 10 ends at 1/6 s
  const std::vector<float> out = track.Render();
  const sound::Mixer reference;
  const std::vector<float>& alone = reference.Rendered(SoundEvent::kCoinTaken);
  const size_t at = size_t(10 * kSamplesPerFrame);
  // Stops the test on a wrong length, since the comparison below reads alone.size() samples from
  // at on.
  ASSERT_EQ(out.size(), at + alone.size()) << "the run, then the coin to its end";
  EXPECT_EQ(Peak(out, 0, at), 0.0f);
  EXPECT_EQ(out[at], alone[0]);
  EXPECT_TRUE(std::equal(alone.begin(), alone.end(), out.begin() + long(at)));

  // A frame that mutes cuts what plays.
  sound::FrameSound mute;
  mute.bStop = true;
  track.AddFrame(kFrame, {});
  track.AddFrame(kFrame, mute);
  const std::vector<float> cut = track.Render();
  // Render begins again from the first frame. The coin starts at the end of frame 10 and is cut at
  // the end of frame 12, so nothing rings out past the run.
  EXPECT_EQ(cut.size(), size_t(12 * kSamplesPerFrame));
  EXPECT_GT(Peak(cut, at, at + size_t(2 * kSamplesPerFrame)), 0.1f);
}

// The volume: the mixer's output scaled after the limiter, so that 40 % is 0.4 of every sample
// (of two sounds summed past the knee too), and the track carries a frame's gain from its frame on
// even without a sound in it.
TEST(Volume, EverySampleAtItsShareAndTheTrackCarriesTheChange) {
  for (const float fGain : {0.0f, 0.4f, 0.9f}) {
    SCOPED_TRACE("gain " + std::to_string(fGain));
    sound::Mixer whole, lower;
    lower.SetGain(fGain);
    for (sound::Mixer* m : {&whole, &lower}) {
      m->Start(SoundEvent::kCoinTaken);
      m->Start(SoundEvent::kPopupOpened);
    }
    const std::vector<float> a = RenderAll(whole, 20000, 512);
    // A different block size from the other mixer's, so the gain cannot depend on how the output
    // is split.
    const std::vector<float> b = RenderAll(lower, 20000, 700);
    ASSERT_GT(Peak(a), 0.1f);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(b[i], a[i] * fGain) << "sample " << i;
  }
  sound::SoundTrack track;
  sound::FrameSound coin, lowered;
  coin.start.Add(SoundEvent::kCoinTaken);
  lowered.fGain = 0.4f;  // no sound starts in its frame
  track.AddFrame(kFrame, lowered);
  track.AddFrame(kFrame, lowered);
  // The coin's own frame must repeat the gain: a FrameSound left as it is plays at full volume.
  coin.fGain = 0.4f;
  track.AddFrame(kFrame, coin);
  const std::vector<float> out = track.Render();
  const sound::Mixer reference;
  const std::vector<float>& alone = reference.Rendered(SoundEvent::kCoinTaken);
  const size_t at = size_t(3 * kSamplesPerFrame);
  ASSERT_EQ(out.size(), at + alone.size());
  for (size_t i = 0; i < alone.size(); ++i) ASSERT_EQ(out[at + i], alone[i] * 0.4f) << i;
}

TEST(Ring, CarriesEveryCommandInOrderBetweenTwoThreads) {
  sound::SpscRing<uint32_t, 8> ring;
  for (uint32_t i = 0; i < 8; ++i) EXPECT_TRUE(ring.Push(i));
  // All 8 places are usable; none is kept free to tell full from empty.
  EXPECT_FALSE(ring.Push(99)) << "full: the command is dropped, not waited for";
  uint32_t v = 0;
  for (uint32_t i = 0; i < 8; ++i) {
    ASSERT_TRUE(ring.Pop(&v));
    EXPECT_EQ(v, i);
  }
  EXPECT_FALSE(ring.Pop(&v));

  constexpr uint32_t kCount = 100000;
  std::vector<uint32_t> got;
  // Only this thread touches got until the join, so the vector needs no lock; the ring is all that
  // the two threads share while both run.
  std::thread consumer([&] {
    uint32_t x = 0;
    while (got.size() < kCount) {
      if (ring.Pop(&x)) got.push_back(x);
    }
  });
  // Moves on only when the push was taken: a full ring makes the same number try again, so none is
  // lost.
  for (uint32_t i = 0; i < kCount;) {
    if (ring.Push(i)) ++i;
  }
  consumer.join();
  ASSERT_EQ(got.size(), kCount);
  for (uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(got[i], i);
}

TEST(Wav, WritesSixteenBitMonoThatReadsBack) {
  const std::string path = testing::TempDir() + "sound_test.wav";
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, 0.25f};
  ASSERT_TRUE(sound::WriteWav(path, samples, kSampleRate));
  sound::Wav wav;
  std::string why;
  ASSERT_TRUE(sound::ReadWav(path, &wav, &why)) << why;
  EXPECT_EQ(wav.nRate, kSampleRate);
  // Scaled by 32767 and rounded: 0.5 gives 16383.5, stored as 16384, and 0.25 gives 8191.75,
  // stored as 8192. The 2.0 is clamped to full scale instead of wrapping round.
  const std::vector<int16_t> want = {0, 16384, -16384, 32767, -32767, 32767, 8192};
  EXPECT_EQ(wav.samples, want);

  // A file cut short in its samples is refused.
  ASSERT_EQ(truncate(path.c_str(), 44 + 4), 0);
  // The 44 bytes of header and 4 of data leave two samples, while the header still announces
  // seven.
  EXPECT_FALSE(sound::ReadWav(path, &wav, &why));
  EXPECT_NE(why.find("longer than the file"), std::string::npos) << why;
  std::remove(path.c_str());
}

}  // namespace
