// skarrow-cave --submit URL [--name NAME]: the best run kept (best.replay) sent to a board of
// runs (skarrow-board), and its rank or the board's refusal said in one line. The name is
// remembered in the data folder (board-name.txt) for the next time.
#pragma once

#include <string>

#include "program/platform.h"

constexpr const char* kBoardNameFile = "board-name.txt";

// 0 once the board has kept the run (or had it already), 1 when it refused it or could not be
// reached, 2 without a name or a best run to send.
int SubmitBestRun(Platform& platform, const std::string& url, const std::string& givenName);
