// The program's race against the clock: the timer on the game, the best run timed by replaying
// it, its ghost, and after the run the best kept.
#pragma once

#include <string>
#include <vector>

#include "replay/ghost.h"
#include "timer/run_timer.h"

class SkarrowCave;

namespace replay {

struct Race {
  timer::RunTimer runTimer;
  GhostRun ghost;
  std::string bestPath;       // empty without a data folder
  std::string recordingPath;  // where the run is recorded, empty for none
};

// One thing the player should know: the whole line for stderr, and a short one for the screen.
struct RaceNote {
  std::string line;
  std::string screen;
};

// Puts the timer on the game; with bGhost, the best run's ghost too. recordPath is the player's
// --record file, or empty: the run is then recorded as last-run.replay in the data folder. Each
// thing the player should know (no data folder, a best run that does not check) is one line in
// *notes; the race goes on without it.
void StartRace(Race& race, SkarrowCave& game, bool bGhost, const std::string& recordPath,
               std::vector<RaceNote>* notes);

// Once the recording is finished: a faster run than the best replaces it. One line in *note
// when it did, or why it could not.
bool FinishRace(const Race& race, std::string* note);

}  // namespace replay
