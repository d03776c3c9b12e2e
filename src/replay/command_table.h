// The command table: one row per command gives both its parsing and its lines of the usage.
#pragma once

#include <string>
#include <vector>

#include "replay/replay.h"

namespace replay {

class LineParser;  // commands.cpp: the parse function of each command

// One row per command, in the order the usage lists them. A new command is a row here, its
// parse function in commands.cpp, its Op in replay.h and its case in ScriptRun::Run (runner.cpp).
struct CommandRow {
  std::string name;
  std::string synopsis;  // the usage's left column; empty: described on the row before
  std::string help;      // each '\n' continues it on a new line under itself
  bool (LineParser::*parse)(std::string* why);
  bool bTakesMapCharacter;  // '#' may be an argument: the command drops its own comment
};

const std::vector<CommandRow>& Commands();

// One line's words (not empty, not a comment) as its command; bFrameRan: a frame ran before it.
// On a bad line: false, and why.
bool ParseLine(int line, std::vector<std::string> words, bool bFrameRan, Command* cmd,
               std::string* why);

}  // namespace replay
