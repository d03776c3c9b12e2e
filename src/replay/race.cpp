/*
 * Prepares the timer, the best run and its ghost before play, and afterwards decides whether the
 * new recording becomes the best. StartRace fills in the paths and the best splits that FinishRace
 * later reads, so both must get the same Race.
 */
#include "replay/race.h"

#include <sys/stat.h>

#include "game/skarrow_cave.h"
#include "replay/best_run.h"
#include "replay/run_time.h"

namespace replay {

void StartRace(Race& race, SkarrowCave& game, bool bGhost, const std::string& recordPath,
               std::vector<RaceNote>* notes) {
  // The game keeps a pointer into race, so race must stay in place while the game uses its timer.
  game.runTimer = &race.runTimer;
  std::string why;
  const std::string folder = DataFolder(&why);
  if (folder.empty()) {
    notes->push_back(
        {why + "; the best run is not kept", "no data folder: the best run is not kept"});
  } else {
    race.bestPath = folder + "/" + kBestRunFile;
  }
  // The player's own file comes first and works without a data folder; with neither, the path
  // stays empty.
  race.recordingPath = !recordPath.empty() ? recordPath
                       : folder.empty()    ? std::string()
                                           : folder + "/" + kLastRunFile;
  struct stat info;
  if (race.bestPath.empty() || ::stat(race.bestPath.c_str(), &info) != 0) {
    const char* none = "no best run yet to race: the ghost comes with the first one";
    if (bGhost) notes->push_back({none, none});
    return;
  }
  std::vector<Command> commands;
  // The best time comes from replaying the file, which also yields the commands the ghost needs.
  const TimedRun best = TimeRecordingFile(race.bestPath, &commands);
  if (best.status != kRunOk) {
    notes->push_back(
        {std::string(kBestRunFile) + " does not check (" + best.error +
             "); the next finished run replaces it",
         std::string(kBestRunFile) + " does not check: the next finished run replaces it"});
    return;
  }
  race.runTimer.best = best.splits;
  race.runTimer.bHaveBest = best.splits.Reached(timer::Split::kEnd);
  // The ghost is attached only once it has loaded; if that fails, the best splits set above still
  // stand.
  if (bGhost && race.ghost.Load(std::move(commands), &why)) race.runTimer.ghost = &race.ghost;
  if (bGhost && race.runTimer.ghost == nullptr) notes->push_back({"no ghost: " + why, "no ghost"});
}

// True means that nothing failed, not that a best was kept: an unfinished run or an empty path
// also returns true, with the note untouched.
bool FinishRace(const Race& race, std::string* note) {
  if (race.bestPath.empty() || race.recordingPath.empty() || !race.runTimer.Finished()) {
    return true;
  }
  bool bKept = false;
  if (!KeepIfBest(race.recordingPath, race.bestPath, race.runTimer.best, race.runTimer.bHaveBest,
                  &bKept, note)) {
    return false;
  }
  if (bKept) {
    *note = "a new best run, " +
            timer::FormatRunTime(race.runTimer.GetSplits().Time(timer::Split::kEnd)) + ": " +
            race.bestPath;
  }
  return true;
}

}  // namespace replay
