/*
 * Replays a command list in a second, headless game that is pulled along by the player's timer.
 * Load checks the commands, starts the race and makes a faded copy of the explorer's sheet; PoseAt
 * then steps the race as far as the player's clock allows and reports where its explorer stands.
 * Game and Timer dereference race_, so they need a race that has been set up.
 */
#include "replay/ghost.h"

#include <utility>

#include "game/controls.h"
#include "game/restart_control.h"
#include "game/skarrow_cave.h"
#include "replay/run_time.h"

namespace replay {

// The ghost's game and its run, as RunReplay sets them up; its prints and failures are dropped,
// the ghost only shows where it is.
struct GhostRun::Race {
  // Members are built in this order and destroyed in reverse: game exists before h takes it, and
  // run goes before the game and strings it was given.
  SkarrowCave game;
  ProgramSide side;
  olc::Headless h{game};
  timer::RunTimer runTimer;
  std::string out;
  std::string err;
  std::unique_ptr<ScriptRun> run;
  bool bHeld = false;  // a frame asked of the run, not yet stepped
  float fHeldTime = 0.0f;
  bool bEnded = false;
};

// Defined here, where Race is complete, because the unique_ptr must be able to delete it.
GhostRun::GhostRun() = default;
GhostRun::~GhostRun() = default;

bool GhostRun::Begin(std::string* error) {
  race_ = std::make_unique<Race>();
  Race& r = *race_;
  if (ConstructGameScreen(r.game) != olc::OK) {
    *error = "the ghost's game could not be constructed";
    return false;
  }
  r.game.program = &r.side;
  // Only where its explorer stands is shown, from its state: its own frames draw nothing.
  r.game.bDrawn = false;
  r.runTimer.bShown = false;
  r.game.runTimer = &r.runTimer;
  r.h.Create();
  r.game.Input().SetPadSettings(GamePadSettings());
  AddRestartControl(r.game);
  r.run = std::make_unique<ScriptRun>(commands_, r.game, r.out, r.err);
  return true;
}

bool GhostRun::Load(std::vector<Command> commands, std::string* error) {
  if (!IsProvable(commands, error)) return false;
  commands_ = std::move(commands);
  if (!Begin(error)) return false;
  const olc::Sprite* sheet = race_->game.sprPlayer;
  if (sheet == nullptr || sheet->width == 0) {
    *error = "the ghost has no explorer's picture";
    return false;
  }
  sheet_ = olc::Sprite(sheet->width, sheet->height);
  for (size_t i = 0; i < sheet->pColData.size(); ++i) {
    olc::Pixel p = sheet->pColData[i];
    // Widened before multiplying, so the product cannot overflow 8 bits: alpha 255 becomes 110,
    // 128 becomes 55, and 0 stays 0.
    p.a = uint8_t(uint32_t(p.a) * kGhostAlpha / 255u);
    sheet_.pColData[i] = p;
  }
  return true;
}

bool GhostRun::PoseAt(const timer::RunTimer& player, timer::GhostPose* pose) {
  if (!race_) return false;
  // Begin builds a new Race, which also drops the held frame and the ended flag. If it fails,
  // race_ is cleared and later calls return false at once.
  if (player.Restarts() != nRestarts_) {
    nRestarts_ = player.Restarts();
    std::string why;
    if (!Begin(&why)) {
      race_.reset();
      return false;
    }
  }
  Race& r = *race_;
  while (!r.bEnded) {
    if (!r.bHeld) {
      r.bHeld = r.run->NextFrame(&r.fHeldTime);
      if (!r.bHeld) {
        r.bEnded = true;
        break;
      }
    }
    // With the ghost at 10.00 s and a held frame of 0.02 s, a player at 10.01 s leaves the frame
    // held for a later call. A ghost whose run has started waits for the player's to start; one
    // that has not catches up without waiting once the player's has.
    const bool bStep =
        r.runTimer.Started()
            ? player.Started() && r.runTimer.Time() + double(r.fHeldTime) <= player.Time()
            : player.Started() || r.runTimer.WallTime() + double(r.fHeldTime) <= player.WallTime();
    if (!bStep) break;
    r.h.Step(r.fHeldTime);
    r.bHeld = false;
  }
  // After the last frame the loop is skipped, so the ghost stays where it ended.
  pose->fPosX = r.game.fPlayerPosX;
  pose->fPosY = r.game.fPlayerPosY;
  pose->nCol = r.game.nPlayerCol;
  pose->nRow = r.game.nPlayerRow;
  pose->sheet = &sheet_;
  return true;
}

const SkarrowCave& GhostRun::Game() const {
  return race_->game;
}

const timer::RunTimer& GhostRun::Timer() const {
  return race_->runTimer;
}

}  // namespace replay
