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
  // Langue / Language was chosen: the next frame is the other language's, whole (a recording
  // then writes its lang line before that frame, and replays it exactly).
  bool bSwitchLanguage = false;
};

// The run timer and its ghost as the menu shows them. The program sets both at the start and
// remembers what the player left them at; a timed run is recorded from the program's start, so
// a change takes effect from the next start (the menu says so).
struct RaceChoices {
  bool bTimer = false;
  bool bGhost = false;  // on only with the timer
  bool operator==(const RaceChoices& o) const { return bTimer == o.bTimer && bGhost == o.bGhost; }
  bool operator!=(const RaceChoices& o) const { return !(*this == o); }
};

// What a frame asks of the program, which acts after the frame (the sound, the window).
struct ProgramRequests {
  bool bFullScreen = false;  // change to or from full screen
  bool bQuit = false;
};

// A line for the player over the game for a few seconds (the save's notices), on a dark band
// from this screen row to the foot of the screen.
constexpr int32_t kPlayerNoticeTop = 225;  // screen pixels
struct PlayerNotice {
  std::string sText;
  float fSecondsLeft = 0.0f;  // s
};
