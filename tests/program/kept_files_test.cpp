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
#include "progress/settings.h"
#include "progress_rig.h"

using namespace progress_test;

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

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
      // The player's own link to a file of theirs is followed: what it holds is no save.
      {"a link to a file that is no save",
       [](const std::string& p) {
         WriteFile(p + ".elsewhere", "a note of the player's\n");
         ASSERT_EQ(symlink((p + ".elsewhere").c_str(), p.c_str()), 0);
       }},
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

// A second bad save does not replace the first one set aside: each is kept, numbered, and the
// line names where each went.
TEST(KeptFiles, EachBadSaveSetAsideIsKept) {
  TempFolder tmp;
  const std::string folder = tmp.path + "/skarrow-cave";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string path = folder + "/" + kSaveFileName;
  const std::vector<std::string> bad = {"first bad save\n", "second bad save\n",
                                        "third bad save\n"};
  const std::vector<std::string> where = {path + ".bad", path + ".bad.2", path + ".bad.3"};
  WindowPlatform storage("skarrow-cave", tmp.path.c_str(), nullptr);
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(bad[i]);
    WriteFile(path, bad[i]);
    Said said;
    ProgressKeeper keeper(storage, said.Sink());
    SkarrowCave game;
    game.BuildLevelMap();
    keeper.Start(game, false);
    ASSERT_EQ(said.lines.size(), 1u);
    EXPECT_NE(said.lines[0].find(where[i] + " ("), std::string::npos) << said.lines[0];
  }
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(ReadFile(where[i]), bad[i]) << where[i];
}

bool IsLink(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The player's own link to a file of theirs (a save kept in a synced folder) is followed: read
// through, and its target replaced whole, the link left a link.
TEST(KeptFiles, APlayersOwnLinkIsReadThroughAndItsTargetReplacedWhole) {
  TempFolder tmp;
  const std::string folder = tmp.path + "/skarrow-cave";
  const std::string synced = tmp.path + "/synced";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(synced.c_str(), 0700), 0);
  const std::string save = Progressed();
  WriteFile(synced + "/progress.replay", save);
  WriteFile(synced + "/settings.txt", "skarrow-cave settings 1\nmuted 1\nfullscreen 0\n");
  for (const char* name : {kSaveFileName, kSettingsFileName}) {
    ASSERT_EQ(symlink((synced + "/" + name).c_str(), (folder + "/" + name).c_str()), 0);
  }
  WindowPlatform storage("skarrow-cave", tmp.path.c_str(), nullptr);
  Said said;
  ProgressKeeper keeper(storage, said.Sink());
  SkarrowCave game;
  game.BuildLevelMap();
  keeper.Start(game, false);
  EXPECT_TRUE(keeper.Continued()) << Lines(said.lines);
  EXPECT_EQ(SaveText(game.State()), save);
  game.fPlayerPosX += 1.0f;
  keeper.End(game);
  EXPECT_EQ(ReadFile(synced + "/progress.replay"), SaveText(game.State())) << "the target replaced";

  std::string text, why;
  ASSERT_EQ(storage.Read(kSettingsFileName, kMostSettingsBytes, &text, &why), ReadResult::kRead)
      << why;
  EXPECT_NE(text.find("muted 1"), std::string::npos);
  ASSERT_TRUE(storage.Write(kSettingsFileName, "skarrow-cave settings 1\nmuted 0\nfullscreen 0\n",
                            &why))
      << why;
  EXPECT_EQ(ReadFile(synced + "/settings.txt"), "skarrow-cave settings 1\nmuted 0\nfullscreen 0\n");
  for (const char* name : {kSaveFileName, kSettingsFileName}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsLink(folder + "/" + name)) << "the link replaced by a file";
    EXPECT_FALSE(Exists(folder + "/" + name + kBadSuffix));
  }
  for (const std::string& f : {folder, synced}) {
    DIR* dir = opendir(f.c_str());
    ASSERT_NE(dir, nullptr);
    while (const dirent* entry = readdir(dir)) {
      EXPECT_EQ(std::string(entry->d_name).find(".tmp"), std::string::npos)
          << "a temporary left in " << f << ": " << entry->d_name;
    }
    closedir(dir);
  }
}

// Any other link (to a folder, to nothing, to a file that is not the player's) is refused in
// one line that says so, nothing is set aside, and nothing is ever written through it.
TEST(KeptFiles, AnyOtherLinkIsLeftAsItIsWithOneLine) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string& tmp)> target;  // what the link names
  };
  const Case cases[] = {
      {"a folder", [](const std::string& t) {
         EXPECT_EQ(mkdir((t + "/a-folder").c_str(), 0700), 0);
         return t + "/a-folder";
       }},
      {"nothing", [](const std::string& t) { return t + "/gone"; }},
      {"a file of another user", [](const std::string& t) {
         if (geteuid() != 0) return std::string("/etc/hostname");
         WriteFile(t + "/theirs", "another user's\n");
         EXPECT_EQ(chown((t + "/theirs").c_str(), 65534, 65534), 0);
         return t + "/theirs";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const std::string folder = tmp.path + "/skarrow-cave";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string target = c.target(tmp.path);
    const std::string before = ReadFile(target);
    const std::string path = folder + "/" + kSaveFileName;
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    WindowPlatform storage("skarrow-cave", tmp.path.c_str(), nullptr);
    Said said;
    ProgressKeeper keeper(storage, said.Sink());
    SkarrowCave game;
    game.BuildLevelMap();
    keeper.Start(game, false);
    EXPECT_FALSE(keeper.Continued());
    ASSERT_EQ(said.lines.size(), 1u) << Lines(said.lines);
    EXPECT_NE(said.lines[0].find("left as it is"), std::string::npos) << said.lines[0];
    TakeLamps(game, 1);
    keeper.Frame(game, 1.0f);
    keeper.End(game);
    EXPECT_EQ(said.lines.size(), 1u) << Lines(said.lines);
    EXPECT_TRUE(IsLink(path)) << "the link moved or replaced";
    EXPECT_FALSE(Exists(path + kBadSuffix)) << "something set aside";
    EXPECT_EQ(ReadFile(target), before) << "written through the link";
    std::string why;
    EXPECT_FALSE(storage.Write(kSaveFileName, "x\n", &why));
    EXPECT_NE(why.find("left as it is"), std::string::npos) << why;
  }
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
