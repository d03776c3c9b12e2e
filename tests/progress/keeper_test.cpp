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

TEST(Keeper, ARunWithoutProgressLeavesNothing) {
  CountingStorage storage;
  ProgressKeeper keeper(storage, [](const std::string& line) { ADD_FAILURE() << line; });
  SkarrowCave game;
  game.BuildLevelMap();
  keeper.Start(game, false);
  game.fPlayerPosX = 4.0f;
  keeper.Frame(game, 2.0f);
  keeper.End(game);
  EXPECT_TRUE(storage.writes.empty());
}

TEST(Settings, RoundTripAndEveryFaultRefused) {
  for (const Settings s : {Settings{false, false}, Settings{true, false}, Settings{false, true},
                           Settings{true, true}}) {
    Settings read{!s.bMuted, !s.bFullScreen};
    std::string why;
    ASSERT_TRUE(ParseSettings(SettingsText(s), &read, &why)) << why;
    EXPECT_EQ(read.bMuted, s.bMuted);
    EXPECT_EQ(read.bFullScreen, s.bFullScreen);
  }
  const std::string good = SettingsText({true, false});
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
