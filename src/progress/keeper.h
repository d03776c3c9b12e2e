// The progress kept: the save loaded at the start, written again whenever progress is made (at
// most once a second) and at the end, as the save file of any storage (the window's folder, the
// page's storage).
#pragma once

#include <functional>
#include <string>

#include "game/player_texts.h"
#include "progress/storage.h"

// Seconds of play between two writes at most once progress is made.
constexpr float kSavePeriod = 1.0f;  // s
// How long the start's notice stays on the screen.
constexpr float kNoticeSeconds = 6.0f;  // s

class SkarrowCave;

class ProgressKeeper {
 public:
  // say: one plain line for the player (the program also shows it on the screen).
  ProgressKeeper(Storage& storage, std::function<void(const std::string&)> say,
                 std::string_view PlayerTexts::*continued = &PlayerTexts::sContinued);
  // Once the game has built its map: continues from the save unless bNew. A bad save is set
  // aside and the game starts afresh.
  void Start(SkarrowCave& game, bool bNew);
  // After every frame.
  void Frame(const SkarrowCave& game, float fElapsedTime);
  // When the run ends: the state reached, written whole.
  void End(const SkarrowCave& game);
  // From now on nothing is written (another game keeps the files); the start still continues.
  void KeepNothing() { bSaving_ = false; }
  bool Continued() const { return bContinued_; }
  bool Saving() const { return bSaving_; }

 private:
  void Write(const SkarrowCave& game);

  Storage& storage_;
  std::function<void(const std::string&)> say_;
  std::string_view PlayerTexts::*continued_;  // the line of a start that continues
  std::string lastKey_;             // the progress of the last write (or of the start)
  float sinceWrite_ = kSavePeriod;  // s of frames since then
  bool bSaving_ = true;    // false when the save's place is not the game's: it plays on without
  bool bFailing_ = false;  // the last write failed (a full disk): tried again each period
  bool bWrote_ = false;             // a save stands that this run wrote or read
  bool bContinued_ = false;
};
