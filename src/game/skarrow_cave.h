// The game object: the engine's hooks over the state record (game/state.h) and the pictures
// (game/picture_table.h). Both are private bases whose every field the class names again, so
// that game.nCarry reads as a field of the game while the phases (game/phases.h) take the record
// alone.
#pragma once

#include <cstdint>

#include "game/controls.h"
#include "game/events.h"
#include "game/language.h"
#include "game/phases.h"
#include "game/picture_table.h"
#include "game/program_side.h"
#include "game/screen.h"
#include "game/state.h"
#include "olc/pixel_game_engine.h"

class SkarrowCave : public olc::PixelGameEngine, private GameState, private Pictures {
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

  // The record and the pictures whole, for what works on them apart from the engine (the
  // phases, the replay's field table, the save).
  GameState& State() { return *this; }
  const GameState& State() const { return *this; }
  const Pictures& GetPictures() const { return *this; }
  Pictures& GetPictures() { return *this; }

  // The language of the texts and worded pictures: a setting of the program, not in the record.
  Language language = kDefaultLanguage;
  // The frame's controls: read at the top of every frame, before any phase; not part of the record.
  Controls controls;
  // The run timer (src/timer), when the program switches it on; not part of the record.
  timer::RunTimer* runTimer = nullptr;
  // The frame's events: empty at the top of every frame, raised by the phases where they happen;
  // the sound reads them after the frame. Not part of the record.
  GameEvents events;
  // The program's side (program_side.h), which the program hands to the game; none for a bare
  // game. Not part of the record.
  ProgramSide* program = nullptr;
  // The keys in force for each control: the key table unless rebound. Not part of the record; a
  // recording names the keys it was made with, so that it replays the same whatever they are.
  KeyBindings bindings;
  // Whether the frames draw: false where no one will see them (the ghost's game, a proof). The
  // state, the events and the trail are the same either way; the screen keeps what it had.
  bool bDrawn = true;
  // Where the fall under way began (src/player); not part of the record.
  Fall fall;

  // ---- The state record (state_record.def), every row by its name, in its order. ----
#define SKARROW_LEVEL(name) using GameState::name;
#define SKARROW_FLOAT(name, start, range) using GameState::name;
#define SKARROW_INT(name, start, range) using GameState::name;
#define SKARROW_FLAG(name, start) using GameState::name;
#define SKARROW_BOOL(name, start) using GameState::name;
#define SKARROW_PICTURE(handle, file, w, h, load) using Pictures::handle;
#include "game/state_record.def"
  using GameState::BuildLevelMap;
  using GameState::GetTile;
  using GameState::InMap;
  using GameState::IsSolidCell;
  using GameState::SetTile;
};

// Constructs an engine on the game's screen (screen.h) the way the program does: windowed, no
// vsync, no cohesion.
inline olc::rcode ConstructGameScreen(olc::PixelGameEngine& engine) {
  return engine.Construct(kScreenWidth, kScreenHeight, kPixelScale, kPixelScale, false, false,
                          false);
}
