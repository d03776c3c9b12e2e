// What proving a recording costs: the committed timed playthrough (65.85 s of game time) proved
// as the board, the race and `skarrow-replay --time` prove it, with frames that draw nothing,
// beside the same replay with every frame drawn (as every proof ran before the frames could go
// unseen), and the whole `skarrow-replay --time` command, process and pictures included. Each is
// given as a multiple of the run's game time; the goal is 2000 x for the command. Run from the
// repository root, where the Sprite folder is.
//
// After Google Benchmark's own table the three are timed again in alternation, round after
// round, so that a change of the machine's load moves every side of the ratios alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "replay/run_time.h"
#include "timer/run_timer.h"

extern char** environ;

namespace {

constexpr const char* kRecording = "tests/timer/playthrough_run.replay";
constexpr double kGoal = 2000.0;  // x the run's game time, for the command
constexpr int kRounds = 15;

std::string Text() {
  std::ifstream in(kRecording);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string& Recording() {
  static const std::string text = Text();
  return text;
}

double GameSeconds() {
  static const double seconds = [] {
    const replay::TimedRun timed = replay::TimeRecordingText(Recording());
    return timed.status == replay::kRunOk ? timed.splits.Time(timer::Split::kEnd) : 0.0;
  }();
  return seconds;
}

// The proof as it runs now: unseen frames.
bool ProveUnseen() {
  return replay::TimeRecordingText(Recording()).status == replay::kRunOk;
}

// The same replay with every frame drawn: the timer on, the commands read as a proof reads them.
bool ProveDrawn() {
  std::vector<replay::Command> commands;
  std::string why;
  if (!replay::ParseScriptText(Recording(), &commands, &why, replay::Reader::kPlayback)) {
    return false;
  }
  timer::RunTimer runTimer;
  runTimer.bShown = false;
  replay::ReplayHooks hooks;
  hooks.runTimer = &runTimer;
  std::string out, err;
  return replay::RunReplay(commands, out, err, hooks) == replay::kRunOk && runTimer.Finished();
}

// The command itself, its output dropped.
bool RunTool() {
  const char* argv[] = {SKARROW_REPLAY_TOOL, "--time", kRecording, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed =
      posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <bool (*Prove)()>
void BM_Proof(benchmark::State& state) {
  for (auto _ : state) {
    if (!Prove()) {
      state.SkipWithError("the playthrough did not prove");
      return;
    }
  }
  state.counters["x game time"] =
      benchmark::Counter(GameSeconds() * double(state.iterations()), benchmark::Counter::kIsRate);
}

double Seconds(bool (*prove)()) {
  const auto start = std::chrono::steady_clock::now();
  const bool ok = prove();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return ok ? s : -1.0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Summary() {
  if (!(GameSeconds() > 0.0)) {
    std::printf("\nthe playthrough did not prove: no summary\n");
    return;
  }
  std::vector<double> unseen, drawn, tool;
  for (int i = 0; i < kRounds; ++i) {
    unseen.push_back(Seconds(ProveUnseen));
    drawn.push_back(Seconds(ProveDrawn));
    tool.push_back(Seconds(RunTool));
  }
  if (std::min({*std::min_element(unseen.begin(), unseen.end()),
                *std::min_element(drawn.begin(), drawn.end()),
                *std::min_element(tool.begin(), tool.end())}) < 0.0) {
    std::printf("\na proof failed: no summary\n");
    return;
  }
  const double g = GameSeconds();
  std::printf("\nAlternated rounds: %d; medians; %s, %.2f s of game time\n", kRounds, kRecording,
              g);
  std::printf("  every frame drawn (before)   %7.2f ms  %6.0f x game time\n", Median(drawn) * 1e3,
              g / Median(drawn));
  std::printf("  frames unseen (the proof)    %7.2f ms  %6.0f x game time  %.1f x faster\n",
              Median(unseen) * 1e3, g / Median(unseen), Median(drawn) / Median(unseen));
  std::printf("  skarrow-replay --time        %7.2f ms  %6.0f x game time  goal %.0f x: %s\n",
              Median(tool) * 1e3, g / Median(tool), kGoal,
              g / Median(tool) >= kGoal ? "met" : "NOT MET");
}

}  // namespace

BENCHMARK(BM_Proof<ProveDrawn>)
    ->Name("BM_ProofEveryFrameDrawn")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Proof<ProveUnseen>)
    ->Name("BM_ProofUnseen")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Proof<RunTool>)->Name("BM_TimeCommand")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summary();
  return 0;
}
