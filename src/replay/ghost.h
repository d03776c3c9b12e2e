// The ghost: the best run replayed beside the player's in a second game on the headless engine,
// stepped to the player's run time, so that only its explorer is drawn in the player's cave.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "olc/headless.h"
#include "replay/replay.h"
#include "timer/run_timer.h"

namespace replay {

// How much of the explorer's own opacity the ghost keeps.
constexpr uint8_t kGhostAlpha = 110;  // of 255

class GhostRun : public timer::Ghost {
 public:
  GhostRun();
  ~GhostRun() override;
  // Takes a provable recording's commands (IsProvable) and starts its game; false, with one
  // line why, when it is none or its game cannot start.
  bool Load(std::vector<Command> commands, std::string* error);
  // Steps the ghost while its next frame keeps it within the player's time: before either run
  // has started, by the time since the start; after, by the run's time, so that frames of other
  // lengths still meet at the same moment of the run. A start again of the player's run starts
  // the ghost again.
  bool PoseAt(const timer::RunTimer& player, timer::GhostPose* pose) override;

  const SkarrowCave& Game() const;
  const timer::RunTimer& Timer() const;

 private:
  struct Race;
  bool Begin(std::string* error);

  std::vector<Command> commands_;
  std::unique_ptr<Race> race_;
  olc::Sprite sheet_;  // the explorer's sheet, translucent
  int32_t nRestarts_ = 0;
};

}  // namespace replay
