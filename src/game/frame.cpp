// One frame of the game: the phases in the order that they run. Each is defined in its
// subsystem's folder; they talk only through the state record, the view and the tentative move.
#include "game/skarrow_cave.h"

bool SkarrowCave::OnUserUpdate(float fFrameTime) {
  // Every phase sees the same length, so that no timer takes in more than the player moved.
  const float fElapsedTime = PlayedFrameTime(fFrameTime);
  // The devices, read once: every phase below sees only these controls.
  controls = ReadControls(*this);
  events = GameEvents();
  if (program != nullptr) program->requests = {};

  // The pause menu, when open, is the whole frame: nothing else moves (the pad's pointer is
  // drawn over it, since it works the menu too).
  if (StepPauseMenu()) {
    DrawPadPointer();
    return true;
  }
  // Only a frame that plays counts towards the run's time: a pause counts none.
  CountRunTime(fFrameTime);

  // The player: centre snapshot, keys, gravity, drag and limits, tentative move and collision,
  // animation row, commit.
  TakeCentreSnapshot();
  const TentativePosition next = StepPlayerPhysics(fElapsedTime);
  ChoosePlayerAnimationRow(fElapsedTime);
  CommitPlayerPosition(next);

  // The camera follows the committed position and sets the pixel mode for the frame.
  const View view = StepCamera();

  // The room puzzles rewrite cells before they are drawn.
  UpdateRoomPuzzles();

  DrawWorldCells(view);
  DrawGhost(view);
  DrawPlayerSprite(view);

  // The first lamp opens the popup, which shows in the same frame.
  TakeFirstLamp();
  UpdateCoinPopup(fElapsedTime);
  UpdateHintMenu(fElapsedTime);
  DrawCoinCounter();
  UpdateOtherLamps();
  UpdateSigns(fElapsedTime);

  AdvanceLampFlicker(fElapsedTime);
  // After every phase that writes the state, so that the splits see the frame's end; its
  // corner is text, drawn over every page.
  UpdateRunTimer();
  DrawNotice(fElapsedTime);
  DrawPadPointer();
  return true;
}
