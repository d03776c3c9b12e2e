// Tests: skarrow-cave --submit URL against a real skarrow-board on loopback: the best run kept
// sent and ranked, sent again, the name remembered, a refusal and the missing cases in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board_rig.h"

namespace {

// Status stays -1 when the command could not be started or did not exit by itself, so no expected
// status of 0, 1 or 2 can match it by accident.
struct Said {
  int status = -1;
  std::string output;  // stdout and stderr
};

// The command goes through the shell and args is pasted in as it stands, so a step must quote what
// the shell would act on, as '<b>' does. The data folder's path is not quoted either.
Said Submit(const std::filesystem::path& dataHome, const std::string& args) {
  Said said;
  const std::string command = "XDG_DATA_HOME=" + dataHome.string() + " " + SKARROW_CAVE_PATH +
                              " --submit " + args + " 2>&1";
  FILE* from = popen(command.c_str(), "r");
  char buffer[512];
  while (from != nullptr && fgets(buffer, sizeof buffer, from) != nullptr) said.output += buffer;
  // pclose waits for the program to end and gives a wait status, which WEXITSTATUS may read only
  // if WIFEXITED holds.
  const int status = from != nullptr ? pclose(from) : -1;
  said.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return said;
}

TEST(BoardSubmit, TheBestRunKeptIsSentRankedAndItsNameRemembered) {
  test_files::ScratchFolder folder("skarrow-board-submit");
  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data / "skarrow-cave");
  board_rig::BoardProcess board(
      {"--database", "sqlite:" + (folder.Path() / "board.sqlite").string(), "--rate", "0"});
  const std::string url = "http://127.0.0.1:" + std::to_string(board.Port()) + "/";

  struct Step {
    const char* what;
    std::string best;  // best.replay before the step; empty: none
    std::string args;
    int status;
    std::string line;  // a part of what it said
  };
  std::string edited = board_rig::Playthrough();
  // 15 is the length of "expect nCoins 2". Were that text not in the playthrough, find would give
  // npos and replace would throw.
  edited.replace(edited.find("expect nCoins 2"), 15, "expect nCoins 5");
  // The steps share one board and one data folder, so their order counts: the step without a name
  // must come before Alice is remembered, and the repeat relies on the run already sent.
  const std::vector<Step> steps = {
      {"no best run yet", "", url + " --name Alice", 2, "no best run kept yet to send"},
      {"no name yet", board_rig::Playthrough(), url, 2, "needs a name on the board the first time"},
      {"sent", board_rig::Playthrough(), url + " --name Alice", 0,
       "Sent as Alice: run 1 on " + url + ", 1:05.850, rank 1 in all-coins"},
      {"sent again, the name remembered", board_rig::Playthrough(), url, 0,
       "Already on the board as Alice: run 1"},
      {"an edited best run", edited, url, 1,
       "the board refused the run (422): line 321: expected nCoins 5, got 2"},
      {"a name the board refuses", board_rig::Playthrough(), url + " --name '<b>'", 1,
       "the board refused the run (400): a name holds only"},
      {"no board there", board_rig::Playthrough(),
       "http://127.0.0.1:" + std::to_string(board_rig::FreeLoopbackPort()) + "/", 1,
       "cannot reach the board at"},
      {"no address", board_rig::Playthrough(), "ftp://x", 2, "needs a board's address"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::filesystem::path best = data / "skarrow-cave" / "best.replay";
    std::filesystem::remove(best);
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // Submit runs.
    if (!step.best.empty()) std::ofstream(best, std::ios::binary) << step.best;
    const Said said = Submit(data, step.args);
    EXPECT_EQ(said.status, step.status) << said.output;
    EXPECT_NE(said.output.find(step.line), std::string::npos) << said.output;
    // The first newline must also be the last character. Empty output would pass here, npos on
    // both sides, but fails the check above.
    EXPECT_EQ(said.output.find('\n'), said.output.size() - 1) << "one line: " << said.output;
  }
  // The refused name was not remembered.
  EXPECT_EQ(test_files::ReadText((data / "skarrow-cave" / "board-name.txt").string()), "Alice\n");
}

}  // namespace
