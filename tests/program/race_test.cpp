// The race, as both entries run it: the run recorded to the end of the way, proved there by
// replaying it, and kept as the best only when faster; a best that does not check is said and
// replaced; one that cannot be kept is said and fails the run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/screen.h"
#include "program/race.h"
#include "program_rig.h"
#include "replay/run_time.h"

using namespace program_test;

namespace {

timer::Splits EndingAt(double seconds) {
  timer::Splits s;
  s.at[size_t(timer::Split::kEnd)] = seconds;
  return s;
}

TEST(Race, OnlyAFasterRunBeatsTheBest) {
  struct Row {
    const char* what;
    timer::Splits run;
    timer::Splits best;
    bool bHaveBest;
    bool want;
  };
  const Row rows[] = {
      {"none kept yet", EndingAt(70.0), {}, false, true},
      {"faster", EndingAt(64.0), EndingAt(65.0), true, true},
      {"as fast", EndingAt(65.0), EndingAt(65.0), true, false},
      {"slower", EndingAt(66.0), EndingAt(65.0), true, false},
      {"not at the end", timer::Splits{}, {}, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(Beats(r.run, r.best, r.bHaveBest), r.want);
  }
}

// The timed playthrough raced against what the platform keeps.
struct Raced {
  int status = -1;
  bool bFailed = false;
};

// `meanwhile`, when given, runs after the 600th frame: another game keeping its best.
Raced RaceThePlaythrough(MemoryPlatform& platform, bool bGhost,
                         const std::function<void()>& meanwhile = {}) {
  std::unique_ptr<Race> race;
  int64_t frames = 0;
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& game) {
    race = std::make_unique<Race>(platform, game, bGhost, true);
    game.AddFrameObserver([&](olc::PixelGameEngine&, float dt, const olc::InputSnapshot& input) {
      if (++frames == 600 && meanwhile) meanwhile();
      race->Frame(dt, input);
    });
  };
  Raced raced;
  raced.status = RunTimedPlaythrough(hooks);
  raced.bFailed = race->Failed();
  return raced;
}

TEST(Race, TheRunIsKeptAtTheEndOfTheWayOnlyWhenFaster) {
  const replay::TimedRun proved = replay::TimeRecordingFile(kTimedRun);
  ASSERT_EQ(proved.status, replay::kRunOk) << proved.error;
  const std::string total = timer::FormatRunTime(proved.splits.Time(timer::Split::kEnd));

  MemoryPlatform platform;
  ASSERT_EQ(RaceThePlaythrough(platform, true).status, replay::kRunOk);
  ASSERT_EQ(platform.files.count(kBestRunFile), 1u) << Lines(platform.lines);
  const std::string kept = platform.files[kBestRunFile];
  const replay::TimedRun best = replay::TimeRecordingText(kept);
  ASSERT_EQ(best.status, replay::kRunOk) << best.error;
  EXPECT_EQ(timer::FormatRunTime(best.splits.Time(timer::Split::kEnd)), total);
  EXPECT_EQ(Lines(platform.lines),
            "fault: no best run yet to race: the ghost comes with the first one\n"
            "good: A new best run, kept as best.replay: " + replay::SplitsLine(best.splits) + "\n");

  // The same run again is no faster: the best stays, untouched.
  platform.lines.clear();
  ASSERT_EQ(RaceThePlaythrough(platform, true).status, replay::kRunOk);
  EXPECT_EQ(platform.writes[kBestRunFile], 1);
  EXPECT_EQ(platform.files[kBestRunFile], kept);
  EXPECT_EQ(Lines(platform.lines),
            "good: The best run kept as best.replay is proved, total " + total +
                ": its ghost races from here\n"
                "good: The run: " + replay::SplitsLine(best.splits) +
                "; the best kept stays, total " + total + "\n");

  // A best that does not check is said, and the run replaces it.
  std::string forged = kept;
  forged.replace(forged.find("down D"), 6, "down Q");
  platform.files[kBestRunFile] = forged;
  platform.lines.clear();
  ASSERT_EQ(RaceThePlaythrough(platform, false).status, replay::kRunOk);
  ASSERT_EQ(platform.lines.size(), 2u) << Lines(platform.lines);
  EXPECT_NE(platform.lines[0].find("the best run kept as best.replay does not check: line "),
            std::string::npos)
      << platform.lines[0];
  EXPECT_EQ(platform.files[kBestRunFile], kept);

  // A faster run that cannot be kept fails the run, in one line.
  platform.files.erase(kBestRunFile);
  platform.lines.clear();
  platform.bRefuse = true;
  const Raced refused = RaceThePlaythrough(platform, false);
  EXPECT_TRUE(refused.bFailed);
  EXPECT_EQ(Lines(platform.lines),
            "fault: a new best run, but it cannot be kept: the storage refuses\n");
}

// Another game (another tab of the page) kept a best while this one ran: the run is held against
// the best as it is just before it would replace it, not as it was at the start.
TEST(Race, TheBestIsReadAgainJustBeforeItIsReplaced) {
  MemoryPlatform first;
  ASSERT_EQ(RaceThePlaythrough(first, false).status, replay::kRunOk);
  const std::string kept = first.files[kBestRunFile];
  ASSERT_FALSE(kept.empty());
  struct Case {
    const char* name;
    std::string meanwhile;  // the best another game keeps during the run
    bool bReplaced;
  };
  const Case cases[] = {
      {"a best as fast", kept, false},
      {"a best that does not check", "recording 1\nend\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform platform;  // no best at the start
    ASSERT_EQ(RaceThePlaythrough(platform, false,
                                 [&] { platform.files[kBestRunFile] = c.meanwhile; })
                  .status,
              replay::kRunOk);
    EXPECT_EQ(platform.files[kBestRunFile] != c.meanwhile, c.bReplaced) << Lines(platform.lines);
    EXPECT_EQ(platform.writes[kBestRunFile], c.bReplaced ? 1 : 0);
  }
}


// The best is proved beside the game, never before its first frame: on the page a slice of the
// proof after each frame, in the window on a thread of its own; its time and ghost count once it
// is proved, said in one line.
TEST(Race, TheBestIsProvedBesideTheGame) {
  const std::string best = ReadText(kTimedRun);
  const std::string marker = "# The state reached after ";
  const int64_t frames = std::stoll(best.substr(best.find(marker) + marker.size()));
  for (const bool bThreads : {false, true}) {
    SCOPED_TRACE(bThreads ? "on a thread" : "a slice after each frame");
    MemoryPlatform platform;
    platform.bThreads = bThreads;
    platform.files[kBestRunFile] = best;
    std::unique_ptr<Race> race;
    int64_t frame = 0;
    int64_t ghostFrom = -1;  // the first frame after which the ghost races
    bool bBestAtStart = true;
    replay::ReplayHooks hooks;
    hooks.constructed = [&](SkarrowCave& game) {
      race = std::make_unique<Race>(platform, game, true, true);
      bBestAtStart = game.runTimer->bHaveBest || game.runTimer->ghost != nullptr;
      game.AddFrameObserver([&](olc::PixelGameEngine&, float dt, const olc::InputSnapshot& in) {
        race->Frame(dt, in);
        ++frame;
        if (ghostFrom < 0 && game.runTimer->ghost != nullptr) ghostFrom = frame;
      });
    };
    ASSERT_EQ(RunTimedPlaythrough(hooks), replay::kRunOk);
    EXPECT_FALSE(bBestAtStart) << "proved before the first frame";
    if (bThreads) {
      EXPECT_GE(ghostFrom, 1);
    } else {
      EXPECT_EQ(ghostFrom, frames / kProofFramesPerFrame + 1) << "of " << frames << " frames";
    }
    ASSERT_GE(platform.lines.size(), 1u);
    EXPECT_EQ(platform.lines[0], "good: The best run kept as best.replay is proved, total "
                                 "1:05.850: its ghost races from here");
  }
}

// A race that ends while its best is being proved (the window closed) stops the proof at its
// next slice: an hour of frames is not run out first, and nothing is said of it.
TEST(Race, AnEndWhileProvingStopsTheProof) {
  MemoryPlatform platform;
  platform.bThreads = true;
  platform.files[kBestRunFile] =
      "recording 1\nframe 0.001\nframes 3500000\nexpect trail 0123456789abcdef\nend\n";
  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  {
    const Race race(platform, game, true, true);
    EXPECT_FALSE(game.runTimer->bHaveBest);
  }
  game.runTimer = nullptr;
  EXPECT_EQ(Lines(platform.lines), "");
}

TEST(Race, TheBestIsOfferedAsAFileOrSaidMissing) {
  MemoryPlatform platform;
  OfferBestRun(platform, "?timer");
  EXPECT_EQ(Lines(platform.lines),
            "fault: No best run kept yet: reach the end of the way with ?timer\n");
  EXPECT_TRUE(platform.offered.empty());
  platform.files[kBestRunFile] = "recording 1\n";
  OfferBestRun(platform, "?timer");
  EXPECT_EQ(platform.offered[kBestDownloadName], "recording 1\n");
}

}  // namespace
