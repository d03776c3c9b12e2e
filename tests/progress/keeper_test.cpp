// When the keeper writes: at once on progress, then at most once a second, and at the end; a run
// that made no progress leaves nothing. And the settings' lines.
#include <gtest/gtest.h>

#include <string>

#include "game/skarrow_cave.h"
#include "progress/keeper.h"
#include "progress/settings.h"
#include "progress_rig.h"

using namespace progress_test;

namespace {

class CountingStorage : public Storage {
 public:
  ReadResult Read(const std::string&, size_t, std::string*, std::string*) override {
    return ReadResult::kNone;
  }
  bool SetAside(const std::string&, std::string*, std::string*) override { return false; }
  bool Write(const std::string& name, const std::string& text, std::string*) override {
    EXPECT_EQ(name, kSaveFileName);
    writes.push_back(text);
    return true;
  }
  std::vector<std::string> writes;
};

TEST(Keeper, WritesOnProgressAtMostOnceASecondAndAtTheEnd) {
  CountingStorage storage;
  ProgressKeeper keeper(storage, [](const std::string& line) { ADD_FAILURE() << line; });
  SkarrowCave game;
  game.BuildLevelMap();
  keeper.Start(game, false);
  constexpr float kDt = 1.0f / 60.0f;
  for (int i = 0; i < 60; ++i) keeper.Frame(game, kDt);
  EXPECT_EQ(storage.writes.size(), 0u) << "frames without progress";

  TakeLamps(game, 1);
  keeper.Frame(game, kDt);
  EXPECT_EQ(storage.writes.size(), 1u) << "the first progress at once";
  // Progress in every frame for 3 s: a write a second at most.
  for (int i = 0; i < 180; ++i) {
    TakeLamps(game, 2 + (i % 2));
    keeper.Frame(game, kDt);
  }
  EXPECT_GE(storage.writes.size(), 3u);
  EXPECT_LE(storage.writes.size(), 4u);
  const size_t before = storage.writes.size();
  game.fPlayerPosX = 3.5f;  // no progress, but the end keeps the very state
  keeper.End(game);
  ASSERT_EQ(storage.writes.size(), before + 1);
  SkarrowCave loaded;
  loaded.BuildLevelMap();
  std::string why;
  ASSERT_TRUE(LoadSaveText(storage.writes.back(), loaded.State(), &why)) << why;
  EXPECT_EQ(loaded.fPlayerPosX, 3.5f);
}

// A storage that refuses a number of writes (a full disk), then takes them again.
class FullForAWhile : public Storage {
 public:
  explicit FullForAWhile(int nRefused) : nRefused_(nRefused) {}
  ReadResult Read(const std::string&, size_t, std::string*, std::string*) override {
    return ReadResult::kNone;
  }
  bool SetAside(const std::string&, std::string*, std::string*) override { return false; }
  bool Write(const std::string&, const std::string& text, std::string* why) override {
    ++tries;
    if (nRefused_-- > 0) {
      *why = "No space left on device";
      return false;
    }
    kept = text;
    return true;
  }
  int tries = 0;
  std::string kept;

 private:
  int nRefused_;
};

// A write that failed is tried again at the next period and at the close; the line that it works
// again comes once, as the failure's did.
TEST(Keeper, AFailedWriteIsTriedAgainAndItsRecoverySaid) {
  struct Case {
    const char* name;
    int nRefused;         // writes refused before the storage takes them again
    float fPlaySeconds;   // of frames after the progress, before the close
    int nTries;           // writes tried, the close's included
    bool bKept;
  };
  const Case cases[] = {
      {"full for one write, free the next second", 1, 1.5f, 3, true},
      {"full for three seconds", 3, 3.5f, 5, true},
      {"freed only at the close", 3, 2.5f, 4, true},
      {"full to the end", 100, 2.5f, 4, false},
  };
  constexpr float kDt = 1.0f / 60.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FullForAWhile storage(c.nRefused);
    std::vector<std::string> said;
    ProgressKeeper keeper(storage, [&](const std::string& line) { said.push_back(line); });
    SkarrowCave game;
    game.BuildLevelMap();
    keeper.Start(game, false);
    TakeLamps(game, 1);
    for (float t = 0.0f; t < c.fPlaySeconds; t += kDt) keeper.Frame(game, kDt);
    keeper.End(game);
    EXPECT_EQ(storage.tries, c.nTries);
    EXPECT_EQ(!storage.kept.empty(), c.bKept);
    const PlayerTexts& texts = PlayerTextsOf(game.language);
    std::vector<std::string> want = {std::string(texts.sCannotSave) + "No space left on device"};
    if (c.bKept) want.push_back(std::string(texts.sSavingAgain));
    EXPECT_EQ(said, want);
    if (c.bKept) {
      SkarrowCave loaded;
      loaded.BuildLevelMap();
      std::string why;
      EXPECT_TRUE(LoadSaveText(storage.kept, loaded.State(), &why)) << why;
      EXPECT_EQ(loaded.nCoins, 1);
    }
  }
}

TEST(Keeper, ARunWithoutProgressLeavesNothing) {
  CountingStorage storage;
  ProgressKeeper keeper(storage, [](const std::string& line) { ADD_FAILURE() << line; });
  SkarrowCave game;
  game.BuildLevelMap();
  keeper.Start(game, false);
  game.fPlayerPosX = 4.0f;
  // A step of 2 s is longer than the one-second limit, so the limit can't be what holds the write
  // back.
  keeper.Frame(game, 2.0f);
  keeper.End(game);
  EXPECT_TRUE(storage.writes.empty());
}

TEST(Settings, RoundTripAndEveryFaultRefused) {
  for (const Settings s : {Settings{false, false}, Settings{true, false}, Settings{false, true},
                           Settings{true, true}}) {
    // Starts as the opposite of what was written, so a field the parser leaves alone is noticed.
    Settings read{!s.bMuted, !s.bFullScreen};
    std::string why;
    ASSERT_TRUE(ParseSettings(SettingsText(s), &read, &why)) << why;
    EXPECT_EQ(read.bMuted, s.bMuted);
    EXPECT_EQ(read.bFullScreen, s.bFullScreen);
  }
  const std::string good = SettingsText({true, false});
  // The faults are an empty text, a missing last character, another number in the header, an extra
  // line, a missing line and a value other than 0 or 1.
  for (const std::string& bad :
       {std::string(), good.substr(0, good.size() - 1), std::string("skarrow-cave settings 2\n"),
        good + "volume 3\n", std::string("skarrow-cave settings 1\nmuted 1\n"),
        std::string("skarrow-cave settings 1\nmuted 2\nfullscreen 0\n")}) {
    SCOPED_TRACE("settings '" + bad + "'");
    Settings read;
    std::string why;
    EXPECT_FALSE(ParseSettings(bad, &read, &why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
