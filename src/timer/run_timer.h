// The run against the clock: the run's time, its splits at each room's solution and at the end
// of the way, and the ghost of the best run. Off unless a program hands the game a RunTimer; the
// timer only watches the game and draws over it, so the state record never holds any of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/controls.h"
#include "game/language.h"
#include "olc/pixel_game_engine.h"
#include "puzzles/room_puzzles.h"
#include "world/zone.h"

struct GameState;

namespace timer {

// The splits in the order the way meets them.
enum class Split : int32_t { kTrapdoor, kDoor, kShaft, kEnd };
constexpr int32_t kSplitCount = 4;

// The cell the clue stone opens first, at the top of the shaft (level.cpp: the stone at (22, 25)).
constexpr puzzles::Cell kShaftTopCell = {22, 26};
// The end of the way: the explorer's top-left corner inside the corridor of row 30 (columns 12,
// the soon sign's, to 22), so that the whole body is in it; the body is narrower than a cell,
// so it may reach into the sign's column.
constexpr Zone kCorridorZone = {{12.0f, End::kIncluded, 23.0f, End::kExcluded},
                                {30.0f, End::kIncluded, 31.0f, End::kExcluded}};

// The run's time at each split, s, and the run's frame it fell on (1 for the run's first frame);
// a negative time for a split not reached.
struct Splits {
  std::array<double, kSplitCount> at{-1.0, -1.0, -1.0, -1.0};
  std::array<int64_t, kSplitCount> frame{0, 0, 0, 0};
  bool Reached(Split s) const { return at[size_t(s)] >= 0.0; }
  double Time(Split s) const { return at[size_t(s)]; }
};

// What the ghost shows of the best run: its explorer's top-left corner and its sheet cell.
struct GhostPose {
  float fPosX = 0.0f;  // cells
  float fPosY = 0.0f;
  int32_t nCol = 0;  // the player sheet's cell
  int32_t nRow = 0;
  const olc::Sprite* sheet = nullptr;  // the sheet to draw from (translucent already)
};

class RunTimer;

// The best run beside the player's: a second game that a RunTimer steps to the player's run time.
class Ghost {
 public:
  virtual ~Ghost() = default;
  // Steps the ghost's game up to the player's time and says where its explorer is; false when
  // there is nothing to draw.
  virtual bool PoseAt(const RunTimer& player, GhostPose* pose) = 0;
};

class RunTimer {
 public:
  // The run from its beginning: nothing counted, no split (the game's start again calls it).
  void Reset();
  // At the top of a frame, with its controls: the frame counts from the first one with a
  // movement key down on. fFrameTime is the frame's own time, as a recording writes it.
  void CountFrame(float fFrameTime, const Controls& controls);
  // At the end of a frame: the splits whose check has fired in it.
  void CheckSplits(const GameState& game);

  bool Started() const { return bStarted_; }
  double Time() const { return fTime_; }          // s: the run's time so far
  double WallTime() const { return fWallTime_; }  // s: every frame since the reset
  int64_t Frames() const { return nFrames_; }     // the run's frames so far
  int32_t Restarts() const { return nRestarts_; }
  const Splits& GetSplits() const { return splits_; }
  bool Finished() const { return splits_.Reached(Split::kEnd); }

  // The best run known, shown beside the splits at the end; bHaveBest false until one is.
  Splits best;
  bool bHaveBest = false;
  // Whether the timer draws its corner (a ghost's own timer counts without drawing).
  bool bShown = true;
  // The ghost to draw, or none.
  Ghost* ghost = nullptr;

  // A line for the player (a best run that does not check, no ghost...), shown under the time
  // for kNoteSeconds of play, as well as said on stderr by the program.
  void Note(const std::string& line);
  const std::string& NoteShown() const { return sNote_; }

 private:
  bool bStarted_ = false;
  double fTime_ = 0.0;
  double fWallTime_ = 0.0;
  int64_t nFrames_ = 0;
  int32_t nRestarts_ = 0;
  Splits splits_;
  std::string sNote_;
  double fNoteLeft_ = 0.0;  // s
};

constexpr double kNoteSeconds = 8.0;  // s of frames a note stays

// A run time as the timer shows it, M:SS.mmm (milliseconds cut, not rounded); "-:--.---" for a
// negative time.
std::string FormatRunTime(double fSeconds);
// The splits' names as the replay tool prints them, and as the screen shows them in each
// language (at most kLabelGlyphs - 1 letters); the end of the way is the run's total.
const char* SplitName(Split s);
const char* SplitLabel(Split s, Language language);

}  // namespace timer
