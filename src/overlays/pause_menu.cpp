// The pause menu: opened over everything, worked by keys, pointer and pad, and the one phase
// that runs while it is open.
#include "overlays/pause_menu.h"

#include <iterator>

#include "game/player_texts.h"
#include "game/progress.h"

using namespace overlays;

namespace {

// The key guide's rows: each control the player meets, with what it does.
struct GuideRow {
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

std::string_view EntryText(const SkarrowCave& game, PauseEntry entry) {
  const PlayerTexts& t = PlayerTextsOf(game.language);
  switch (entry) {
    case PauseEntry::kContinue:
      return t.sContinue;
    case PauseEntry::kRestart:
      return t.sRestart;
    case PauseEntry::kSound:
      return game.program->bSoundMutedShown ? t.sSoundOff : t.sSoundOn;
    case PauseEntry::kFullScreen:
      return t.sFullScreen;
    case PauseEntry::kKeys:
      return t.sKeys;
    case PauseEntry::kQuit:
      return t.sQuit;
    case PauseEntry::kLanguage:
      return t.sLanguage;
    case PauseEntry::kTimer:
      return game.program->raceChosen.bTimer ? t.sTimerOn : t.sTimerOff;
    case PauseEntry::kGhost:
      return game.program->raceChosen.bGhost ? t.sGhostOn : t.sGhostOff;
  }
  return {};
}

void Close(SkarrowCave& game) {
  const bool bSwitchLanguage = game.program->pause.bSwitchLanguage;
  game.program->pause = PauseState{};
  game.program->pause.bSwitchLanguage = bSwitchLanguage;
  game.program->pause.bSwallowJump = game.controls.jump.bHeld;
}

void Ask(SkarrowCave& game, bool bFromF5) {
  game.program->pause.bOpen = true;
  game.program->pause.view = PauseState::View::kAskRestart;
  game.program->pause.bYes = false;
  game.program->pause.bFromF5 = bFromF5;
}

void Choose(SkarrowCave& game, PauseEntry entry) {
  RaceChoices& race = game.program->raceChosen;
  switch (entry) {
    case PauseEntry::kContinue:
      Close(game);
      break;
    case PauseEntry::kRestart:
      Ask(game, false);
      break;
    case PauseEntry::kSound:
      // As M: the sound, watching the frame, mutes and unmutes.
      game.controls.mute.bPressed = true;
      break;
    case PauseEntry::kFullScreen:
      game.program->requests.bFullScreen = true;
      break;
    case PauseEntry::kKeys:
      game.program->pause.view = PauseState::View::kKeys;
      break;
    case PauseEntry::kQuit:
      game.program->requests.bQuit = true;
      break;
    case PauseEntry::kLanguage:
      game.program->pause.bSwitchLanguage = true;
      break;
    case PauseEntry::kTimer:
      race.bTimer = !race.bTimer;
      race.bGhost = race.bGhost && race.bTimer;
      break;
    case PauseEntry::kGhost:
      race.bGhost = !race.bGhost;
      race.bTimer = race.bTimer || race.bGhost;
      break;
  }
}

void Answer(SkarrowCave& game, bool bYes) {
  if (bYes) {
    // The program's start again, after the frame, as F5.
    game.controls.restart.bPressed = true;
    Close(game);
  } else if (game.program->pause.bFromF5) {
    Close(game);
  } else {
    game.program->pause.view = PauseState::View::kEntries;
  }
}

void StepEntries(SkarrowCave& game, const Controls& c) {
  const std::vector<PauseEntry> entries = PauseEntries(game);
  const int32_t n = int32_t(entries.size());
  PauseState& p = game.program->pause;
  if (c.menuUp.bPressed) p.nEntry = (p.nEntry + n - 1) % n;
  if (c.menuDown.bPressed) p.nEntry = (p.nEntry + 1) % n;
  int32_t nUnder = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (Contains(PauseEntryBox(i), c.nPointerX, c.nPointerY)) nUnder = i;
  }
  if (c.pointer.bPressed && nUnder >= 0) {
    p.nEntry = nUnder;
    Choose(game, entries[size_t(nUnder)]);
  } else if (c.choose.bPressed) {
    Choose(game, entries[size_t(p.nEntry)]);
  } else if (c.resume.bPressed || c.back.bPressed) {
    Close(game);
  }
}

void StepQuestion(SkarrowCave& game, const Controls& c) {
  PauseState& p = game.program->pause;
  if (c.left.bPressed || c.right.bPressed || c.menuUp.bPressed || c.menuDown.bPressed) {
    p.bYes = !p.bYes;
  }
  if (c.pointer.bPressed && Contains(kPauseYesBox, c.nPointerX, c.nPointerY)) {
    Answer(game, true);
  } else if (c.pointer.bPressed && Contains(kPauseNoBox, c.nPointerX, c.nPointerY)) {
    Answer(game, false);
  } else if (c.choose.bPressed) {
    Answer(game, p.bYes);
  } else if (c.resume.bPressed || c.back.bPressed) {
    Answer(game, false);
  }
}

void DrawPanel(SkarrowCave& game, const HitBox& b) {
  game.SetPixelMode(olc::Pixel::NORMAL);
  game.FillRect(0, 0, kPageWidth, kPageHeight, kPauseShade);
  game.FillRect(b.nLeft, b.nTop, b.nRight - b.nLeft + 1, b.nBottom - b.nTop + 1, kPanelEdge);
  game.FillRect(b.nLeft + kPanelEdgePixels, b.nTop + kPanelEdgePixels,
                b.nRight - b.nLeft + 1 - 2 * kPanelEdgePixels,
                b.nBottom - b.nTop + 1 - 2 * kPanelEdgePixels, kPanelColour);
}

// A frame two pixels outside the box, round the chosen answer.
void DrawFrame(SkarrowCave& game, const HitBox& b) {
  const int32_t w = b.nRight - b.nLeft + 5;
  const int32_t h = b.nBottom - b.nTop + 5;
  game.FillRect(b.nLeft - 2, b.nTop - 2, w, 2, kBrown);
  game.FillRect(b.nLeft - 2, b.nBottom + 1, w, 2, kBrown);
  game.FillRect(b.nLeft - 2, b.nTop - 2, 2, h, kBrown);
  game.FillRect(b.nRight + 1, b.nTop - 2, 2, h, kBrown);
}

void DrawMarked(SkarrowCave& game, olc::vf2d pos, std::string_view text, bool bMarked,
                olc::vf2d scale) {
  const std::string line = std::string(bMarked ? "> " : "  ") + std::string(text);
  game.DrawStringDecal(pos, line, bMarked ? kBlack : kBrown, scale);
}

void DrawPauseMenu(SkarrowCave& game) {
  // The frames after the menu find the pixel mode as the last game frame left it.
  const olc::Pixel::Mode mode = game.GetPixelMode();
  const PauseState& p = game.program->pause;
  DrawPanel(game, p.view == PauseState::View::kKeys ? kKeysPanel : kPausePanel);
  const PlayerTexts& t = PlayerTextsOf(game.language);
  switch (p.view) {
    case PauseState::View::kEntries: {
      game.DrawStringDecal(kPauseTitlePos, std::string(t.sTitle), kBrown, kPauseTitleScale);
      const std::vector<PauseEntry> entries = PauseEntries(game);
      const HitBox bar = PauseEntryBox(p.nEntry);
      game.FillRect(bar.nLeft, bar.nTop + 1, bar.nRight - bar.nLeft + 1, bar.nBottom - bar.nTop - 1,
                    kChosenColour);
      for (int32_t i = 0; i < int32_t(entries.size()); ++i) {
        DrawMarked(game, PauseEntryPos(i), EntryText(game, entries[size_t(i)]), i == p.nEntry,
                   kNoticeScale);
      }
      if (game.program->raceChosen != game.program->raceRunning) {
        game.DrawStringDecal(kPauseNextStartPos, std::string(t.sNextStart), kBrown, kKeysScale);
      }
      break;
    }
    case PauseState::View::kAskRestart:
      game.DrawStringDecal(kPauseAskPos, std::string(t.sAskRestart), kBrown, kNoticeScale);
      DrawFrame(game, p.bYes ? kPauseYesBox : kPauseNoBox);
      game.SetPixelMode(olc::Pixel::MASK);
      game.DrawPartialSprite(kPauseYesPos.x, kPauseYesPos.y, game.sprBoutonOui, 0, 0, kButtonSize.x,
                             kButtonSize.y);
      game.DrawPartialSprite(kPauseNoPos.x, kPauseNoPos.y, game.sprBoutonNon, 0, 0, kButtonSize.x,
                             kButtonSize.y);
      game.SetPixelMode(olc::Pixel::NORMAL);
      break;
    case PauseState::View::kKeys: {
      game.DrawStringDecal(kKeysTitlePos, std::string(t.sKeysTitle), kBrown, kNoticeScale);
      const std::vector<std::string> lines = KeyGuideLines(game.language);
      for (size_t i = 0; i < lines.size(); ++i) {
        game.DrawStringDecal({kKeysX, kKeysFirstY + kKeysStep * float(i)}, lines[i], kBrown,
                             kKeysScale);
      }
      game.DrawStringDecal(kKeysClosePos, std::string(t.sKeysClose), kBrown, kKeysScale);
      break;
    }
  }
  game.SetPixelMode(mode);
}

}  // namespace

namespace overlays {

std::vector<PauseEntry> PauseEntries(const SkarrowCave&) {
  return {PauseEntry::kContinue, PauseEntry::kRestart,  PauseEntry::kSound,
          PauseEntry::kFullScreen, PauseEntry::kKeys,   PauseEntry::kQuit,
          PauseEntry::kLanguage, PauseEntry::kTimer,    PauseEntry::kGhost};
}

olc::vf2d PauseEntryPos(int32_t nIndex) {
  return {kPauseEntryX, kPauseFirstEntryY + kPauseEntryStep * float(nIndex)};
}

HitBox PauseEntryBox(int32_t nIndex) {
  const olc::vf2d pos = PauseEntryPos(nIndex);
  const int32_t nTop = int32_t(pos.y) - 3;
  return {kPausePanel.nLeft + kPanelEdgePixels, kPausePanel.nRight - kPanelEdgePixels, nTop,
          nTop + int32_t(kPauseEntryStep) - 1};
}

std::vector<std::string> KeyGuideLines(Language language) {
  std::vector<std::string> lines;
  const PlayerTexts& t = PlayerTextsOf(language);
  for (const GuideRow& row : kGuideRows) {
    std::string keys, pad;
    for (const KeyBinding& b : kKeyBindings) {
      if (b.control == row.control)
        keys += (keys.empty() ? "" : " ") + std::string(olc::KeyName(b.key));
    }
    for (const MouseBinding& b : kMouseBindings) {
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

bool SkarrowCave::StepPauseMenu() {
  if (program == nullptr) return false;
  PauseState& pause = program->pause;
  // The language chosen in the frame before: this frame and the ones after speak it.
  if (pause.bSwitchLanguage) {
    pause.bSwitchLanguage = false;
    SetLanguage(OtherLanguage(language));
  }
  if (pause.bSwallowJump) {
    pause.bSwallowJump = controls.jump.bHeld;
    if (pause.bSwallowJump) controls.jump = ControlState{};
  }
  if (!pause.bOpen) {
    if (controls.pause.bPressed) {
      pause.bOpen = true;
    } else if (controls.restart.bPressed && program->bAskBeforeRestart && HasProgress(*this)) {
      // F5 would throw progress away: the same question as Recommencer first.
      controls.restart.bPressed = false;
      Ask(*this, true);
    } else {
      return false;
    }
    DrawPauseMenu(*this);
    return true;
  }
  const Controls c = controls;
  // F5 while the menu is open asks as Recommencer does; the question decides.
  controls.restart.bPressed = false;
  if (c.restart.bPressed) {
    Ask(*this, false);
  } else {
    switch (pause.view) {
      case PauseState::View::kEntries:
        StepEntries(*this, c);
        break;
      case PauseState::View::kAskRestart:
        StepQuestion(*this, c);
        break;
      case PauseState::View::kKeys:
        if (c.choose.bPressed || c.resume.bPressed || c.back.bPressed || c.pointer.bPressed) {
          pause.view = PauseState::View::kEntries;
        }
        break;
    }
  }
  // The frame that closes still shows the menu: the game goes on from the next one.
  DrawPauseMenu(*this);
  return true;
}
