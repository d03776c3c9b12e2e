// A proved run's splits as a LiveSplit run file (.lss): `skarrow-replay --splits RUN.replay`
// and the board's GET /api/runs/ID/splits.lss, so that a runner races their own best in
// LiveSplit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "timer/run_timer.h"

namespace replay {

// The .lss text: the game's name, the category, one segment per split (trapdoor, door, shaft,
// end) with the run's time at it as the personal best and its segment as the best segment.
std::string LiveSplitRun(const std::array<int64_t, timer::kSplitCount>& splitsMs,
                         const std::string& category);

// The splits in whole milliseconds, cut as the run timer shows them (1:05.850 is 65850).
std::array<int64_t, timer::kSplitCount> SplitMilliseconds(const timer::Splits& splits);

}  // namespace replay
