#include "program/web_race.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/skarrow_cave.h"
#include "olc/web_page_files.h"
#include "replay/best_run.h"
#include "replay/ghost.h"
#include "replay/recording.h"
#include "replay/run_time.h"
#include "timer/run_timer.h"

namespace {

constexpr const char* kBestDownloadName = "skarrow-cave-best.replay";

// The best run in the origin's local storage, as the recording's text; a storage that refuses
// (private modes, a full quota) keeps nothing and says so. JavaScript, which clang-format would
// take for C++.
// clang-format off
EM_JS(int, skarrow_best_size, (), {
  try {
    var text = localStorage.getItem('skarrow-best-run');
    return text === null ? -1 : lengthBytesUTF8(text);
  } catch (refused) {
    return -1;
  }
});
EM_JS(void, skarrow_best_take, (char* out, int size), {
  stringToUTF8(localStorage.getItem('skarrow-best-run'), out, size + 1);
});
EM_JS(int, skarrow_best_keep, (const char* text, int size), {
  try {
    localStorage.setItem('skarrow-best-run', UTF8ToString(text, size));
    return 1;
  } catch (refused) {
    return 0;
  }
});
// F8, a key the game leaves alone, offers the best run as a file.
EM_JS(void, skarrow_listen_for_best_key, (), {
  window.addEventListener('keydown', function (e) {
    if (e.code !== 'F8' || e.repeat) return;
    e.preventDefault();
    Module._skarrow_download_best();
  });
});
// clang-format on

bool StoredBest(std::string* text) {
  const int size = skarrow_best_size();
  if (size < 0) return false;
  std::string bytes(size_t(size) + 1, '\0');
  skarrow_best_take(bytes.data(), size);
  bytes.resize(size_t(size));
  *text = std::move(bytes);
  return true;
}

// The page's run, recorded from its start to the end of the way, and the best it races.
struct PageRace {
  timer::RunTimer runTimer;
  replay::GhostRun ghost;
  std::string text;
  RunRecorder recorder{text};
  bool bEnded = false;
};

// Under the canvas and in the console; a failure also under the time on the canvas.
void Say(PageRace& race, const std::string& line, bool bGood) {
  olc::WebShowLine(line, bGood);
  std::fprintf(bGood ? stdout : stderr, "%s\n", line.c_str());
  if (!bGood) race.runTimer.Note(line);
}

// At the end of the way: the recording finished there, timed by replaying it, kept when faster.
void EndOfTheWay(PageRace& race, SkarrowCave& game) {
  race.bEnded = true;
  race.recorder.Finish(game, game.Title());
  const replay::TimedRun run = replay::TimeRecordingText(race.text);
  if (run.status != replay::kRunOk) {
    Say(race,
        std::string(run.status == replay::kBadScript ? "the run cannot be proved: "
                                                     : "the run does not replay as played: ") +
            run.error,
        false);
    return;
  }
  if (!replay::Beats(run.splits, race.runTimer.best, race.runTimer.bHaveBest)) {
    Say(race,
        "The run: " + replay::SplitsLine(run.splits) + "; the best kept stays, total " +
            timer::FormatRunTime(race.runTimer.best.Time(timer::Split::kEnd)),
        true);
    return;
  }
  const std::string& kept = race.text;
  if (skarrow_best_keep(kept.data(), int(kept.size())) == 0) {
    Say(race, "a new best run, but the page's storage refuses to keep it", false);
    return;
  }
  Say(race,
      "A new best run, kept by the page (F8 offers it as a file): " +
          replay::SplitsLine(run.splits),
      true);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void skarrow_download_best() {
  std::string text;
  if (!StoredBest(&text)) {
    const char* none = "No best run kept yet: reach the end of the way with ?timer";
    olc::WebShowLine(none, false);
    std::fprintf(stderr, "%s\n", none);
    return;
  }
  olc::WebOfferDownload(kBestDownloadName, text);
}

RaceChoices PageRaceChoice() {
  const std::string race = olc::WebPageSetting("race");
  const bool bGhost = race == "ghost";
  return {bGhost || race == "timer", bGhost};
}

const char* PageRaceWord(const RaceChoices& race) {
  return race.bGhost ? "ghost" : race.bTimer ? "timer" : "";
}

void StartPageRace(SkarrowCave& game) {
  const RaceChoices chosen = PageRaceChoice();
  const bool bGhost = chosen.bGhost;
  if (!chosen.bTimer) return;
  static PageRace race;
  game.runTimer = &race.runTimer;
  skarrow_listen_for_best_key();
  game.AddFrameObserver([&game](olc::PixelGameEngine&, float dt, const olc::InputSnapshot& in) {
    if (race.bEnded) return;
    race.recorder.Frame(dt, in, game);
    if (race.runTimer.Finished()) EndOfTheWay(race, game);
  });
  std::string text;
  if (!StoredBest(&text)) {
    if (bGhost) Say(race, "no best run yet to race: the ghost comes with the first one", false);
    return;
  }
  std::vector<replay::Command> commands;
  std::string why;
  const replay::TimedRun best = replay::TimeRecordingText(text, &commands);
  if (best.status != replay::kRunOk) {
    Say(race, "the best run kept by the page does not check: " + best.error, false);
    return;
  }
  race.runTimer.best = best.splits;
  race.runTimer.bHaveBest = best.splits.Reached(timer::Split::kEnd);
  if (bGhost && race.ghost.Load(std::move(commands), &why)) race.runTimer.ghost = &race.ghost;
  if (bGhost && race.runTimer.ghost == nullptr) Say(race, "no ghost: " + why, false);
}
