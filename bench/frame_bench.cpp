// What one whole frame costs in the heaviest scenes, doing on the CPU what the window path does
// (the game's update, the copy of the screen handed to the presenting thread and the blocks of
// its texts at 4 x), against two floors: one memcpy of a 1024 x 960 picture of 32-bit pixels (the
// floor kept from the days the CPU built that picture, so that figures stay comparable) and one of
// the 256 x 240 screen. Also the start-up, from OnUserCreate to the end of the first frame,
// pictures included. Run from the repository root, where the Sprite folder is.
//
// After Google Benchmark's own table, each scene is timed again in alternation with the floors
// (floor, scene, floor, scene, ...), so that a change of the machine's load moves both sides of
// each ratio alike; the summary gives the medians and each ratio's spread over the rounds, with a
// digest of the scene's 1024 x 960 picture (composed on demand) after a fixed number of frames:
// an optimisation must leave every digest as it was.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/pictures.h"
#include "game/skarrow_cave.h"
#include "game/state_values.h"
#include "olc/headless.h"

namespace {

constexpr size_t kPictureBytes =
    size_t(kScreenWidth) * kPixelScale * size_t(kScreenHeight) * kPixelScale * sizeof(uint32_t);
constexpr size_t kScreenBytes = size_t(kScreenWidth) * size_t(kScreenHeight) * sizeof(uint32_t);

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

// Goals, as multiples of the 1024 x 960 floor.
constexpr double kWalkingGoal = 0.6;
constexpr double kOverlayGoal = 1.0;
constexpr double kStartupTargetMs = 100.0;  // ms
constexpr int kStartupIterations = 20;

// The alternated rounds: each round times a block of floor copies, then a block of scene frames.
constexpr int kRounds = 31;
constexpr int kFramesPerBlock = 100;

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
    const olc::Sprite* sprite = game.GetPictures().*PictureHandle(p.id);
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

// One frame as the window path does it on the CPU: the engine thread's frame and its copy of the
// screen and texts, and the presenting thread's text blocks at 4 x.
struct WindowPath {
  olc::FrameImage image;
  olc::TextBlockCache blocks;
  void Frame(Scene& s) {
    s.h.Step(kFrameSeconds);
    olc::EngineCore(s.game).CopyFrame(&image);
    blocks.Update(image.texts, kPixelScale, kPixelScale, kScreenWidth * kPixelScale,
                  kScreenHeight * kPixelScale);
    benchmark::DoNotOptimize(blocks.Size());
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

// A memcpy of `bytes`, the yardstick of both floors.
struct CopyFloor {
  explicit CopyFloor(size_t bytes) : from(bytes, 0x5A), to(bytes, 0) {}
  void Copy() {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  std::vector<uint8_t> from;
  std::vector<uint8_t> to;
};

// The 256 x 240 floor is timed only in the alternated rounds: under the library's loop its copy
// measured some 15 times slower than in a plain loop on this machine, for reasons not found.
void BM_PictureCopyFloor(benchmark::State& state) {
  CopyFloor floor(kPictureBytes);
  for (auto _ : state) floor.Copy();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPictureBytes));
}


void BM_FrameWalkingThroughRoom1(benchmark::State& state) {
  Scene s;
  if (!SceneReady(state, s)) return;
  Walker walker;
  WindowPath path;
  walker.Start(s);
  for (int i = 0; i < kDigestFrames; ++i) {
    walker.Steer(s);
    path.Frame(s);
  }
  Digests()["walking"] = Digest(s.h.Picture());
  const float startX = s.game.fPlayerPosX;
  float lowX = startX;
  float highX = startX;
  for (auto _ : state) {
    walker.Steer(s);
    path.Frame(s);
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
                     int32_t GameState::*openFlag) {
  Scene s;
  if (!SceneReady(state, s)) return;
  setUp(s);
  WindowPath path;
  for (int i = 0; i < kDigestFrames; ++i) path.Frame(s);
  Digests()[name] = Digest(s.h.Picture());
  for (auto _ : state) path.Frame(s);
  if (s.game.State().*openFlag != kFlagSet || s.h.Texts().empty()) {
    state.SkipWithError((std::string("the ") + name + " did not stay open with its text").c_str());
  }
  state.counters["text_lines"] = double(s.h.Texts().size());
}

void BM_FrameHintMenuOnBoughtHint(benchmark::State& state) {
  RunOverlayScene(state, SetUpHintMenu, "hint menu", &GameState::bMenuOpen);
}

void BM_FrameHintSignPanel(benchmark::State& state) {
  RunOverlayScene(state, SetUpHintPanel, "hint-sign panel", &GameState::bHintPanelOpen);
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
    olc::FrameImage image;
    olc::EngineCore(*game).CopyFrame(&image);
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

// ---- The alternated rounds ----

using SteadyClock = std::chrono::steady_clock;

template <typename F>
double SecondsPerCall(F&& call, int calls) {
  const SteadyClock::time_point start = SteadyClock::now();
  for (int i = 0; i < calls; ++i) call();
  return std::chrono::duration<double>(SteadyClock::now() - start).count() / calls;
}

// The median and quartiles and extremes of a set of samples.
struct Spread {
  double median = 0.0;
  double q1 = 0.0;
  double q3 = 0.0;
  double low = 0.0;
  double high = 0.0;
};

Spread SpreadOf(std::vector<double> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  const auto At = [&](double q) { return v[size_t(q * double(v.size() - 1) + 0.5)]; };
  s.median = At(0.5);
  s.q1 = At(0.25);
  s.q3 = At(0.75);
  s.low = v.front();
  s.high = v.back();
  return s;
}

// A scene's frames as the alternated rounds run them, after its digest frames.
struct AlternatedScene {
  const char* label;
  const char* digest;
  double goal;  // times the 1024 x 960 floor
  Scene scene;
  WindowPath path;
  Walker walker;
  bool walking = false;

  void Frame() {
    if (walking) walker.Steer(scene);
    path.Frame(scene);
  }
};

struct RoundFigures {
  std::vector<double> pictureFloor;  // seconds per copy
  std::vector<double> screenFloor;
  std::vector<double> scene;         // seconds per frame
  std::vector<double> toPicture;     // scene / picture floor, round by round
  std::vector<double> toScreen;
};

RoundFigures RunRounds(AlternatedScene& a, CopyFloor& picture, CopyFloor& screen) {
  RoundFigures f;
  for (int round = 0; round < kRounds; ++round) {
    const double big = SecondsPerCall([&] { picture.Copy(); }, kFramesPerBlock);
    const double frame = SecondsPerCall([&] { a.Frame(); }, kFramesPerBlock);
    const double small = SecondsPerCall([&] { screen.Copy(); }, kFramesPerBlock);
    f.pictureFloor.push_back(big);
    f.screenFloor.push_back(small);
    f.scene.push_back(frame);
    f.toPicture.push_back(frame / big);
    f.toScreen.push_back(frame / small);
  }
  return f;
}

// Prints the summary; false when a scene could not run.
bool AlternatedSummary(double startupSeconds) {
  std::FILE* out = stdout;
  std::fprintf(out,
               "\nAlternated rounds: %d rounds of %d floor copies, %d frames, %d screen copies; "
               "medians, ratios with quartiles [range]\n",
               kRounds, kFramesPerBlock, kFramesPerBlock, kFramesPerBlock);
  CopyFloor picture(kPictureBytes);
  CopyFloor screen(kScreenBytes);
  bool ok = true;
  std::vector<double> pictureFloors;
  std::vector<double> screenFloors;
  const struct {
    const char* label;
    const char* digest;
    double goal;
    void (*setUp)(Scene&);
  } scenes[] = {
      {"walking through room 1", "walking", kWalkingGoal, nullptr},
      {"hint menu on a bought hint", "hint menu", kOverlayGoal, SetUpHintMenu},
      {"hint-sign panel open", "hint-sign panel", kOverlayGoal, SetUpHintPanel},
  };
  for (const auto& sc : scenes) {
    auto a = std::make_unique<AlternatedScene>();
    a->label = sc.label;
    a->digest = sc.digest;
    a->goal = sc.goal;
    if (!a->scene.ok) {
      std::fprintf(out, "  %-28s did not start with all 28 pictures\n", sc.label);
      ok = false;
      continue;
    }
    if (sc.setUp != nullptr) {
      sc.setUp(a->scene);
    } else {
      a->walking = true;
      a->walker.Start(a->scene);
    }
    for (int i = 0; i < kDigestFrames; ++i) a->Frame();
    const uint64_t digest = Digest(a->scene.h.Picture());
    if (Digests().count(sc.digest) != 0 && Digests()[sc.digest] != digest) {
      std::fprintf(out, "  %-28s picture %016llx differs from the benchmark's %016llx\n",
                   sc.label, static_cast<unsigned long long>(digest),
                   static_cast<unsigned long long>(Digests()[sc.digest]));
      ok = false;
    }
    const RoundFigures f = RunRounds(*a, picture, screen);
    pictureFloors.insert(pictureFloors.end(), f.pictureFloor.begin(), f.pictureFloor.end());
    screenFloors.insert(screenFloors.end(), f.screenFloor.begin(), f.screenFloor.end());
    const Spread frame = SpreadOf(f.scene);
    const Spread big = SpreadOf(f.toPicture);
    const Spread small = SpreadOf(f.toScreen);
    std::fprintf(out,
                 "  %-28s %7.1f us  %5.2f x floor [%4.2f-%4.2f] [%4.2f-%4.2f]  goal %.1f x: %-5s"
                 "  %6.1f x screen floor [%5.1f-%5.1f]  picture %016llx\n",
                 sc.label, frame.median * 1e6, big.median, big.q1, big.q3, big.low, big.high,
                 sc.goal, big.median <= sc.goal ? "met" : "NOT met", small.median, small.q1,
                 small.q3, static_cast<unsigned long long>(digest));
  }
  if (!pictureFloors.empty()) {
    const Spread big = SpreadOf(pictureFloors);
    const Spread small = SpreadOf(screenFloors);
    std::fprintf(out, "  %-28s %7.1f us  [%.1f-%.1f]\n", "floor: memcpy 1024 x 960 x 4 B",
                 big.median * 1e6, big.q1 * 1e6, big.q3 * 1e6);
    std::fprintf(out, "  %-28s %7.1f us  [%.1f-%.1f]\n", "floor: memcpy 256 x 240 x 4 B",
                 small.median * 1e6, small.q1 * 1e6, small.q3 * 1e6);
  }
  if (startupSeconds > 0.0) {
    const double ms = startupSeconds * 1e3;
    std::fprintf(out, "  %-28s %7.2f ms  %s\n", "OnUserCreate to first frame", ms,
                 ms < kStartupTargetMs ? "within the target (100 ms)" : "OVER the target (100 ms)");
  }
  return ok;
}

// Google Benchmark's console table; the figures it measured are kept for the summary.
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

  bool Failed() const { return failed_; }
  // Seconds per iteration of a benchmark that ran; 0 for one that did not.
  double Seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    return it == seconds_.end() ? 0.0 : it->second;
  }
  bool Ran(const std::string& name) const { return seconds_.count(name) != 0; }

 private:
  std::map<std::string, double> seconds_;  // real seconds per iteration
  bool failed_ = false;
};

}  // namespace

// Status 1 when a benchmark could not run; a figure over its goal is reported, not failed.
// The alternated rounds run after the full set (not after a --benchmark_filter'ed part).
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool ok = !reporter.Failed();
  if (reporter.Ran("BM_FrameWalkingThroughRoom1") && reporter.Ran("BM_FrameHintSignPanel")) {
    ok = AlternatedSummary(reporter.Seconds("BM_StartupToFirstFrame")) && ok;
  }
  return ok ? 0 : 1;
}
