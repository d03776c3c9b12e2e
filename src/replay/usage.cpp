// The replay tool's usage: what it does, every command from the command table, the limits and
// the exit statuses.
#include <algorithm>
#include <string>

#include "game/screen.h"
#include "replay/command_table.h"
#include "replay/replay.h"
#include "replay/script_words.h"
#include "world/level.h"

namespace replay {

namespace {

// The numbers come from the limits' own constants, so the text follows when one changes. The
// seconds are cast to a whole number because to_string would give a floating-point value six
// decimals.
std::string Limits() {
  return "A line is at most " + std::to_string(kMostLineBytes) + " bytes, the script at most " +
         std::to_string(kMostScriptBytes) + " bytes (a recording " +
         std::to_string(kMostRecordingBytes) + ") and\n" + std::to_string(kMostCommands) +
         " commands; frames runs at most " + std::to_string(kMostFrames) +
         " at a time, and the whole script at most\n" + std::to_string(kMostScriptFrames) +
         " frames and " + std::to_string(int64_t(kMostScriptSeconds)) +
         " s of game time in all (each frame as long as the game plays it: a stall\n"
         "as the longest frame the player step cuts). The recorder ends a recording, whole, "
         "before it\nwould pass any of these. set takes each field's own range\n"
         "(a position inside the map, a speed up to 1000 cells/s, a row of the picture's sheet...),\n"
         "which its message names.\n";
}

// One row for each exit status, with its number taken from the constant.
std::string Statuses() {
  struct Row {
    int status;
    const char* meaning;  // each '\n' continues it under itself
  };
  const Row rows[] = {
      {kRunOk, "done"},
      {kBadScript,
       "a bad command line, or a script that cannot be read or has a bad line (found\n"
       "before any frame runs; the message says which line and why)"},
      {kExpectFailed, "an expect found another value, or a recording was cut before its end"},
      {kCannotWrite,
       "a shot, screen or sound could not be written (a WAV holds fewer than 2^31 samples;\n"
       "a sound file the write created is removed)"},
  };
  std::string out = "Status:\n";
  for (const Row& row : rows) {
    out += "  " + std::to_string(row.status) + "  ";
    // A continued line starts under the meaning above it: two spaces, a status of one digit and
    // two spaces make the five columns added after each newline. A status of two digits would need
    // six.
    for (const char* c = row.meaning; *c != '\0'; ++c)
      out += *c == '\n' ? "\n     " : std::string(1, *c);
    out += "\n";
  }
  return out +
         "Any other status is not the tool's own: 1 is a sanitizer's report (their default),\n"
         "128 + N the signal N.\n";
}

}  // namespace

// Builds the command list from Commands() first, then sets it between the fixed text and the
// limits and statuses, so a new row in the table shows up here by itself.
std::string Usage() {
  constexpr size_t kSynopsisWidth = 18;  // characters
  // The column where help starts: 2 spaces, 18 for the synopsis and 1 space make 21. It must match
  // the way the line is put together below.
  const std::string indent(2 + kSynopsisWidth + 1, ' ');
  std::string commands;
  for (const CommandRow& row : Commands()) {
    // A row without a synopsis gets no line in the usage.
    if (row.synopsis.empty()) continue;
    std::string synopsis = row.synopsis;
    // Pads a short synopsis but never cuts a long one. One of 20 characters pushes the first line
    // of its help two columns to the right, while the lines after it still start at column 21.
    synopsis.resize(std::max(synopsis.size(), kSynopsisWidth), ' ');
    std::string help;
    // Each newline in the help is followed by the indent, so the table's text needs no spaces of
    // its own.
    for (const char c : row.help) help += c == '\n' ? "\n" + indent : std::string(1, c);
    commands += "  " + synopsis + " " + help + "\n";
  }
  // Neighbouring literals join before any + applies, so each + here has a std::string on one side;
  // two bare literals with a + between them would not compile.
  return "usage: skarrow-replay SCRIPT\n"
         "       skarrow-replay --time RECORDING\n"
         "       skarrow-replay --splits RECORDING [OUT.lss]\n"
         "\n"
         "--time replays a recording with the run timer on and prints its splits (trapdoor, door,\n"
         "shaft) and its total, each M:SS.mmm as the run's time of the frame its check fired on,\n"
         "only when every expect and the trail hold; else the first line that fails, with its\n"
         "status.\n"
         "--splits proves it the same way and writes its splits as a LiveSplit run file (.lss),\n"
         "to OUT.lss (written whole) or the standard output.\n"
         "\n"
         "Runs the game on the headless engine in the working directory (./Sprite is read as by "
         "the "
         "game):\n"
         "constructs it at " +
         Times(kScreenWidth, kScreenHeight) + " (" + Times(kPixelScale, kPixelScale) +
         "), runs OnUserCreate, then the script, one command a line.\n"
         "'#' starts a comment (as a map character after tile, or after expect tile(X,Y), it is "
         "stone).\n"
         "\n" +
         commands +
         "\n"
         "Floats print as %.9g, flags and the boolean as 0 or 1, map characters as themselves. "
         "Image\n"
         "handles are read only and print as the picture's size, WxH (0x0 when its file is "
         "missing); sLevel\n"
         "is read only and prints as its " +
         std::to_string(kLevelWidth * kLevelHeight) +
         " characters.\n"
         "\n" +
         Limits() + "\n" + Statuses();
}

}  // namespace replay
