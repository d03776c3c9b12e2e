// The phases of a frame, in the order SkarrowCave::OnUserUpdate runs them, each defined in its
// subsystem's folder. Each signature says what the phase reads and writes: the state record, the
// frame's controls, the frame's events, and the canvas it draws on. They talk only through the
// state record, the view and the tentative move.
#pragma once

#include <cstdint>
#include <limits>

#include "game/canvas.h"
#include "game/controls.h"
#include "game/events.h"
#include "game/program_side.h"
#include "game/state.h"

namespace timer {
class RunTimer;
}

// The view of the map that the camera step hands to the world drawing of the same frame.
struct View {
  int32_t nViewCols = 0;      // whole cells across the screen
  int32_t nViewRows = 0;      // whole cells down the screen
  float fViewLeft = 0.0f;     // cells: map x at the screen's left edge
  float fViewTop = 0.0f;      // cells: map y at the screen's top edge
  float fPixelShiftX = 0.0f;  // pixels scrolled into the leftmost cell
  float fPixelShiftY = 0.0f;
};

// The view of a camera focus (cells) on a screen (pixels) over a map (cells).
View ComputeView(float fFocusX, float fFocusY, int32_t nScreenW, int32_t nScreenH, int32_t nLevelW,
                 int32_t nLevelH);

// How many equal collision steps a frame of this length is cut into when its move is too long
// for one: enough that no step covers more than half a cell even at the speed limits.
int32_t PlayerSubSteps(float fElapsedTime);
// The length a frame plays as, s: its own, but for absurd stalls (hours), which play as the
// longest frame the player step can cut into half-cell steps.
float PlayedFrameTime(float fElapsedTime);

// The tentative position of a frame, cells: proposed from the velocities, corrected by the
// collision, stored by the commit only while the player has control.
struct TentativePosition {
  float fNewPlayerPosX = 0.0f;
  float fNewPlayerPosY = 0.0f;
};

// Where the fall under way began, for the landing's event (src/player); not part of the record.
struct Fall {
  float fTop = 0.0f;  // cells: the highest point since the player last stood on the ground
  float fLastY = std::numeric_limits<float>::quiet_NaN();  // cells: where the last frame left him
};

// src/overlays: the pause menu. True while it holds the frame: then no other phase runs. It may
// take back the frame's controls (a swallowed jump, F5 asked about) and press the program's.
bool StepPauseMenu(ProgramSide& side, const GameState& s, const KeyBindings& keys, Controls& c,
                   Canvas& canvas);

// src/timer: the run's time, the ghost and the splits; nothing without a timer.
void CountRunTime(timer::RunTimer* runTimer, const Controls& c, float fFrameTime);

// src/player
void TakeCentreSnapshot(GameState& s);
// Keys, gravity, drag, limits, tentative position and collision; long frames in sub-steps.
TentativePosition StepPlayerPhysics(GameState& s, const Controls& c, Fall& fall, GameEvents& events,
                                    float fElapsedTime);
// The frame's move alone: forces, tentative position and collision, in sub-steps when long.
TentativePosition MovePlayer(GameState& s, const Controls& c, float fElapsedTime);
// One step's keys, gravity, ground drag and velocity limits.
void ApplyPlayerForces(GameState& s, const Controls& c, float dt);
// Corrects a tentative position against the map; fFromY is where the step began.
void ResolvePlayerCollision(GameState& s, float fFromY, TentativePosition& next);
void ChoosePlayerAnimationRow(GameState& s, float fElapsedTime);
void CommitPlayerPosition(GameState& s, const TentativePosition& next);

// src/world: the camera follows the committed position and sets the pixel mode for the frame.
View StepCamera(GameState& s, Canvas& canvas);
// src/puzzles: the room checks rewrite cells before they are drawn.
void UpdateRoomPuzzles(GameState& s, const Controls& c, GameEvents& events);
// src/world
void DrawWorldCells(const GameState& s, const View& view, Canvas& canvas);
// src/timer: the best run's explorer, under the player's.
void DrawGhost(timer::RunTimer* runTimer, const View& view, Canvas& canvas);
// src/world
void DrawPlayerSprite(const GameState& s, const View& view, Canvas& canvas);
// src/puzzles: the first lamp opens the popup, which shows in the same frame.
void TakeFirstLamp(GameState& s, const Controls& c, GameEvents& events);
// src/overlays
void UpdateCoinPopup(GameState& s, const Controls& c, GameEvents& events, Canvas& canvas,
                     float fElapsedTime);
void UpdateHintMenu(GameState& s, const Controls& c, GameEvents& events, Canvas& canvas,
                    float fElapsedTime);
// src/puzzles: draws the counter, and forgets a debt once shown.
void DrawCoinCounter(GameState& s, Canvas& canvas);
void UpdateOtherLamps(GameState& s, const Controls& c, GameEvents& events);
// src/overlays
void UpdateSigns(GameState& s, const Controls& c, GameEvents& events, Canvas& canvas,
                 float fElapsedTime);
// src/world
void AdvanceLampFlicker(GameState& s, float fElapsedTime);
// src/timer: after every phase that writes the state, so that the splits see the frame's end;
// its corner is text, drawn over every page.
void UpdateRunTimer(timer::RunTimer* runTimer, const GameState& s, Canvas& canvas);
// src/overlays: the program's notice, over everything, for its seconds.
void DrawNotice(ProgramSide* side, Canvas& canvas, float fElapsedTime);
// src/overlays: drawn last, only while the pad moves the pointer.
void DrawPadPointer(const Controls& c, Canvas& canvas);
