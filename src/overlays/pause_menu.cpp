// The pause menu: opened over everything, worked by keys, pointer and pad, and the one phase
// that runs while it is open.
#include "overlays/pause_menu.h"

#include <iterator>

#include "game/phases.h"
#include "game/player_texts.h"
#include "game/progress.h"

using namespace overlays;

namespace {

// What the menu's steps work on: the program's side and the frame's controls, which a choice may
// press (the sound's M, the program's start again) or take back.
struct Menu {
  ProgramSide& side;
  // A reference to the caller's controls, so a press set here outlives the menu's step; the steps
  // read their input from a separate copy.
  Controls& controls;
};

// The key guide's rows: each control the player meets, with what it does.
struct GuideRow {
  // A pointer to member, which KeyGuideLines compares with the control of each key, mouse and pad
  // binding to find what works this row.
  ControlState Controls::*control;
  std::string_view PlayerTexts::*what;
};
constexpr GuideRow kGuideRows[] = {
    {&Controls::left, &PlayerTexts::sWalkLeft},
    {&Controls::right, &PlayerTexts::sWalkRight},
    {&Controls::jump, &PlayerTexts::sJump},
    {&Controls::use, &PlayerTexts::sUse},
    {&Controls::door, &PlayerTexts::sDoor},
    {&Controls::menu, &PlayerTexts::sHints},
    {&Controls::back, &PlayerTexts::sBack},
    {&Controls::pointer, &PlayerTexts::sPointer},
    {&Controls::mute, &PlayerTexts::sMute},
    {&Controls::pause, &PlayerTexts::sPause},
    {&Controls::menuUp, &PlayerTexts::sMenuUp},
    {&Controls::menuDown, &PlayerTexts::sMenuDown},
    {&Controls::choose, &PlayerTexts::sMenuChoose},
    {&Controls::restart, &PlayerTexts::sStartAgain},
    {&Controls::screenshot, &PlayerTexts::sScreenshot},
};

constexpr int kWholeVolume = 100;  // %: the volume not said

// The volume is added even while muted: muted at 70 gives the sound-off text followed by " 70 %",
// and at 100 the text stands alone.
std::string SoundText(const ProgramSide& side, const PlayerTexts& t) {
  std::string text(side.bSoundMutedShown ? t.sSoundOff : t.sSoundOn);
  if (side.nVolumeShown != kWholeVolume) text += " " + std::to_string(side.nVolumeShown) + " %";
  return text;
}

// The timer and ghost labels follow raceChosen, not raceRunning, so they change as soon as the
// entry is chosen. The empty string after the switch is reached only by a value outside the listed
// entries.
std::string EntryText(const ProgramSide& side, Language language, PauseEntry entry) {
  const PlayerTexts& t = PlayerTextsOf(language);
  switch (entry) {
    case PauseEntry::kContinue:
      return std::string(t.sContinue);
    case PauseEntry::kRestart:
      return std::string(t.sRestart);
    case PauseEntry::kSound:
      return SoundText(side, t);
    case PauseEntry::kFullScreen:
      return std::string(t.sFullScreen);
    case PauseEntry::kKeys:
      return std::string(t.sKeys);
    case PauseEntry::kQuit:
      return std::string(t.sQuit);
    case PauseEntry::kLanguage:
      return std::string(t.sLanguage);
    case PauseEntry::kTimer:
      return std::string(side.raceChosen.bTimer ? t.sTimerOn : t.sTimerOff);
    case PauseEntry::kGhost:
      return std::string(side.raceChosen.bGhost ? t.sGhostOn : t.sGhostOff);
  }
  return {};
}

// Resets the whole pause state, so the next opening starts from the defaults of PauseState. Two
// things are kept out of the reset: a language switch already asked for, which would otherwise be
// lost, and whether the jump key is down now, which StepPauseMenu uses to hold that key back from
// the game until it is released.
void Close(Menu& menu) {
  const bool bSwitchLanguage = menu.side.pause.bSwitchLanguage;
  menu.side.pause = PauseState{};
  menu.side.pause.bSwitchLanguage = bSwitchLanguage;
  menu.side.pause.bSwallowJump = menu.controls.jump.bHeld;
}

// Also opens the menu, since F5 can ask while it is closed. The mark starts on No, so confirming
// at once loses nothing. bFromF5 is where No leads: back to the game when true, to the entries
// when false.
void Ask(Menu& menu, bool bFromF5) {
  menu.side.pause.bOpen = true;
  menu.side.pause.view = PauseState::View::kAskRestart;
  menu.side.pause.bYes = false;
  menu.side.pause.bFromF5 = bFromF5;
}

// Only Continue closes the menu. Restart and the keys change the view, and the rest leave a press,
// a request or a changed choice behind while the entries stay on screen.
void Choose(Menu& menu, PauseEntry entry) {
  RaceChoices& race = menu.side.raceChosen;
  switch (entry) {
    case PauseEntry::kContinue:
      Close(menu);
      break;
    case PauseEntry::kRestart:
      Ask(menu, false);
      break;
    case PauseEntry::kSound:
      // As M: the sound, watching the frame, mutes and unmutes.
      menu.controls.mute.bPressed = true;
      break;
    case PauseEntry::kFullScreen:
      menu.side.requests.bFullScreen = true;
      break;
    case PauseEntry::kKeys:
      menu.side.pause.view = PauseState::View::kKeys;
      break;
    case PauseEntry::kQuit:
      menu.side.requests.bQuit = true;
      break;
    case PauseEntry::kLanguage:
      menu.side.pause.bSwitchLanguage = true;
      break;
    case PauseEntry::kTimer:
      race.bTimer = !race.bTimer;
      // Keeps the rule that the ghost is never on without the timer: switching the timer off takes
      // the ghost with it, while switching it on leaves the ghost as it was.
      race.bGhost = race.bGhost && race.bTimer;
      break;
    case PauseEntry::kGhost:
      race.bGhost = !race.bGhost;
      // The same rule from the other side: switching the ghost on brings the timer on, and
      // switching it off leaves the timer alone.
      race.bTimer = race.bTimer || race.bGhost;
      break;
  }
}

// StepPauseMenu clears the restart press before the question is stepped, so the press set here on
// Yes is the one that remains after the frame.
void Answer(Menu& menu, bool bYes) {
  if (bYes) {
    // The program's start again, after the frame, as F5.
    menu.controls.restart.bPressed = true;
    Close(menu);
  } else if (menu.side.pause.bFromF5) {
    Close(menu);
  } else {
    menu.side.pause.view = PauseState::View::kEntries;
  }
}

// The order counts: the mark moves first, so the volume and choose steps below already work on the
// new entry. Then at most one action runs, a click on an entry before choose, and choose before
// closing.
void StepEntries(Menu& menu, const Controls& c) {
  const std::vector<PauseEntry> entries = PauseEntries();
  const int32_t n = int32_t(entries.size());
  PauseState& p = menu.side.pause;
  // Adding n keeps the remainder from going negative: from entry 0 of 9, (0 + 9 - 1) % 9 is 8, the
  // last entry, where -1 % 9 would give -1 and index outside the list.
  if (c.menuUp.bPressed) p.nEntry = (p.nEntry + n - 1) % n;
  if (c.menuDown.bPressed) p.nEntry = (p.nEntry + 1) % n;
  // Stays -1 when the pointer is on no entry; a click there does nothing and the keys are still
  // looked at. Hovering alone does not move the mark.
  int32_t nUnder = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (Contains(PauseEntryBox(i), c.nPointerX, c.nPointerY)) nUnder = i;
  }
  // Left and right on Son: the volume a step down or up, as the sound watching the frame sets it.
  if (entries[size_t(p.nEntry)] == PauseEntry::kSound) {
    menu.controls.volumeDown.bPressed = c.left.bPressed;
    menu.controls.volumeUp.bPressed = c.right.bPressed;
  }
  if (c.pointer.bPressed && nUnder >= 0) {
    p.nEntry = nUnder;
    Choose(menu, entries[size_t(nUnder)]);
  } else if (c.choose.bPressed) {
    Choose(menu, entries[size_t(p.nEntry)]);
  } else if (c.resume.bPressed || c.back.bPressed) {
    Close(menu);
  }
}

// Any direction flips the mark, whichever side it is on, and several pressed in one frame flip it
// once. The flip comes first, so choose in the same frame takes the new answer. A click answers by
// its box whatever is marked, and back or resume counts as No.
void StepQuestion(Menu& menu, const Controls& c) {
  PauseState& p = menu.side.pause;
  if (c.left.bPressed || c.right.bPressed || c.menuUp.bPressed || c.menuDown.bPressed) {
    p.bYes = !p.bYes;
  }
  if (c.pointer.bPressed && Contains(kPauseYesBox, c.nPointerX, c.nPointerY)) {
    Answer(menu, true);
  } else if (c.pointer.bPressed && Contains(kPauseNoBox, c.nPointerX, c.nPointerY)) {
    Answer(menu, false);
  } else if (c.choose.bPressed) {
    Answer(menu, p.bYes);
  } else if (c.resume.bPressed || c.back.bPressed) {
    Answer(menu, false);
  }
}

// Leaves the pixel mode at NORMAL; DrawPauseMenu puts the earlier one back. The edge is a full
// rectangle with a smaller one painted over it, so the order of the fills matters.
void DrawPanel(Canvas& canvas, const HitBox& b) {
  canvas.SetPixelMode(olc::Pixel::NORMAL);
  canvas.FillRect(0, 0, kPageWidth, kPageHeight, kPauseShade);
  // A HitBox includes both ends while FillRect takes a size, hence the + 1: columns 10 to 69 are
  // 60 pixels wide.
  canvas.FillRect(b.nLeft, b.nTop, b.nRight - b.nLeft + 1, b.nBottom - b.nTop + 1, kPanelEdge);
  canvas.FillRect(b.nLeft + kPanelEdgePixels, b.nTop + kPanelEdgePixels,
                  b.nRight - b.nLeft + 1 - 2 * kPanelEdgePixels,
                  b.nBottom - b.nTop + 1 - 2 * kPanelEdgePixels, kPanelColour);
}

// A frame two pixels outside the box, round the chosen answer.
void DrawFrame(Canvas& canvas, const HitBox& b) {
  // The box's own width, nRight - nLeft + 1, plus two pixels on each side. For a box from 59 to
  // 121 that is 67, covering 57 to 123.
  const int32_t w = b.nRight - b.nLeft + 5;
  const int32_t h = b.nBottom - b.nTop + 5;
  canvas.FillRect(b.nLeft - 2, b.nTop - 2, w, 2, kBrown);
  canvas.FillRect(b.nLeft - 2, b.nBottom + 1, w, 2, kBrown);
  canvas.FillRect(b.nLeft - 2, b.nTop - 2, 2, h, kBrown);
  canvas.FillRect(b.nRight + 1, b.nTop - 2, 2, h, kBrown);
}

void DrawMarked(Canvas& canvas, olc::vf2d pos, std::string_view text, bool bMarked,
                olc::vf2d scale) {
  // The unmarked prefix is as many characters as the marked one, so the texts stay in line when
  // the mark moves.
  const std::string line = std::string(bMarked ? "> " : "  ") + std::string(text);
  canvas.DrawStringDecal(pos, line, bMarked ? kBlack : kBrown, scale);
}

void DrawPauseMenu(const ProgramSide& side, const KeyBindings& keys, Canvas& canvas) {
  // The frames after the menu find the pixel mode as the last game frame left it.
  const olc::Pixel::Mode mode = canvas.GetPixelMode();
  const PauseState& p = side.pause;
  DrawPanel(canvas, p.view == PauseState::View::kKeys ? kKeysPanel : kPausePanel);
  const PlayerTexts& t = PlayerTextsOf(canvas.language);
  switch (p.view) {
    case PauseState::View::kEntries: {
      canvas.DrawStringDecal(kPauseTitlePos, std::string(t.sTitle), kBrown, kPauseTitleScale);
      const std::vector<PauseEntry> entries = PauseEntries();
      const HitBox bar = PauseEntryBox(p.nEntry);
      // One pixel row is left free at the top and the bottom of the entry's box, so the bar is two
      // rows lower than the area that takes the click.
      canvas.FillRect(bar.nLeft, bar.nTop + 1, bar.nRight - bar.nLeft + 1,
                      bar.nBottom - bar.nTop - 1, kChosenColour);
      for (int32_t i = 0; i < int32_t(entries.size()); ++i) {
        DrawMarked(canvas, PauseEntryPos(i), EntryText(side, canvas.language, entries[size_t(i)]),
                   i == p.nEntry, kNoticeScale);
      }
      // Compares the choices as a whole, so undoing a change removes the line again. With timer
      // and ghost both running, timer off and on again still shows it, because the ghost went off
      // on the way.
      if (side.raceChosen != side.raceRunning) {
        canvas.DrawStringDecal(kPauseNextStartPos, std::string(t.sNextStart), kBrown, kKeysScale);
      }
      break;
    }
    case PauseState::View::kAskRestart:
      canvas.DrawStringDecal(kPauseAskPos, std::string(t.sAskRestart), kBrown, kNoticeScale);
      DrawFrame(canvas, p.bYes ? kPauseYesBox : kPauseNoBox);
      // MASK skips pixels that are not fully opaque, so the panel shows through there in the
      // button pictures.
      canvas.SetPixelMode(olc::Pixel::MASK);
      canvas.DrawPartialSprite(kPauseYesPos.x, kPauseYesPos.y, canvas.pictures.sprBoutonOui, 0, 0,
                               kButtonSize.x, kButtonSize.y);
      canvas.DrawPartialSprite(kPauseNoPos.x, kPauseNoPos.y, canvas.pictures.sprBoutonNon, 0, 0,
                               kButtonSize.x, kButtonSize.y);
      canvas.SetPixelMode(olc::Pixel::NORMAL);
      break;
    case PauseState::View::kKeys: {
      canvas.DrawStringDecal(kKeysTitlePos, std::string(t.sKeysTitle), kBrown, kNoticeScale);
      const std::vector<std::string> lines = KeyGuideLines(canvas.language, keys);
      for (size_t i = 0; i < lines.size(); ++i) {
        canvas.DrawStringDecal({kKeysX, kKeysFirstY + kKeysStep * float(i)}, lines[i], kBrown,
                               kKeysScale);
      }
      canvas.DrawStringDecal(kKeysClosePos, std::string(t.sKeysClose), kBrown, kKeysScale);
      break;
    }
  }
  canvas.SetPixelMode(mode);
}

}  // namespace

namespace overlays {

std::vector<PauseEntry> PauseEntries(const SkarrowCave&) {
  return PauseEntries();
}

// The order is both the order on screen and the meaning of nEntry, which is an index into this
// list. It must not be empty, as StepEntries takes remainders by its size.
std::vector<PauseEntry> PauseEntries() {
  return {PauseEntry::kContinue, PauseEntry::kRestart,  PauseEntry::kSound,
          PauseEntry::kFullScreen, PauseEntry::kKeys,   PauseEntry::kQuit,
          PauseEntry::kLanguage, PauseEntry::kTimer,    PauseEntry::kGhost};
}

olc::vf2d PauseEntryPos(int32_t nIndex) {
  return {kPauseEntryX, kPauseFirstEntryY + kPauseEntryStep * float(nIndex)};
}

// The area that takes the click and holds the bar: it spans the panel inside its edge and starts
// three pixels above the text. With a step of 14, say, it covers rows nTop to nTop + 13, so
// neighbouring entries never overlap.
HitBox PauseEntryBox(int32_t nIndex) {
  const olc::vf2d pos = PauseEntryPos(nIndex);
  const int32_t nTop = int32_t(pos.y) - 3;
  return {kPausePanel.nLeft + kPanelEdgePixels, kPausePanel.nRight - kPanelEdgePixels, nTop,
          nTop + int32_t(kPauseEntryStep) - 1};
}

// One line for each row of kGuideRows, then the full-screen line, which has no row there. Keys and
// pad buttons come from the bindings, so a rebound key shows up by itself; two keys and a pad
// button read as "A B | pad X" after the colon.
std::vector<std::string> KeyGuideLines(Language language, const KeyBindings& bindings) {
  std::vector<std::string> lines;
  const PlayerTexts& t = PlayerTextsOf(language);
  for (const GuideRow& row : kGuideRows) {
    std::string keys, pad;
    for (const KeyBinding& b : bindings.rows) {
      if (b.control == row.control)
        keys += (keys.empty() ? "" : " ") + std::string(olc::KeyName(b.key));
    }
    for (const MouseBinding& b : kMouseBindings) {
      // Runs after the keys are gathered, so the mouse is named only for a control without a key,
      // and only once even if several mouse bindings match.
      if (b.control == row.control && keys.empty()) keys = std::string(t.sMouse);
    }
    for (const PadBinding& b : kPadBindings) {
      if (b.control == row.control) {
        pad += (pad.empty() ? "" : " ") + std::string(olc::PadButtonName(b.button));
      }
    }
    std::string line = std::string(t.*row.what) + std::string(t.sGuideColon) + keys;
    if (!pad.empty()) line += " | pad " + pad;
    lines.push_back(line);
  }
  lines.emplace_back(t.sFullScreenKeys);
  return lines;
}

}  // namespace overlays

// Returns true when the menu took the frame, including the frames that open and close it, and
// false when the game may run. The opening frame only draws, so the press that opened the menu is
// not also taken as a choice in it.
bool StepPauseMenu(ProgramSide& side, const GameState& s, const KeyBindings& keys,
                   Controls& controls, Canvas& canvas) {
  PauseState& pause = side.pause;
  Menu menu{side, controls};
  // Comes before everything else, on frames with the menu closed too. If Continue is chosen with
  // the jump key down, jump is blanked on each following frame while it stays held; the frame that
  // finds it released ends this, and the next press jumps as usual.
  if (pause.bSwallowJump) {
    pause.bSwallowJump = controls.jump.bHeld;
    if (pause.bSwallowJump) controls.jump = ControlState{};
  }
  if (!pause.bOpen) {
    if (controls.pause.bPressed) {
      pause.bOpen = true;
    } else if (controls.restart.bPressed && side.bAskBeforeRestart && HasProgress(s)) {
      // F5 would throw progress away: the same question as Recommencer first.
      controls.restart.bPressed = false;
      Ask(menu, true);
    } else {
      // A restart press that needs no question, because asking is off or there is no progress to
      // lose, is left in the controls for the program.
      return false;
    }
    DrawPauseMenu(side, keys, canvas);
    return true;
  }
  // A copy taken before anything is changed: the steps decide on what the player pressed, while
  // the restart, mute and volume presses they write go to the live controls and cannot be read
  // back as input.
  const Controls c = controls;
  // F5 while the menu is open asks as Recommencer does; the question decides.
  controls.restart.bPressed = false;
  if (c.restart.bPressed) {
    // The question replaces whichever view was showing, the key guide included, and the frame's
    // other input is ignored.
    Ask(menu, false);
  } else {
    switch (pause.view) {
      case PauseState::View::kEntries:
        StepEntries(menu, c);
        break;
      case PauseState::View::kAskRestart:
        StepQuestion(menu, c);
        break;
      case PauseState::View::kKeys:
        // Leaves only the guide, not the menu: nEntry is untouched, so the mark is still where it
        // was.
        if (c.choose.bPressed || c.resume.bPressed || c.back.bPressed || c.pointer.bPressed) {
          pause.view = PauseState::View::kEntries;
        }
        break;
    }
  }
  // The frame that closes still shows the menu: the game goes on from the next one.
  DrawPauseMenu(side, keys, canvas);
  return true;
}
