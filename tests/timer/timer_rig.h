// What the timer's tests share: the committed recording of a whole run, and scripts read from
// files or text as the replay tool reads them.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "test_files.h"

namespace timer_test {

// A whole run recorded in the window; the ghost's and the proved time's source. From the
// repository root, the tests' working directory.
constexpr const char* kRecording = "tests/timer/playthrough_run.replay";

using test_files::ReadText;

// The script's commands; a script that does not parse fails the test.
inline std::vector<replay::Command> Commands(const std::string& text) {
  std::istringstream in(text);
  std::vector<replay::Command> commands;
  std::string error;
  EXPECT_TRUE(replay::ParseScript(in, &commands, &error)) << error;
  return commands;
}

}  // namespace timer_test
