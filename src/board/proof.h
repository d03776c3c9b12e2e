// A submitted recording proved by the board: read as --play reads it (only what the recorder
// writes), bounded against what a run of this cave can be before any frame runs, then replayed
// headless with the run timer on. The time is the replay's own, never one the file claims.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/categories.h"
#include "replay/run_time.h"
#include "timer/run_timer.h"

namespace board {

// What a run of this cave can be, besides the bounds of every proof (replay/run_time.h: game
// time, frames, bytes): the board holds each body in memory while it is proved, so it takes at
// most 8 MiB, some 20 minutes at 500 frames a second or three hours at 60. The committed
// playthrough is 5 KB.
constexpr size_t kMostBodyBytes = size_t(8) << 20;  // bytes of a recording, decompressed
static_assert(kMostBodyBytes <= replay::kMostProvedBytes, "the board takes what a proof takes");
// s: the shortest frame the recorder's limits assume, 1000 frames a second, the most --fps
// allows. Shorter frames would buy input for next to no time.
constexpr float kShortestFrame = 0.001f;

enum class Verdict {
  kProved,
  kNotRecording,  // not a recording at all (400)
  kRefused,       // a recording that does not prove, or passes a bound (422)
};

struct Proof {
  Verdict verdict = Verdict::kRefused;
  std::string error;                                   // one line, "line N: why", unless proved
  std::array<int64_t, timer::kSplitCount> splitsMs{};  // once proved, cut as the timer shows them
  std::string category;                                // once proved: all-coins, else any
};

// The one place the board calls the replay library to prove a run. Safe to call from several
// threads at once: each call runs its own game.
Proof ProveRecording(std::string_view text);

}  // namespace board
