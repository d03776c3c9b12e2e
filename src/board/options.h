// skarrow-board's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace board {

constexpr int32_t kDefaultPort = 8100;
constexpr int32_t kDefaultRate = 20;  // submissions per address per minute
constexpr const char* kDefaultBind = "127.0.0.1";
constexpr const char* kDefaultPage = "build/web";
constexpr const char* kBoardFile = "board.sqlite";  // in the game's data folder

struct BoardOptions {
  std::string database;         // empty: sqlite: in the game's data folder
  int32_t port = kDefaultPort;  // 0: any free port, printed at start
  std::string bind = kDefaultBind;
  std::string page;  // empty: build/web when it exists
  bool bPageGiven = false;
  int32_t rate = kDefaultRate;
  int32_t workers = 0;  // 0: the cores
  std::string game;     // the folder whose Sprite/ the proofs load; empty: see DefaultGameFolder
  bool bBehindProxy = false;
  int64_t hide = 0;  // --hide ID, --unhide ID: moderation, then exit
  int64_t unhide = 0;
  bool bHelp = false;
};

struct ParsedBoardOptions {
  BoardOptions options;
  bool ok = true;
  std::string error;  // one line when !ok
};

ParsedBoardOptions ParseBoardOptions(const std::vector<std::string>& args);
std::string BoardUsage();

// sqlite:$XDG_DATA_HOME/skarrow-cave/board.sqlite, else under $HOME/.local/share, as the game
// keeps its files; empty when neither is set.
std::string DefaultDatabase(const char* xdgDataHome, const char* home);

}  // namespace board
