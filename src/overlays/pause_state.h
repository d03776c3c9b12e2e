// The pause menu's own state, apart from the state record: the menu stops the whole game, so the
// record (and every replay that prints it) never sees it.
#pragma once

#include <cstdint>
#include <string>

struct PauseState {
  enum class View : int32_t { kEntries, kAskRestart, kKeys };
  bool bOpen = false;
  View view = View::kEntries;
  int32_t nEntry = 0;    // the entry chosen by keys, pad or pointer
  bool bYes = false;     // the question's answer under the cursor: Non until moved
  bool bFromF5 = false;  // the question came from F5: Non goes back to the game
  // Closed with the jump key still down (Space chooses): the game sees no jump until it is up.
  bool bSwallowJump = false;
};

// What a frame asks of the program, which acts after the frame (the sound, the window).
struct ProgramRequests {
  bool bFullScreen = false;  // change to or from full screen
  bool bQuit = false;
};

// A line for the player over the game for a few seconds (the save's notices).
struct PlayerNotice {
  std::string sText;
  float fSecondsLeft = 0.0f;  // s
};
