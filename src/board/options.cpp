/*
 * Turns the command line into a BoardOptions in one pass from left to right, and supplies the
 * usage text and the default database. Parsing stops at the first bad argument, with ok false and
 * the reason in error; an option given twice keeps its last value. Paths and addresses are taken
 * as text, and main finds out whether they can be used.
 */
#include "board/options.h"

#include <cstdlib>

namespace board {

namespace {

// The messages in ParseBoardOptions and the default values in BoardUsage are written out by hand,
// so a changed limit must be changed there too.
constexpr int32_t kMostPort = 65535;
constexpr int32_t kMostRate = 100000;
constexpr int32_t kMostWorkers = 1024;

bool ParseWhole(const std::string& text, int64_t least, int64_t most, int64_t* value) {
  // Eighteen digits at most keep std::stoll from throwing: 999999999999999999 still fits in an
  // int64_t.
  if (text.empty() || text.size() > 18) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  *value = std::stoll(text);
  // The value is stored even when it is out of range, so callers use it only after a true result.
  return *value >= least && *value <= most;
}

}  // namespace

std::string BoardUsage() {
  return "usage: skarrow-board [options]\n"
         "  serves the verified board of Skarrow Cave: every run sent is proved by replaying it\n"
         "  --database sqlite:PATH | postgresql://USER@HOST:PORT/NAME\n"
         "                 where the runs are kept (default sqlite: in the game's data folder)\n"
         "  --port N       the port to listen on (default 8100; 0 for any free one)\n"
         "  --bind ADDR    the address to listen on (default 127.0.0.1)\n"
         "  --page DIR     the built page, served at / (default build/web when it exists)\n"
         "  --rate N       submissions per address per minute (default 20; 0 for no limit)\n"
         "  --workers N    proofs at once (default the cores)\n"
         "  --game DIR     the folder whose Sprite/ the proofs load (default the current one)\n"
         "  --behind-proxy the address of a submission is the last X-Forwarded-For hop\n"
         "  --hide ID, --unhide ID\n"
         "                 take a run off the board or put it back, then exit\n"
         "  --help         this text\n";
}

std::string DefaultDatabase(const char* xdgDataHome, const char* home) {
  std::string folder;
  // A relative XDG_DATA_HOME is passed over as if unset, and HOME is tried next.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    folder = std::string(xdgDataHome) + "/skarrow-cave";
  } else if (home != nullptr && home[0] != '\0') {
    folder = std::string(home) + "/.local/share/skarrow-cave";
  } else {
    return {};
  }
  return "sqlite:" + folder + "/" + kBoardFile;
}

ParsedBoardOptions ParseBoardOptions(const std::vector<std::string>& args) {
  ParsedBoardOptions parsed;
  BoardOptions& o = parsed.options;
  auto fail = [&parsed](const std::string& why) {
    parsed.ok = false;
    parsed.error = why;
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      // The loop goes on, so a bad argument after --help still makes the parse fail.
      o.bHelp = true;
      continue;
    }
    if (arg == "--behind-proxy") {
      o.bBehindProxy = true;
      continue;
    }
    const bool bTakesValue = arg == "--database" || arg == "--port" || arg == "--bind" ||
                             arg == "--page" || arg == "--rate" || arg == "--workers" ||
                             arg == "--game" || arg == "--hide" || arg == "--unhide";
    if (!bTakesValue) return fail("unknown option '" + arg + "'");
    if (i + 1 >= args.size()) return fail(arg + " needs a value");
    const std::string& value = args[++i];
    int64_t n = 0;
    if (arg == "--database") {
      o.database = value;
    } else if (arg == "--bind") {
      o.bind = value;
    } else if (arg == "--page") {
      o.page = value;
      o.bPageGiven = true;
    } else if (arg == "--game") {
      o.game = value;
    } else if (arg == "--port") {
      if (!ParseWhole(value, 0, kMostPort, &n))
        return fail("--port takes 0 to 65535, not '" + value + "'");
      // The cast loses nothing, because ParseWhole has already held n to 65535.
      o.port = int32_t(n);
    } else if (arg == "--rate") {
      if (!ParseWhole(value, 0, kMostRate, &n))
        return fail("--rate takes 0 to 100000, not '" + value + "'");
      o.rate = int32_t(n);
    } else if (arg == "--workers") {
      if (!ParseWhole(value, 1, kMostWorkers, &n))
        return fail("--workers takes 1 to 1024, not '" + value + "'");
      o.workers = int32_t(n);
    } else {
      // Ids start at 1 because 0 in hide or unhide means the option was not given.
      if (!ParseWhole(value, 1, int64_t(1) << 53, &n))
        return fail(arg + " takes a run's id, not '" + value + "'");
      (arg == "--hide" ? o.hide : o.unhide) = n;
    }
  }
  // Tested after the loop, so the order of the two options does not matter.
  if (o.hide != 0 && o.unhide != 0) return fail("--hide and --unhide go one at a time");
  return parsed;
}

}  // namespace board
