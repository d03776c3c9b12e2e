// The game: one class holding the whole state as plain fields. Each phase of the frame is a
// member function defined in its subsystem's folder (world, player, puzzles, overlays).
#pragma once

#include <cstdint>
#include <string>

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

// nPlayMode: who holds the game.
constexpr int32_t kPlayModeHeld = 0;     // an overlay holds the game
constexpr int32_t kPlayModeControl = 1;  // the player has control

// The view of a camera focus (cells) on a screen (pixels) over a map (cells).
View ComputeView(float fFocusX, float fFocusY, int32_t nScreenW, int32_t nScreenH, int32_t nLevelW,
                 int32_t nLevelH);

// How many equal collision steps a frame of this length is cut into when its move is too long
// for one: enough that no step covers more than half a cell even at the speed limits.
int32_t PlayerSubSteps(float fElapsedTime);

// The tentative position of a frame, cells: proposed from the velocities, corrected by the
// collision, stored by the commit only while the player has control.
struct TentativePosition {
  float fNewPlayerPosX = 0.0f;
  float fNewPlayerPosY = 0.0f;
};

class SkarrowCave : public olc::PixelGameEngine {
 public:
  SkarrowCave();
  ~SkarrowCave() override;

  bool OnUserCreate() override;
  bool OnUserUpdate(float fElapsedTime) override;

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

  // ---- Frame phases, in the order OnUserUpdate runs them. ----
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
  void UpdateFirstLampAndPopup(float fElapsedTime);
  // src/overlays
  void UpdateHintMenu(float fElapsedTime);
  // src/puzzles
  void DrawCoinCounter();
  void UpdateOtherLamps();
  // src/overlays
  void UpdateSigns(float fElapsedTime);
  // src/world
  void AdvanceLampFlicker(float fElapsedTime);

  // ---- State record, in declaration order. Flags are 32-bit integers holding 0 or 1. ----
  std::u16string sLevel;
  int32_t nLevelWidth = 0;
  int32_t nLevelHeight = 0;
  float fPlayerPosX = 2.0f;
  float fPlayerPosY = 0.0f;
  float fPlayerVelX = 0.0f;
  float fPlayerVelY = 0.0f;
  bool bPlayerOnGround = false;
  float fCameraPosX = 0.0f;
  float fCameraPosY = 0.0f;

  olc::Sprite* sprPlayer = nullptr;
  olc::Sprite* sprJumping = nullptr;
  olc::Sprite* sprSky = nullptr;
  olc::Sprite* sprStone = nullptr;
  olc::Sprite* sprDinoSign = nullptr;
  olc::Sprite* sprHintSign = nullptr;
  olc::Sprite* sprChest = nullptr;
  olc::Sprite* sprPensement = nullptr;
  olc::Sprite* sprDoor0 = nullptr;
  olc::Sprite* sprDoor1 = nullptr;
  olc::Sprite* sprSoonSign = nullptr;
  olc::Sprite* sprBalance = nullptr;
  olc::Sprite* sprTrapdoor = nullptr;
  olc::Sprite* sprTrapdoorOpen = nullptr;
  olc::Sprite* sprHiddenTrapDoor = nullptr;
  olc::Sprite* sprFakeStone = nullptr;
  olc::Sprite* sprIndice = nullptr;
  olc::Sprite* sprBalancePuzzle = nullptr;
  olc::Sprite* sprEKey = nullptr;
  olc::Sprite* sprPanneauDinoHUD = nullptr;
  olc::Sprite* sprPanneauHintHUD = nullptr;
  olc::Sprite* sprLampCoin = nullptr;
  olc::Sprite* sprLampCoinOff = nullptr;
  olc::Sprite* sprMenu = nullptr;
  olc::Sprite* sprPopup = nullptr;
  olc::Sprite* sprBoutonOui = nullptr;
  olc::Sprite* sprBoutonNon = nullptr;
  olc::Sprite* sprCoinHUD = nullptr;

  int32_t nPlayerCol = 0;
  int32_t nPlayerRow = 0;
  int32_t nChestRow = 0;
  int32_t nCarry = 0;
  int32_t nPlayMode = 1;
  int32_t nEKeyFrame = 0;
  int32_t bHintPanelOpen = 0;
  int32_t bDinoPanelOpen = 0;
  int32_t bHintSignRead = 0;
  int32_t bDinoSignRead = 0;
  int32_t nCoins = 0;
  int32_t nLampFrame = 0;
  float fPlayerCenterX = 0.0f;
  float fPlayerCenterY = 0.0f;
  int32_t bCoinPopupOpen = 0;
  int32_t bMenuOpen = 0;
  int32_t nHintsUnlocked = 0;
  int32_t nMenuTab = 0;
  int32_t nRoom = 1;
  int32_t bCoinCounterShown = 0;

  // ---- Frame-persistent timers, seconds, one of each for the run. ----
  float fWalkLeftTimer = 0.0f;
  float fWalkRightTimer = 0.0f;
  float fIdleTimer = 0.0f;
  float fAirTimer = 0.0f;
  float fMenuTimer = 0.0f;
  float fPopupTimer = 0.0f;
  float fLampTimer = 0.0f;
  float fEKeyTimer = 0.0f;
};
