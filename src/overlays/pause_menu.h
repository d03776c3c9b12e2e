// The pause menu: the page that P, Enter or the pad's Start opens over everything. While it is
// open no phase runs, so no timer, animation or flicker moves; it closes into the very next
// frame as if no time had passed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/controls.h"
#include "game/language.h"
#include "overlays/hint_menu.h"
#include "overlays/page.h"

class SkarrowCave;

namespace overlays {

// Quitter keeps its place: the entries added later come after it.
enum class PauseEntry : int32_t {
  kContinue,
  kRestart,
  kSound,
  kFullScreen,
  kKeys,
  kQuit,
  kLanguage,
  kTimer,
  kGhost
};

// The entries, the same wherever the game runs, so that a recording replays anywhere; what
// Quitter does is the program's (the window closes, the page says how to leave).
std::vector<PauseEntry> PauseEntries();
std::vector<PauseEntry> PauseEntries(const SkarrowCave& game);

// The page: a panel in the hint menu's colours, its lines in the game's font.
constexpr HitBox kPausePanel = {24, 231, 36, 191};
constexpr olc::vf2d kPauseTitlePos{108.0f, 46.0f};
constexpr float kPauseFirstEntryY = 66.0f;  // screen pixels
constexpr float kPauseEntryStep = 13.0f;    // screen pixels between two entries
// Below the last entry, while the timer and ghost chosen differ from the run's.
constexpr olc::vf2d kPauseNextStartPos{30.0f, 182.0f};
constexpr float kPauseEntryX = 72.0f;       // screen pixels
constexpr olc::vf2d kPauseTitleScale{1.0f, 1.0f};
constexpr olc::vf2d kKeysScale{0.5f, 0.8f};
// The key guide has the screen almost to itself: its lines are long.
constexpr HitBox kKeysPanel = {4, 251, 6, 233};
constexpr olc::vf2d kKeysTitlePos{12.0f, 14.0f};
constexpr float kKeysFirstY = 30.0f;  // screen pixels
constexpr float kKeysStep = 10.5f;    // screen pixels
constexpr float kKeysX = 12.0f;       // screen pixels
constexpr olc::vf2d kKeysClosePos{12.0f, 220.0f};
constexpr olc::Pixel kPanelColour(236, 220, 176);
constexpr olc::Pixel kPanelEdge = kBrown;
constexpr olc::Pixel kChosenColour(212, 186, 136);  // the bar under the chosen entry
constexpr olc::Pixel kPauseShade(20, 12, 4);        // around the panel
constexpr int32_t kPanelEdgePixels = 2;

// Where an entry's line sits and the box the pointer chooses it in.
HitBox PauseEntryBox(int32_t nIndex);
olc::vf2d PauseEntryPos(int32_t nIndex);
// The question's answers: the hint menu's Oui and Non buttons, the chosen one framed.
constexpr olc::vi2d kPauseYesPos{59, 118};
constexpr olc::vi2d kPauseNoPos{136, 118};
constexpr HitBox kPauseYesBox = {59, 59 + kButtonSize.x, 118, 118 + kButtonSize.y};
constexpr HitBox kPauseNoBox = {136, 136 + kButtonSize.x, 118, 118 + kButtonSize.y};
constexpr olc::vf2d kPauseAskPos{72.0f, 90.0f};

// The key guide's lines, from the keys in force and the pad table: "what: KEYS | PAD BUTTONS".
std::vector<std::string> KeyGuideLines(Language language = kDefaultLanguage,
                                       const KeyBindings& keys = {});

}  // namespace overlays
