// What the progress tests share: the state record as text, a folder of their own, and runs of
// the replay tool's scripts that hand back the save of where they ended.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/progress.h"
#include "game/skarrow_cave.h"
#include "game/state_fields.h"
#include "progress/save_format.h"
#include "puzzles/lamp_coins.h"
#include "replay/replay.h"
#include "replay/trail.h"
#include "world/tiles.h"

namespace progress_test {

// Every field and timer as the replay tool prints them, the map included.
inline std::vector<std::string> Fields(const SkarrowCave& game) {
  std::vector<std::string> fields;
  for (const StateField& f : StateFields()) {
    fields.push_back(std::string(f.name) + "=" + FormatField(game.State(), game.GetPictures(), f));
  }
  return fields;
}

// Coins as play gives them: the first n lamps in the way's order spent, and their n coins (a save
// of coins from no lamp is refused as impossible).
inline void TakeLamps(SkarrowCave& game, int32_t n) {
  std::vector<puzzles::Cell> lamps = {puzzles::kFirstLamp.cell};
  for (const puzzles::Lamp& lamp : puzzles::kOtherLamps) lamps.push_back(lamp.cell);
  for (int32_t i = 0; i < int32_t(lamps.size()); ++i) {
    game.SetTile(lamps[size_t(i)].x, lamps[size_t(i)].y, i < n ? kSpentLamp : kLitLamp);
  }
  game.nCoins = n;
}

inline std::string FieldDifference(const std::vector<std::string>& want,
                                   const std::vector<std::string>& got) {
  for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
    if (want[i] != got[i]) return "expected " + want[i] + ", got " + got[i];
  }
  return want.size() == got.size() ? "" : "a different number of fields";
}

// A fresh folder under the test's working directory, removed again at the end.
struct TempFolder {
  std::string path;
  TempFolder() {
    char name[] = "progress-XXXXXX";
    const char* made = mkdtemp(name);
    EXPECT_NE(made, nullptr);
    char* cwd = getcwd(nullptr, 0);
    path = std::string(cwd) + "/" + (made ? made : "");
    std::free(cwd);
  }
  ~TempFolder() {
    const std::string rm = "chmod -R u+rwx '" + path + "' 2>/dev/null; rm -rf '" + path + "'";
    EXPECT_EQ(std::system(rm.c_str()), 0);
  }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The playthrough's lines without its pictures, up to (not including) line nUpTo, 1-based.
inline std::string PlaythroughUpTo(int nUpTo) {
  std::ifstream in(SKARROW_PLAYTHROUGH);
  std::string line, text;
  for (int n = 1; std::getline(in, line) && n < nUpTo; ++n) {
    if (line.rfind("shot ", 0) == 0) continue;
    text += line + "\n";
  }
  return text;
}

// What a script's run ends with: every field, the save of that state, and the trail of the
// frames run after a given number of them.
struct Ended {
  int status = -1;
  std::string err;
  std::vector<std::string> fields;
  std::string save;
  std::vector<std::string> fieldsAtStart;  // right after OnUserCreate (and the load)
  uint64_t trailAfter = kTrailStart;
  int64_t frames = 0;
};

// Runs the script; when load is not empty the game first continues from it, as the program
// does. The trail folds the frames after the first nSkipFrames.
inline Ended RunScript(const std::string& script, const std::string& load = "",
                       int64_t nSkipFrames = 0) {
  Ended ended;
  std::istringstream in(script);
  std::vector<replay::Command> commands;
  std::string error;
  if (!replay::ParseScript(in, &commands, &error)) {
    ended.err = error;
    return ended;
  }
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& game) {
    game.program->afterCreate = [&](SkarrowCave& g) {
      if (!load.empty()) {
        std::string why;
        EXPECT_TRUE(LoadSaveText(load, g.State(), &why)) << why;
      }
      ended.fieldsAtStart = Fields(g);
    };
    game.AddFrameObserver([&](olc::PixelGameEngine&, float dt, const olc::InputSnapshot&) {
      if (ended.frames++ >= nSkipFrames)
        ended.trailAfter = AdvanceTrail(ended.trailAfter, dt, game.State(), game.GetPictures());
    });
  };
  hooks.ended = [&](const SkarrowCave& game) {
    ended.fields = Fields(game);
    ended.save = SaveText(game.State());
  };
  std::ostringstream out, err;
  ended.status = replay::RunReplay(commands, out, err, hooks);
  ended.err = err.str();
  return ended;
}

}  // namespace progress_test
