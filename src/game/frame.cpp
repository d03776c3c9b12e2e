// One frame of the game: the phases in the order that they run. Each is defined in its
// subsystem's folder; they talk only through the state record, the view and the tentative move.
#include "game/phases.h"
#include "game/skarrow_cave.h"

bool SkarrowCave::OnUserUpdate(float fFrameTime) {
  // Every phase sees the same length, so that no timer takes in more than the player moved.
  const float fElapsedTime = PlayedFrameTime(fFrameTime);
  // The devices, read once: every phase below sees only these controls.
  controls = ReadControls(*this, bindings);
  events = GameEvents();
  if (program != nullptr) {
    program->requests = {};
    // The language chosen in the frame before: this frame and the ones after speak it.
    if (program->pause.bSwitchLanguage) {
      program->pause.bSwitchLanguage = false;
      SetLanguage(OtherLanguage(language));
    }
  }
  GameState& s = State();
  const Controls& c = controls;
  Canvas canvas(bDrawn ? this : nullptr, GetPictures(), language);

  // The pause menu, when open, is the whole frame: nothing else moves (the pad's pointer is
  // drawn over it, since it works the menu too).
  if (program != nullptr && StepPauseMenu(*program, s, bindings, controls, canvas)) {
    DrawPadPointer(c, canvas);
    return true;
  }
  // Only a frame that plays counts towards the run's time: a pause counts none.
  CountRunTime(runTimer, c, fFrameTime);

  // The player: centre snapshot, keys, gravity, drag and limits, tentative move and collision,
  // animation row, commit.
  TakeCentreSnapshot(s);
  const TentativePosition next = StepPlayerPhysics(s, c, fall, events, fElapsedTime);
  ChoosePlayerAnimationRow(s, fElapsedTime);
  CommitPlayerPosition(s, next);

  // The camera follows the committed position and sets the pixel mode for the frame.
  const View view = StepCamera(s, canvas);

  // The room puzzles rewrite cells before they are drawn.
  UpdateRoomPuzzles(s, c, events);

  DrawWorldCells(s, view, canvas);
  DrawGhost(runTimer, view, canvas);
  DrawPlayerSprite(s, view, canvas);

  // The first lamp opens the popup, which shows in the same frame.
  TakeFirstLamp(s, c, events);
  UpdateCoinPopup(s, c, events, canvas, fElapsedTime);
  UpdateHintMenu(s, c, events, canvas, fElapsedTime);
  DrawCoinCounter(s, canvas);
  UpdateOtherLamps(s, c, events);
  UpdateSigns(s, c, events, canvas, fElapsedTime);

  AdvanceLampFlicker(s, fElapsedTime);
  UpdateRunTimer(runTimer, s, canvas);
  DrawNotice(program, canvas, fElapsedTime);
  DrawPadPointer(c, canvas);
  return true;
}
