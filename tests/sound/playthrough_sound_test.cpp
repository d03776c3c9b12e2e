// The whole playthrough's sound, written by the replay tool's sound command: each stage's sound
// starts on the frame the script makes it happen, sample for sample, and nothing rings at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "sound/mixer.h"
#include "sound/wav.h"

namespace {

using sound::SoundEvent;

constexpr int64_t kSamplesPerFrame = sound::kSampleRate / 60;  // the script's frames are 1/60 s
constexpr int kPcmSlack = 1;  // 16-bit steps: the mixer may add the same floats in another order

struct Cue {
  std::vector<SoundEvent> events;
  int nFramesAfterFirst;  // 0: the stage's first sound; 1: one frame later
};

// Each stage's sounds, read off the script: how many frames before its shot the first one fires.
struct Stage {
  const char* shot;
  int nFramesBeforeShot;
  std::vector<Cue> cues;
};

const std::vector<Stage> kStages = {
    {"01-hint-sign.png", 69, {{{SoundEvent::kPanelOpened}, 0}}},
    {"02-first-coin.png", 0, {{{SoundEvent::kCoinTaken, SoundEvent::kPopupOpened}, 0}}},
    {"03-hint-room-1.png", 70, {{{SoundEvent::kMenuOpened}, 0}, {{SoundEvent::kHintBought}, 1}}},
    {"04-chest.png", 0, {{{SoundEvent::kChestOpened}, 0}}},
    {"05-pensement.png", 0, {{{SoundEvent::kPensementPlaced}, 0}}},
    {"06-lamp-2.png", 0, {{{SoundEvent::kCoinTaken}, 0}}},
    {"07-dinosaur-sign.png", 0, {{{SoundEvent::kPanelOpened}, 0}}},
    {"08-lamp-3.png", 0, {{{SoundEvent::kCoinTaken}, 0}}},
    {"09-trapdoor.png", 0, {{{SoundEvent::kTrapdoorOpened}, 0}}},
    {"10-hint-room-2.png", 70, {{{SoundEvent::kMenuOpened}, 0}, {{SoundEvent::kHintBought}, 1}}},
    {"11-lamp-4.png", 0, {{{SoundEvent::kCoinTaken}, 0}}},
    {"12-door.png", 2, {{{SoundEvent::kDoorOpened}, 0}}},
    {"13-lamp-5.png", 0, {{{SoundEvent::kCoinTaken}, 0}}},
    {"14-hint-room-3.png", 70, {{{SoundEvent::kMenuOpened}, 0}, {{SoundEvent::kHintBought}, 1}}},
    {"15-passage.png", 0, {{{SoundEvent::kPassageOpened}, 0}}},
};

// Where the stages end in the script: the frame count at each shot, by the shot's file name.
std::map<std::string, int64_t> ShotFrames(const std::string& script) {
  std::map<std::string, int64_t> shots;
  std::istringstream in(script);
  int64_t frames = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command, argument;
    words >> command >> argument;
    if (command == "frames") frames += std::atoll(argument.c_str());
    if (command == "shot") shots[argument.substr(argument.rfind('/') + 1)] = frames;
    if (command == "dt") ADD_FAILURE() << "the playthrough changes its frame time: " << line;
  }
  return shots;
}

// The stage's sounds as the device should get them, from their own renderings.
std::vector<int16_t> Expected(const Stage& stage) {
  const sound::Mixer mixer;
  std::vector<float> sum;
  for (const Cue& cue : stage.cues) {
    for (const SoundEvent e : cue.events) {
      const std::vector<float>& s = mixer.Rendered(e);
      const size_t at = size_t(cue.nFramesAfterFirst * kSamplesPerFrame);
      if (sum.size() < at + s.size()) sum.resize(at + s.size(), 0.0f);
      for (size_t i = 0; i < s.size(); ++i) sum[at + i] += s[i];
    }
  }
  std::vector<int16_t> pcm;
  for (const float x : sum) pcm.push_back(sound::ToPcm16(sound::Limit(x)));
  return pcm;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PlaythroughSound, EachStageSoundsOnItsFrameAndTheEndIsQuiet) {
  const std::string script = ReadFile(SKARROW_PLAYTHROUGH_SCRIPT);
  ASSERT_FALSE(script.empty()) << "cannot read " << SKARROW_PLAYTHROUGH_SCRIPT;
  const std::string wavPath = testing::TempDir() + "playthrough_sound_test.wav";
  std::istringstream run(script + "\nsound " + wavPath + "\n");
  std::ostringstream out, err;
  ASSERT_EQ(replay::RunReplayScript(run, out, err), replay::kRunOk) << err.str();

  sound::Wav wav;
  std::string why;
  ASSERT_TRUE(sound::ReadWav(wavPath, &wav, &why)) << why;
  EXPECT_EQ(wav.nRate, sound::kSampleRate);
  const std::map<std::string, int64_t> shots = ShotFrames(script);
  ASSERT_EQ(shots.size(), kStages.size() + 1) << "the stages, and the soon sign at the end";

  for (const Stage& stage : kStages) {
    SCOPED_TRACE(stage.shot);
    ASSERT_EQ(shots.count(stage.shot), 1u) << "no such shot in the playthrough";
    const int64_t frame = shots.at(stage.shot) - stage.nFramesBeforeShot;  // the frame that fires
    const size_t onset = size_t(frame * kSamplesPerFrame);  // where that frame ends
    const std::vector<int16_t> want = Expected(stage);
    ASSERT_LE(onset + want.size(), wav.samples.size());
    for (size_t i = 0; i < want.size(); ++i) {
      ASSERT_NEAR(wav.samples[onset + i], want[i], kPcmSlack)
          << "sample " << i << " after the end of frame " << frame;
    }
    // The sound begins there: it is not there one frame earlier.
    bool bEarlier = true;
    for (size_t i = 0; i < want.size() && bEarlier; ++i) {
      bEarlier = std::abs(wav.samples[onset - size_t(kSamplesPerFrame) + i] - want[i]) <= kPcmSlack;
    }
    EXPECT_FALSE(bEarlier) << "the same sound also fits a frame earlier";
  }

  // Standing at the soon sign: the last half second before the end shot is silent, and nothing
  // rings after the last frame.
  const size_t end = size_t(shots.at("16-soon-sign.png") * kSamplesPerFrame);
  EXPECT_EQ(wav.samples.size(), end) << "the run ends with the last shot, silent";
  for (size_t i = end - size_t(sound::kSampleRate / 2); i < end && i < wav.samples.size(); ++i) {
    ASSERT_EQ(wav.samples[i], 0) << "sample " << i << " before the end";
  }
}

}  // namespace

namespace {

struct SoundLineCase {
  const char* script;
  int nStatus;
  const char* err;  // the start of the error line; "" when it runs
  size_t nSamples;  // of the file written
};

TEST(ReplaySoundCommand, WritesTheSoundSoFarOrRefusesTheLine) {
  const std::string path = testing::TempDir() + "replay_sound_command.wav";
  const SoundLineCase cases[] = {
      // No frame yet: an empty file.
      {"sound @", replay::kRunOk, "", 0},
      // 30 quiet frames at dt 0.1 s, held by an open menu: 3 s of silence.
      {"set bMenuOpen 1\nset nPlayMode 0\ndt 0.1\nframes 30\nsound @", replay::kRunOk, "",
       size_t(3 * sound::kSampleRate)},
      {"frames 1\nsound", replay::kBadScript, "line 2: sound needs 1 argument", 0},
      {"sound a b", replay::kBadScript, "line 1: unexpected 'b' after sound", 0},
      {"frames 1\nsound /nonexistent-folder/x.wav", replay::kCannotWrite,
       "line 2: cannot write '/nonexistent-folder/x.wav'", 0},
  };
  for (const SoundLineCase& c : cases) {
    SCOPED_TRACE(c.script);
    std::remove(path.c_str());
    std::string script = c.script;
    const size_t at = script.find('@');
    if (at != std::string::npos) script.replace(at, 1, path);
    std::istringstream in(script + "\n");
    std::ostringstream out, err;
    EXPECT_EQ(replay::RunReplayScript(in, out, err), c.nStatus) << err.str();
    EXPECT_EQ(err.str().compare(0, std::string(c.err).size(), c.err), 0) << err.str();
    if (c.nStatus != replay::kRunOk) continue;
    sound::Wav wav;
    std::string why;
    ASSERT_TRUE(sound::ReadWav(path, &wav, &why)) << why;
    EXPECT_EQ(wav.samples.size(), c.nSamples);
    for (const int16_t s : wav.samples) ASSERT_EQ(s, 0);
  }
  std::remove(path.c_str());
}

}  // namespace
