// The kept files of the window's data folder, the save's among them: one rule for the folder; a
// bad save is set aside as .bad with one line and the game starts afresh; a folder that cannot be
// written means one line and a game that plays on; a kill -9 while writing never leaves a half
// file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "game/skarrow_cave.h"
#include "program/kept_files.h"
#include "program/window_platform.h"
#include "progress/keeper.h"
#include "progress_rig.h"

using namespace progress_test;

namespace {

struct Said {
  std::vector<std::string> lines;
  std::function<void(const std::string&)> Sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

std::string Progressed() {
  return RunScript(PlaythroughUpTo(154)).save;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

TEST(KeptFiles, TheFolderFollowsAnAbsoluteXdgDataHomeThenAnAbsoluteHome) {
  struct Row {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Row rows[] = {
      {"/x/data", "/home/p", "/x/data/skarrow-cave"},
      {nullptr, "/home/p", "/home/p/.local/share/skarrow-cave"},
      {"", "/home/p", "/home/p/.local/share/skarrow-cave"},
      // A relative path is no folder by the rule (the launcher starts the game in its own
      // folder), and is passed over.
      {"rel", "/home/p", "/home/p/.local/share/skarrow-cave"},
      {nullptr, "home/p", ""},
      {"rel", "", ""},
      {nullptr, nullptr, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME ") + (r.xdg ? r.xdg : "unset") + ", HOME " +
                 (r.home ? r.home : "unset"));
    EXPECT_EQ(DataFolder(r.xdg, r.home), r.folder);
    EXPECT_EQ(WindowPlatform("skarrow-cave", r.xdg, r.home).Folder(), r.folder);
  }
}

TEST(KeptFiles, AGoodSaveContinuesWithOneNotice) {
  TempFolder tmp;
  const KeptFile file(tmp.path + "/skarrow-cave", kSaveFileName);
  const std::string save = Progressed();
  std::string why;
  ASSERT_TRUE(file.Write(save, &why)) << why;
  WindowPlatform storage("skarrow-cave", tmp.path.c_str(), nullptr);
  Said said;
  ProgressKeeper keeper(storage, said.Sink());
  SkarrowCave game;
  game.BuildLevelMap();
  keeper.Start(game, false);
  EXPECT_TRUE(keeper.Continued());
  ASSERT_EQ(said.lines.size(), 1u);
  EXPECT_NE(said.lines[0].find("--new"), std::string::npos) << said.lines[0];
  EXPECT_EQ(SaveText(game.State()), save);

  // --new: the save stays until play replaces it.
  SkarrowCave fresh;
  fresh.BuildLevelMap();
  ProgressKeeper anew(storage, said.Sink());
  anew.Start(fresh, true);
  EXPECT_FALSE(anew.Continued());
  EXPECT_FALSE(HasProgress(fresh.State()));
  anew.End(fresh);
  EXPECT_EQ(ReadFile(file.Path()), save) << "a --new run without progress replaced the save";
}

TEST(KeptFiles, EachBadSaveGivesOneLineABadFileAndAFreshStart) {
  const std::string good = Progressed();
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  const Case cases[] = {
      {"empty", [](const std::string& p) { WriteFile(p, ""); }},
      {"cut", [&](const std::string& p) { WriteFile(p, good.substr(0, good.size() - 10)); }},
      {"binary",
       [](const std::string& p) {
         WriteFile(p, std::string("\x7f"
                                  "ELF\0\1\2",
                                  7));
       }},
      {"out of range",
       [&](const std::string& p) {
         std::string s = good;
         s.replace(s.find("set nCoins "), 12, "set nCoins 99999");
         WriteFile(p, s);
       }},
      {"impossible: coins from no lamp",
       [&](const std::string& p) {
         std::string s = good;
         s.replace(s.find("set nCoins "), 12, "set nCoins 999");
         WriteFile(p, s);
       }},
      {"another version",
       [&](const std::string& p) { WriteFile(p, "recording 7" + good.substr(good.find('\n'))); }},
      {"a directory", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }},
      // Unreadable to anyone, root included: a link the game will not follow.
      {"unreadable",
       [](const std::string& p) { ASSERT_EQ(symlink("/etc/hostname", p.c_str()), 0); }},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const std::string folder = tmp.path + "/skarrow-cave";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const KeptFile file(folder, kSaveFileName);
    c.make(file.Path());
    WindowPlatform storage("skarrow-cave", tmp.path.c_str(), nullptr);
    Said said;
    ProgressKeeper keeper(storage, said.Sink());
    SkarrowCave game;
    game.BuildLevelMap();
    SkarrowCave fresh;
    fresh.BuildLevelMap();
    keeper.Start(game, false);
    EXPECT_FALSE(keeper.Continued());
    ASSERT_EQ(said.lines.size(), 1u);
    EXPECT_EQ(said.lines[0].find('\n'), std::string::npos) << said.lines[0];
    EXPECT_NE(said.lines[0].find(".bad"), std::string::npos) << said.lines[0];
    EXPECT_TRUE(Exists(file.Path() + ".bad")) << "kept for the player";
    EXPECT_FALSE(Exists(file.Path())) << "moved, not copied";
    EXPECT_EQ(FieldDifference(Fields(fresh), Fields(game)), "") << "a fresh start";
    // Play goes on and is saved again.
    TakeLamps(game, 1);
    keeper.Frame(game, 1.0f);
    EXPECT_TRUE(keeper.Saving());
    std::string why;
    SkarrowCave again;
    again.BuildLevelMap();
    EXPECT_TRUE(LoadSaveText(ReadFile(file.Path()), again.State(), &why)) << why;
    EXPECT_EQ(again.nCoins, 1);
  }
}

TEST(KeptFiles, AFolderThatCannotBeWrittenMeansOneLineAndPlayGoesOn) {
  TempFolder tmp;
  // The save folder's place is taken by a file: nothing can be made or written there.
  const std::string folder = tmp.path + "/skarrow-cave";
  WriteFile(folder, "not a folder");
  WindowPlatform storage("skarrow-cave", tmp.path.c_str(), nullptr);
  Said said;
  ProgressKeeper keeper(storage, said.Sink());
  SkarrowCave game;
  game.BuildLevelMap();
  keeper.Start(game, false);
  for (int i = 1; i <= 5; ++i) {
    game.nCoins = i;
    keeper.Frame(game, 1.0f);
  }
  keeper.End(game);
  ASSERT_EQ(said.lines.size(), 1u) << "one line, not one a write";
  EXPECT_FALSE(keeper.Saving());
  EXPECT_EQ(ReadFile(folder), "not a folder") << "the file in its place untouched";
}

// Children write saves in a loop, each a whole save of another state, and are killed at a
// random moment: the file there is always one of the saves, whole, or none before the first.
TEST(KeptFiles, AKillDuringSavingNeverLeavesAHalfSave) {
  std::vector<std::string> saves;
  for (int coins = 0; coins < 4; ++coins) {
    SkarrowCave game;
    game.BuildLevelMap();
    TakeLamps(game, coins);
    game.fPlayerPosX = 2.0f + float(coins) * 0.37f;
    saves.push_back(SaveText(game.State()));
  }
  TempFolder tmp;
  const KeptFile file(tmp.path + "/skarrow-cave", kSaveFileName);
  std::mt19937 random(25);
  int killedWithASave = 0;
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (size_t i = 0;; ++i) {
        std::string why;
        if (!file.Write(saves[i % saves.size()], &why)) _exit(3);
      }
    }
    usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(random));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    if (!Exists(file.Path())) continue;
    ++killedWithASave;
    const std::string text = ReadFile(file.Path());
    bool bWhole = false;
    for (const std::string& s : saves) bWhole = bWhole || text == s;
    EXPECT_TRUE(bWhole) << "a save of " << text.size() << " bytes that is none of the four";
    SkarrowCave game;
    game.BuildLevelMap();
    std::string why;
    EXPECT_TRUE(LoadSaveText(text, game.State(), &why)) << why;
  }
  EXPECT_GT(killedWithASave, 20) << "too few kills landed after a first save to show anything";

  // The next start clears what the killed writers left, but a running game's own file.
  const std::string mine = file.Path() + ".tmp" + std::to_string(getppid());
  WriteFile(mine, "a running writer's");
  const std::string folder = tmp.path + "/skarrow-cave";
  const auto left = [&] {
    int n = 0;
    DIR* dir = opendir(folder.c_str());
    EXPECT_NE(dir, nullptr);
    while (const dirent* entry = dir ? readdir(dir) : nullptr) {
      const std::string name = entry->d_name;
      if (name.find(".tmp") != std::string::npos && folder + "/" + name != mine) ++n;
    }
    if (dir) closedir(dir);
    return n;
  };
  EXPECT_GT(left(), 0) << "no kill landed while a temporary file stood";
  WindowPlatform storage("skarrow-cave", tmp.path.c_str(), nullptr);
  std::string text, why;
  EXPECT_EQ(storage.Read(kSaveFileName, kMostSaveBytes, &text, &why), ReadResult::kRead) << why;
  EXPECT_EQ(left(), 0) << "temporary files of killed writers left";
  EXPECT_TRUE(Exists(mine)) << "a running writer's file removed";
}

}  // namespace
