// The save's lines: a round trip over states reached by play gives back every field, timer and
// cell, and the frames after a load are the frames after the same state reached by play; a save
// with any fault is refused whole, with one line why, and leaves the game as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/skarrow_cave.h"
#include "progress_rig.h"
#include "replay/replay.h"

using namespace progress_test;

namespace {

// The same input after each state, on the game that played there and on one that loaded it.
// The pointer first: where it stood is no part of the state, and the click below would find it.
constexpr const char* kAfter =
    "mouse 0 0\ndown D\nframes 20\nup D\ntap SPACE\nframes 40\ntap E\nframes 30\ntap H\nframes 5\n"
    "down MOUSE_LEFT\nframes 1\nup MOUSE_LEFT\nframes 80\n";

struct StateCase {
  const char* name;
  std::string reach;  // a script from the start
};

std::vector<StateCase> States() {
  return {
      {"the first frame", "frames 1\n"},
      {"at rest after the fall", PlaythroughUpTo(10)},
      {"mid-jump", PlaythroughUpTo(26)},
      {"the hint sign's panel open", PlaythroughUpTo(19)},
      {"the first coin taken, its cell rewritten", PlaythroughUpTo(31)},
      {"a hint bought", PlaythroughUpTo(46)},
      {"the shaft room", PlaythroughUpTo(154)},
      {"the clue room", PlaythroughUpTo(203)},
      {"the whole playthrough", PlaythroughUpTo(10000)},
      {"negative coins", PlaythroughUpTo(10) + "set nCoins -3\n"},
  };
}

TEST(SaveFormat, RoundTripOverStatesGivesEveryFieldAndTheSameFramesAfter) {
  for (const StateCase& c : States()) {
    SCOPED_TRACE(c.name);
    const Ended played = RunScript(c.reach);
    ASSERT_EQ(played.status, replay::kRunOk) << played.err;
    ASSERT_FALSE(played.save.empty());

    // The save loaded into a fresh game: every field, timer and cell as played.
    const Ended loaded = RunScript("", played.save);
    ASSERT_EQ(loaded.status, replay::kRunOk) << loaded.err;
    EXPECT_EQ(FieldDifference(played.fields, loaded.fieldsAtStart), "");

    // The same frames after it: the trails of those frames and the states they end in agree.
    const Ended onPlayed = RunScript(c.reach + kAfter, "", played.frames);
    const Ended onLoaded = RunScript(kAfter, played.save);
    ASSERT_EQ(onPlayed.status, replay::kRunOk) << onPlayed.err;
    ASSERT_EQ(onLoaded.status, replay::kRunOk) << onLoaded.err;
    EXPECT_EQ(FormatTrail(onLoaded.trailAfter), FormatTrail(onPlayed.trailAfter));
    EXPECT_EQ(FieldDifference(onPlayed.fields, onLoaded.fields), "");
  }
}

// The replay tool loads a save as a script of its own: the state it reaches is the saved one.
TEST(SaveFormat, TheReplayToolLoadsASave) {
  const Ended played = RunScript(PlaythroughUpTo(154));
  ASSERT_EQ(played.status, replay::kRunOk) << played.err;
  const Ended replayed = RunScript(played.save);
  EXPECT_EQ(replayed.status, replay::kRunOk) << replayed.err;
  EXPECT_EQ(FieldDifference(played.fields, replayed.fields), "");
}

TEST(SaveFormat, AFaultySaveIsRefusedWholeWithOneLineAndTheGameUntouched) {
  const Ended played = RunScript(PlaythroughUpTo(154));
  ASSERT_EQ(played.status, replay::kRunOk) << played.err;
  const std::string good = played.save;
  // The save with the line that starts so replaced by another (or by nothing).
  const auto replaced = [&](const std::string& start, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(start);
    EXPECT_NE(at, std::string::npos) << start;
    if (at == std::string::npos) return s;
    return s.replace(at, s.find('\n', at) + 1 - at, to);
  };
  struct Case {
    const char* name;
    std::string text;
    const char* why;  // a part of the line
  };
  const Case cases[] = {
      {"empty", "", "empty"},
      {"cut at its end", good.substr(0, good.size() - 4), "cut short"},
      {"cut in a line", good.substr(0, good.size() / 2), "cut short"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a"},
      {"a value out of range", replaced("set nCoins ", "set nCoins 5000\n"), "nCoins takes"},
      {"a value of no kind", replaced("set nRoom ", "set nRoom two\n"), "nRoom"},
      {"another version", replaced("# skarrow-cave save 1", "# skarrow-cave save 2\n"), "version"},
      {"no version line", good.substr(good.find('\n') + 1), "version"},
      {"a field missing", replaced("set nRoom ", ""), "no value for nRoom"},
      {"an unknown field", replaced("set nRoom ", "set nRooms 2\n"), "field"},
      {"a cell outside the map", replaced("# end of the save", "tile 999 1 #\n# end of the save\n"), "outside the map"},
      {"a frame in it", replaced("# end of the save", "frames 1\n# end of the save\n"), "neither"},
      {"a line after the end", good + "set nRoom 1\n", "after the end"},
      {"another map size", replaced("set nLevelWidth ", "set nLevelWidth 1\n"), "another size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkarrowCave game;
    game.BuildLevelMap();
    const std::vector<std::string> before = Fields(game);
    std::string why;
    EXPECT_FALSE(LoadSaveText(c.text, game.State(), &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << "why: " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "one line: " << why;
    EXPECT_EQ(FieldDifference(before, Fields(game)), "");
  }
}

// Every state the playthrough passes through, saved as the game saves it, loads again: the check
// of a save against what play reaches refuses none of them.
TEST(SaveFormat, EveryStateOfThePlaythroughLoads) {
  std::istringstream in(PlaythroughUpTo(100000));
  std::vector<replay::Command> commands;
  std::string error;
  ASSERT_TRUE(replay::ParseScript(in, &commands, &error)) << error;
  std::string lastKey;
  int64_t frame = 0;
  int32_t nLoaded = 0;
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& game) {
    game.AddFrameObserver([&](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
      // Each change of progress, and a frame a second between them.
      const std::string key = ProgressKey(game.State());
      if (key == lastKey && ++frame % 60 != 0) return;
      lastKey = key;
      SkarrowCave loaded;
      loaded.BuildLevelMap();
      std::string why;
      EXPECT_TRUE(LoadSaveText(SaveText(game.State()), loaded.State(), &why)) << "frame " << frame << ": " << why;
      ++nLoaded;
    });
  };
  std::ostringstream out, err;
  ASSERT_EQ(replay::RunReplay(commands, out, err, hooks), replay::kRunOk) << err.str();
  EXPECT_GT(nLoaded, 60);
}

// Saves whose every line is sound but whose whole no play reaches, each made from a real one:
// refused with one line, the game untouched.
TEST(SaveFormat, AnImpossibleSaveIsRefused) {
  const std::string start = RunScript(PlaythroughUpTo(10)).save;
  const std::string firstCoin = RunScript(PlaythroughUpTo(31)).save;
  const std::string shaft = RunScript(PlaythroughUpTo(154)).save;
  const std::string clue = RunScript(PlaythroughUpTo(203)).save;
  // The value of the field set anew, and lines added before the end.
  const auto edited = [](std::string s, std::vector<std::pair<std::string, std::string>> sets,
                         const std::string& tiles = "") {
    for (const auto& [field, value] : sets) {
      const size_t at = s.find("set " + field + " ");
      EXPECT_NE(at, std::string::npos) << field;
      if (at == std::string::npos) continue;
      s.replace(at, s.find('\n', at) - at, "set " + field + " " + value);
    }
    const size_t end = s.find("# end of the save");
    return s.insert(end, tiles);
  };
  ASSERT_NE(firstCoin.find("tile 4 1 0"), std::string::npos) << "the first lamp spent";
  ASSERT_NE(shaft.find("set nRoom 2"), std::string::npos);
  ASSERT_NE(clue.find("set nRoom 3"), std::string::npos);
  struct Case {
    const char* name;
    std::string text;
    const char* why;  // a part of the line
  };
  const Case cases[] = {
      {"the issue's: 999 coins, four hints, the third room", edited(start, {{"nCoins", "999"},
       {"nHintsUnlocked", "4"}, {"nRoom", "3"}}), "need more coins than the 0 lamps taken"},
      {"a coin from no lamp", edited(start, {{"nCoins", "1"}}), "than the 0 lamps taken give"},
      {"a hint and the coin that bought it", edited(firstCoin, {{"nHintsUnlocked", "1"}}),
       "nCoins 1 and nHintsUnlocked 1 need more coins than the 1 lamps taken give"},
      {"the second room, the trapdoor closed", edited(firstCoin, {{"nRoom", "2"}}),
       "nRoom 2 with the trapdoor closed"},
      {"the first room, the trapdoor open", edited(shaft, {{"nRoom", "1"}}),
       "nRoom 1 with the trapdoor open"},
      {"the third room, the door closed", edited(shaft, {{"nRoom", "3"}}),
       "nRoom 3 with the door closed"},
      {"the door open in the second room", edited(shaft, {}, "tile 11 25 K\n"),
       "nRoom 2 with the door open"},
      {"the passage open in the second room",
       edited(shaft, {}, "tile 22 26 T\ntile 22 27 O\ntile 22 28 O\ntile 22 29 O\n"),
       "nRoom 2 with the passage under the clue stone open"},
      {"the passage open in part", edited(clue, {}, "tile 22 26 T\n"),
       "the passage under the clue stone open in part"},
      {"a wall written in", edited(start, {}, "tile 3 3 #\n"),
       "the cell (3, 3) holds '#', which nothing in the game writes there"},
      {"a spent lamp where none stood", edited(firstCoin, {}, "tile 5 1 0\n"),
       "the cell (5, 1) holds '0'"},
      {"the second item with the pensement not placed", edited(start, {{"nCarry", "4"},
       {"nChestRow", "1"}}), "nRoom 1 with nCarry 4, nChestRow 1 and the pensement not placed"},
      {"the pensement with the chest closed", edited(start, {{"nCarry", "2"}}),
       "nRoom 1 with nCarry 2, nChestRow 0"},
      {"an item carried into the second room", edited(shaft, {{"nCarry", "2"}}),
       "nRoom 2 with nCarry 2"},
      {"the lamp behind the door taken", edited(shaft, {{"nCoins", "3"}}, "tile 16 22 0\n"),
       "the lamp at (16, 22) taken, where no way leads with these puzzles solved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkarrowCave game;
    game.BuildLevelMap();
    const std::vector<std::string> before = Fields(game);
    std::string why;
    EXPECT_FALSE(LoadSaveText(c.text, game.State(), &why));
    EXPECT_NE(why.find("an impossible state: "), std::string::npos) << "why: " << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << "want: " << c.why << "\ngot: " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "one line: " << why;
    EXPECT_EQ(FieldDifference(before, Fields(game)), "");
  }
}

// The one line names the line at fault, word for word, counted from 1 as an editor counts them.
TEST(SaveFormat, ARefusalNamesTheLineAtFault) {
  const Ended played = RunScript(PlaythroughUpTo(154));
  ASSERT_EQ(played.status, replay::kRunOk) << played.err;
  const std::string good = played.save;
  const auto ended = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  const std::string cut = good.substr(0, good.size() / 2);
  const std::string whole = cut.substr(0, cut.rfind('\n') + 1);
  const struct {
    const char* name;
    std::string text;
    std::string why;
  } cases[] = {
      {"cut in a line", cut, "line " + std::to_string(ended(cut) + 1) + " is cut short"},
      {"cut at a line's end", whole, "cut short before its end"},
      {"a line after the end", good + "set nRoom 1\n",
       "line " + std::to_string(ended(good) + 1) + ": something after the end"},
      {"a bell in the first line", "#\a\n", "line 1: not a line of text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SkarrowCave game;
    game.BuildLevelMap();
    std::string why;
    EXPECT_FALSE(LoadSaveText(c.text, game.State(), &why));
    EXPECT_EQ(why, c.why);
  }
}

TEST(SaveFormat, ProgressIsTheCoinsRoomsPuzzlesAndHints) {
  struct Case {
    const char* name;
    std::string reach;
    bool bProgress;
  };
  const Case cases[] = {
      {"at rest after the fall", PlaythroughUpTo(10), false},
      {"mid-jump, nothing done yet", "frames 60\ntap SPACE\nframes 10\n", false},
      {"mid-jump after the sign", PlaythroughUpTo(26), true},
      {"a sign read", PlaythroughUpTo(19), true},
      {"a coin", PlaythroughUpTo(31), true},
      {"a hint bought, no coin left", PlaythroughUpTo(46), true},
      {"the shaft room", PlaythroughUpTo(154), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ended played = RunScript(c.reach);
    SkarrowCave game;
    game.BuildLevelMap();
    std::string why;
    ASSERT_TRUE(LoadSaveText(played.save, game.State(), &why)) << why;
    EXPECT_EQ(HasProgress(game.State()), c.bProgress);
  }
}

}  // namespace
