// What one whole frame costs on the headless engine (the game's update and the 1024 x 960 picture
// with its text) in the heaviest scenes, against the floor of producing a picture at all: one
// memcpy of 1024 x 960 32-bit pixels. Also the start-up, from OnUserCreate to the end of the first
// frame, pictures included. Run from the repository root, where the Sprite folder is.
//
// After Google Benchmark's own table, a summary gives each scene as a multiple of the floor, with
// a digest of the scene's picture after a fixed number of frames: an optimisation must leave every
// digest as it was.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/pictures.h"
#include "game/skarrow_cave.h"
#include "game/states.h"
#include "olc/headless.h"

namespace {

constexpr size_t kPictureBytes =
    size_t(kScreenWidth) * kPixelScale * size_t(kScreenHeight) * kPixelScale * sizeof(uint32_t);

constexpr float kFrameSeconds = 1.0f / 60.0f;  // s: the frame time handed to each benchmark frame
constexpr int kDigestFrames = 120;             // frames run before a scene's picture is digested

// The walk through the big cave of room 1: along the floor of row 14, between these columns.
constexpr float kWalkFloorY = 14.0f;  // cells: the player's top on the floor of row 14
constexpr float kWalkLeftX = 10.5f;   // cells: turn right here
constexpr float kWalkRightX = 20.5f;  // cells: turn left here
constexpr int64_t kWalkCheckFrames = 60;

// Where the player stands for the overlays: the hint sign's zone (room 1), the room 2 floor.
constexpr float kHintSignX = 4.0f;  // cells
constexpr float kHintSignY = 5.0f;
constexpr float kRoom2X = 7.0f;
constexpr float kRoom2Y = 25.0f;

// The hint menu scene: room 2, tab 1 bought (its three lines), two coins left on the counter.
constexpr int32_t kMenuTab = 1;
constexpr int32_t kMenuHintsBought = 2;
constexpr int32_t kMenuCoins = 2;

constexpr double kTargetRatio = 3.0;        // times the floor
constexpr double kGoalRatio = 2.0;          // times the floor
constexpr double kStartupTargetMs = 100.0;  // ms
constexpr int kStartupIterations = 20;

// FNV-1a over the picture's pixels.
uint64_t Digest(const std::vector<olc::Pixel>& picture) {
  uint64_t hash = 14695981039346656037ull;
  for (const olc::Pixel p : picture) {
    const uint32_t v = p.Packed();
    for (int i = 0; i < 4; ++i) {
      hash ^= (v >> (8 * i)) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

std::map<std::string, uint64_t>& Digests() {
  static std::map<std::string, uint64_t> digests;
  return digests;
}

int MissingPictures(const SkarrowCave& game) {
  int missing = 0;
  for (const PictureInfo& p : kPictures) {
    const olc::Sprite* sprite = game.*PictureHandle(p.id);
    if (sprite == nullptr || sprite->width == 0) ++missing;
  }
  return missing;
}

// The game as the program builds it, on the headless twin, created with its pictures.
struct Scene {
  SkarrowCave game;
  olc::Headless h{game};
  bool ok = false;

  Scene() { ok = ConstructGameScreen(game) == olc::OK && h.Create() && MissingPictures(game) == 0; }
  void Place(float x, float y) {
    game.fPlayerPosX = x;
    game.fPlayerPosY = y;
    game.fPlayerVelX = 0.0f;
    game.fPlayerVelY = 0.0f;
  }
};

// Keeps the player walking back and forth along the floor, so that the view keeps scrolling.
struct Walker {
  bool right = true;
  void Start(Scene& s) {
    s.Place(kWalkLeftX, kWalkFloorY);
    s.h.KeyDown(olc::Key::D);
  }
  void Steer(Scene& s) {
    if (right && s.game.fPlayerPosX >= kWalkRightX) {
      s.h.KeyUp(olc::Key::D);
      s.h.KeyDown(olc::Key::Q);
      right = false;
    } else if (!right && s.game.fPlayerPosX <= kWalkLeftX) {
      s.h.KeyUp(olc::Key::Q);
      s.h.KeyDown(olc::Key::D);
      right = true;
    }
  }
};

void SetUpHintMenu(Scene& s) {
  s.Place(kRoom2X, kRoom2Y);
  s.game.nRoom = kShaftRoom;
  s.game.nCoins = kMenuCoins;
  s.game.nHintsUnlocked = kMenuHintsBought;
  s.game.nMenuTab = kMenuTab;
  s.game.bMenuOpen = kFlagSet;
  s.game.nPlayMode = kOverlayHolds;
  s.game.bCoinCounterShown = kFlagSet;
}

void SetUpHintPanel(Scene& s) {
  s.Place(kHintSignX, kHintSignY);
  s.game.bHintSignRead = kFlagSet;
  s.game.bHintPanelOpen = kFlagSet;
  s.game.nPlayMode = kOverlayHolds;
  s.game.bCoinCounterShown = kFlagSet;
}

bool SceneReady(benchmark::State& state, const Scene& s) {
  if (s.ok) return true;
  state.SkipWithError(
      "the game did not start with all 28 pictures: run from the repository root, with Sprite/");
  return false;
}

void BM_PictureCopyFloor(benchmark::State& state) {
  std::vector<uint8_t> from(kPictureBytes, 0x5A);
  std::vector<uint8_t> to(kPictureBytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kPictureBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPictureBytes));
}

void BM_FrameWalkingThroughRoom1(benchmark::State& state) {
  Scene s;
  if (!SceneReady(state, s)) return;
  Walker walker;
  walker.Start(s);
  for (int i = 0; i < kDigestFrames; ++i) {
    walker.Steer(s);
    s.h.Step(kFrameSeconds);
  }
  Digests()["walking"] = Digest(s.h.Picture());
  const float startX = s.game.fPlayerPosX;
  float lowX = startX;
  float highX = startX;
  for (auto _ : state) {
    walker.Steer(s);
    s.h.Step(kFrameSeconds);
    lowX = std::min(lowX, s.game.fPlayerPosX);
    highX = std::max(highX, s.game.fPlayerPosX);
  }
  // The scene is only what it claims while the player really walks the cave (a second of frames
  // covers several cells; the library's first, one-frame probe run cannot).
  const bool longRun = state.iterations() >= kWalkCheckFrames;
  if (s.game.fPlayerPosY != kWalkFloorY || (longRun && highX - lowX < 1.0f))
    state.SkipWithError("the player did not walk along the floor of row 14");
  state.counters["walked_cells"] = highX - lowX;
}

// An overlay scene: set up, its picture's digest taken, then timed frame after frame; it must
// still be open with its text at the end.
void RunOverlayScene(benchmark::State& state, void (*setUp)(Scene&), const char* name,
                     int32_t SkarrowCave::*openFlag) {
  Scene s;
  if (!SceneReady(state, s)) return;
  setUp(s);
  for (int i = 0; i < kDigestFrames; ++i) s.h.Step(kFrameSeconds);
  Digests()[name] = Digest(s.h.Picture());
  for (auto _ : state) s.h.Step(kFrameSeconds);
  if (s.game.*openFlag != kFlagSet || s.h.Texts().empty()) {
    state.SkipWithError((std::string("the ") + name + " did not stay open with its text").c_str());
  }
  state.counters["text_lines"] = double(s.h.Texts().size());
}

void BM_FrameHintMenuOnBoughtHint(benchmark::State& state) {
  RunOverlayScene(state, SetUpHintMenu, "hint menu", &SkarrowCave::bMenuOpen);
}

void BM_FrameHintSignPanel(benchmark::State& state) {
  RunOverlayScene(state, SetUpHintPanel, "hint-sign panel", &SkarrowCave::bHintPanelOpen);
}

// From the start of OnUserCreate to the end of the first frame; the object's construction and
// destruction are outside the timing.
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<SkarrowCave>();
    ConstructGameScreen(*game);
    olc::Headless h(*game);
    state.ResumeTiming();
    const bool created = h.Create();
    h.Step(kFrameSeconds);
    state.PauseTiming();
    if (!created || MissingPictures(*game) != 0) {
      state.SkipWithError("the game did not start with all 28 pictures");
      break;
    }
    game.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_PictureCopyFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWalkingThroughRoom1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHintMenuOnBoughtHint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHintSignPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(kStartupIterations);

// Google Benchmark's console table, then the figures against their targets.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal: scripts/bench's output is kept as a plain log.
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) {
        failed_ = true;
        continue;
      }
      // With repetitions, the median stands for the benchmark; otherwise the single run.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      seconds_[run.run_name.function_name] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\nSummary (real time per frame; digest of the picture after %d frames)\n",
                 kDigestFrames);
    const auto floor = seconds_.find("BM_PictureCopyFloor");
    if (floor == seconds_.end() || floor->second <= 0.0) {
      std::fprintf(out, "  no floor measured\n");
      failed_ = true;
      return;
    }
    std::fprintf(out, "  %-34s %9.1f us\n", "floor: memcpy of 1024 x 960 x 4 B",
                 floor->second * 1e6);
    struct Line {
      const char* bench;
      const char* digest;
      const char* label;
    };
    const Line lines[] = {
        {"BM_FrameWalkingThroughRoom1", "walking", "walking through room 1"},
        {"BM_FrameHintMenuOnBoughtHint", "hint menu", "hint menu on a bought hint"},
        {"BM_FrameHintSignPanel", "hint-sign panel", "hint-sign panel open"},
    };
    for (const Line& line : lines) {
      const auto it = seconds_.find(line.bench);
      if (it == seconds_.end()) continue;
      const double ratio = it->second / floor->second;
      const char* verdict = ratio <= kGoalRatio     ? "within the goal (2 x)"
                            : ratio <= kTargetRatio ? "within the target (3 x)"
                                                    : "OVER the target (3 x)";
      if (ratio > kTargetRatio) overTarget_ = true;
      std::fprintf(out, "  %-34s %9.1f us  %5.2f x floor  %-24s picture %016llx\n", line.label,
                   it->second * 1e6, ratio, verdict,
                   static_cast<unsigned long long>(Digests()[line.digest]));
    }
    const auto startup = seconds_.find("BM_StartupToFirstFrame");
    if (startup != seconds_.end()) {
      const double ms = startup->second * 1e3;
      if (ms >= kStartupTargetMs) overTarget_ = true;
      std::fprintf(
          out, "  %-34s %9.2f ms  %s\n", "OnUserCreate to first frame end", ms,
          ms < kStartupTargetMs ? "within the target (100 ms)" : "OVER the target (100 ms)");
    }
  }

  bool Failed() const { return failed_; }
  bool OverTarget() const { return overTarget_; }

 private:
  std::map<std::string, double> seconds_;  // real seconds per iteration
  bool failed_ = false;
  bool overTarget_ = false;
};

}  // namespace

// Status 1 when a benchmark could not run; a figure over its target is reported, not failed.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.Failed() ? 1 : 0;
}
