// The game: one class holding the whole state as plain fields. Each phase of the frame is a
// member function defined in its subsystem's folder (world, player, puzzles, overlays).
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "game/controls.h"
#include "game/events.h"
#include "game/language.h"
#include "game/program_side.h"
#include "game/screen.h"
#include "game/state_values.h"
#include "olc/pixel_game_engine.h"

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

enum class Picture : int32_t;
namespace timer {
class RunTimer;
}

class SkarrowCave : public olc::PixelGameEngine {
 public:
  SkarrowCave();
  ~SkarrowCave() override;

  bool OnUserCreate() override;
  bool OnUserUpdate(float fElapsedTime) override;
  // The game from its beginning, as a new start of the program: the state record's and the
  // timers' start values, the map built again, the title rule from zero. The pictures stay.
  void Restart();
  // Every text and worded picture from now on in this language; the state record is untouched.
  // Before OnUserCreate it only chooses which pictures that loads.
  void SetLanguage(Language next);

  // The language of the texts and worded pictures: a setting of the program, not in the record.
  Language language = kDefaultLanguage;

  // Map access: the outside character kOutside beyond the map; writes there are dropped.
  char16_t GetTile(int32_t x, int32_t y) const;
  void SetTile(int32_t x, int32_t y, char16_t c);
  bool InMap(int32_t x, int32_t y) const;
  bool IsSolidCell(int32_t x, int32_t y) const;
  // Sets the sizes and appends the level rows, one append per row.
  void BuildLevelMap();

  // One step's keys, gravity, ground drag and velocity limits (src/player/physics.cpp).
  void ApplyPlayerForces(float dt);
  // Corrects a tentative position against the map; fFromY is where the step began.
  void ResolvePlayerCollision(float fFromY, TentativePosition& next);
  // The frame's move: forces, tentative position and collision, in sub-steps when long.
  TentativePosition MovePlayer(float fElapsedTime);

  // The frame's controls: read at the top of every frame, before any phase; not part of the record.
  Controls controls;
  // The run timer (src/timer), when the program switches it on; not part of the record.
  timer::RunTimer* runTimer = nullptr;
  // The frame's events: empty at the top of every frame, raised by the phases where they happen;
  // the sound reads them after the frame. Not part of the record.
  GameEvents events;
  // Where the fall under way began, for the landing's event (src/player); not part of the record.
  struct Fall {
    float fTop = 0.0f;  // cells: the highest point since the player last stood on the ground
    float fLastY = std::numeric_limits<float>::quiet_NaN();  // cells: where the last frame left him
  };
  Fall fall;

  // The program's side (program_side.h), which the program hands to the game; none for a bare
  // game. Not part of the record.
  ProgramSide* program = nullptr;
  // True while the pause menu holds the frame: then no other phase runs (src/overlays).
  bool StepPauseMenu();
  // The notice, over everything, for its seconds (src/overlays).
  void DrawNotice(float fElapsedTime);

  // ---- Frame phases, in the order OnUserUpdate runs them. ----
  // src/timer: the run's time, the ghost and the splits; nothing without a timer.
  void CountRunTime(float fFrameTime);
  void DrawGhost(const View& view);
  void UpdateRunTimer();
  // src/player
  void TakeCentreSnapshot();
  // Keys, gravity, drag, limits, tentative position and collision; long frames in sub-steps.
  TentativePosition StepPlayerPhysics(float fElapsedTime);
  void ChoosePlayerAnimationRow(float fElapsedTime);
  void CommitPlayerPosition(const TentativePosition& next);
  // src/world
  View StepCamera();
  // src/puzzles
  void UpdateRoomPuzzles();
  // src/world
  void DrawWorldCells(const View& view);
  void DrawPlayerSprite(const View& view);
  // src/puzzles
  void TakeFirstLamp();
  // src/overlays
  void UpdateCoinPopup(float fElapsedTime);
  void UpdateHintMenu(float fElapsedTime);
  // src/puzzles
  void DrawCoinCounter();
  void UpdateOtherLamps();
  // src/overlays
  void UpdateSigns(float fElapsedTime);
  // src/world
  void AdvanceLampFlicker(float fElapsedTime);
  // src/overlays: drawn last, only while the pad moves the pointer.
  void DrawPadPointer();

  // ---- The state record (state_record.def): the game's one state, as plain fields. ----
#define SKARROW_LEVEL(name) std::u16string name;
#define SKARROW_FLOAT(name, start, range) float name = start;
#define SKARROW_INT(name, start, range) int32_t name = start;
#define SKARROW_FLAG(name, start) int32_t name = start;
#define SKARROW_BOOL(name, start) bool name = start;
#define SKARROW_PICTURE(handle, file, w, h, load) olc::Sprite* handle = nullptr;
#include "game/state_record.def"
};

// Constructs an engine on the game's screen (screen.h) the way the program does: windowed, no
// vsync, no cohesion.
inline olc::rcode ConstructGameScreen(olc::PixelGameEngine& engine) {
  return engine.Construct(kScreenWidth, kScreenHeight, kPixelScale, kPixelScale, false, false,
                          false);
}

// The state record's handle of a picture (pictures.h).
olc::Sprite* SkarrowCave::*PictureHandle(Picture p);
