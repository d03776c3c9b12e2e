// What the session's tests share: a platform that keeps its files in memory and the lines it
// was told, and the committed timed playthrough run through a game with hooks.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program/platform.h"
#include "replay/replay.h"

namespace program_test {

constexpr const char* kTimedRun = SKARROW_SOURCE_DIR "/tests/timer/playthrough_run.replay";

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class MemoryPlatform : public Platform {
 public:
  ReadResult Read(const std::string& name, size_t nMostBytes, std::string* text,
                  std::string* why) override {
    const auto it = files.find(name);
    if (it == files.end()) return ReadResult::kNone;
    if (it->second.size() > nMostBytes) {
      *why = name + " is too large";
      return ReadResult::kBad;
    }
    *text = it->second;
    return ReadResult::kRead;
  }
  bool SetAside(const std::string& name, std::string* where, std::string*) override {
    *where = name + kBadSuffix;
    files[*where] = files[name];
    files.erase(name);
    return true;
  }
  bool Write(const std::string& name, const std::string& text, std::string* why) override {
    ++writes[name];
    if (bRefuse) {
      *why = "the storage refuses";
      return false;
    }
    files[name] = text;
    return true;
  }
  void Say(const std::string& line, bool bGood, bool = false) override {
    lines.push_back((bGood ? "good: " : "fault: ") + line);
  }
  void Offer(const std::string& name, const std::string& text) override { offered[name] = text; }
  std::string KeptAt(const std::string& name) const override { return "kept as " + name; }
  std::string Folder() const override { return "memory"; }
  bool Threads() const override { return bThreads; }
  void Played(int status, const std::string& outcome, const timer::Splits&) override {
    played.push_back(std::to_string(status) + " " + outcome);
  }

  std::map<std::string, std::string> files;
  std::map<std::string, int> writes;
  std::map<std::string, std::string> offered;
  std::vector<std::string> lines;
  std::vector<std::string> played;
  bool bRefuse = false;
  bool bThreads = false;  // the window's: the best proved on a thread of its own
};

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The committed timed playthrough played through a game; `constructed` sets the game up as a
// program would before its first frame.
inline int RunTimedPlaythrough(const replay::ReplayHooks& hooks) {
  std::vector<replay::Command> commands;
  std::string why;
  EXPECT_TRUE(replay::ParseScriptText(ReadText(kTimedRun), &commands, &why)) << why;
  std::ostringstream out, err;
  const int status = replay::RunReplay(commands, out, err, hooks);
  EXPECT_EQ(err.str(), "");
  return status;
}

}  // namespace program_test
