// The pause menu's entries after Quitter and its texts in both languages: Langue / Language turns
// the next frame to the other language, the state untouched, and a recording of it replays;
// Chrono and Fantome choose the next start's timer and ghost and say so in one line; every line
// of both menus (entries, question, key guide, the notices) fits its box by the engine's metrics.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/player_texts.h"
#include "game_rig.h"
#include "overlays/pause_menu.h"
#include "pause_menu_rig.h"
#include "recorded_game.h"
#include "replay/replay.h"
#include "scene.h"
#include "text_measure.h"

using namespace overlays;
using namespace pause_menu_test;
using text_measure::Measure;
using text_measure::Measured;

namespace {

// Opens the menu and chooses the entry by keys, as a player would.
void Choose(GameRig& rig, PauseEntry entry) {
  if (!rig.side.pause.bOpen) rig.Tap(olc::Key::P, kDt);
  while (rig.side.pause.nEntry != EntryIndex(rig.game, entry)) rig.Tap(olc::Key::DOWN, kDt);
  rig.Tap(olc::Key::ENTER, kDt);
}

bool Drawn(const GameRig& rig, std::string_view text) {
  return scene::FindText(rig.Texts(), std::string(text)) != nullptr;
}
bool DrawnEntry(const GameRig& rig, std::string_view text) {
  return Drawn(rig, "> " + std::string(text)) || Drawn(rig, "  " + std::string(text));
}

bool SamePixels(const olc::Sprite* a, const olc::Sprite& b) {
  return a != nullptr && a->width == b.width && a->height == b.height &&
         a->pColData == b.pColData;
}

TEST(PauseMenuEntries, LangueTurnsTheNextFrameToTheOtherLanguageAndBack) {
  GameRig rig;
  rig.Frames(60, kDt);
  const std::string before = Fields(rig.game);
  const olc::Sprite frenchYes("Sprite/BoutonOui.png"), englishYes("Sprite/en/BoutonOui.png");
  ASSERT_FALSE(SamePixels(&frenchYes, englishYes)) << "the twins differ by their word";

  Choose(rig, PauseEntry::kLanguage);
  EXPECT_EQ(rig.game.language, Language::kFrench) << "the choosing frame is still French";
  EXPECT_TRUE(DrawnEntry(rig, kFrenchTexts.sContinue)) << scene::DescribeAll(rig.Texts());
  rig.Frame(kDt);
  EXPECT_EQ(rig.game.language, Language::kEnglish);
  EXPECT_TRUE(rig.side.pause.bOpen) << "the menu stays open for the next choice";
  EXPECT_TRUE(DrawnEntry(rig, kEnglishTexts.sContinue)) << scene::DescribeAll(rig.Texts());
  EXPECT_FALSE(DrawnEntry(rig, kFrenchTexts.sContinue));
  EXPECT_TRUE(SamePixels(rig.game.sprBoutonOui, englishYes)) << "the worded pictures follow";
  EXPECT_EQ(Fields(rig.game), before) << "the state record moved";

  Choose(rig, PauseEntry::kLanguage);
  rig.Frame(kDt);
  EXPECT_EQ(rig.game.language, Language::kFrench);
  EXPECT_TRUE(DrawnEntry(rig, kFrenchTexts.sContinue)) << scene::DescribeAll(rig.Texts());
  EXPECT_TRUE(SamePixels(rig.game.sprBoutonOui, frenchYes));
  // Chosen, then the menu closed at once (Esc in the next frame): the switch is not lost.
  Choose(rig, PauseEntry::kLanguage);
  rig.Tap(olc::Key::ESCAPE, kDt);
  EXPECT_FALSE(rig.side.pause.bOpen);
  EXPECT_EQ(rig.game.language, Language::kEnglish);
  EXPECT_EQ(Fields(rig.game), before);
}

// The recorder writes the lang line before the first frame in the new language, and the replay
// switches there: the state and the trail check.
TEST(PauseMenuEntries, ARecordingThatSwitchesTheLanguageReplaysExactly) {
  RecordedGame run;
  ASSERT_TRUE(run.bCreated);
  SkarrowCave& game = run.game;
  olc::Headless& h = run.h;
  const auto tap = [&](olc::Key k) { run.Tap(k, kDt); };
  for (int i = 0; i < 40; ++i) h.Step(kDt);
  tap(olc::Key::P);
  for (int i = 0; i < EntryIndex(game, PauseEntry::kLanguage); ++i) tap(olc::Key::S);
  tap(olc::Key::E);
  tap(olc::Key::ESCAPE);
  ASSERT_EQ(game.language, Language::kEnglish);
  h.KeyDown(olc::Key::D);
  for (int i = 0; i < 60; ++i) h.Step(kDt);
  h.KeyUp(olc::Key::D);
  const std::string recording = run.Finish();
  EXPECT_NE(recording.find("\nlang en\n"), std::string::npos) << recording;
  std::istringstream in(recording);
  std::ostringstream out, err;
  EXPECT_EQ(replay::RunReplayScript(in, out, err), replay::kRunOk) << err.str();
}

// Each step: the entry chosen, then the timer and ghost chosen and whether the line saying they
// take effect from the next start is drawn. The run's own timer is never started mid-run.
TEST(PauseMenuEntries, ChronoAndFantomeChooseTheNextStartsRaceAndSaySo) {
  struct Step {
    PauseEntry entry;
    RaceChoices chosen;
    bool bNote;
  };
  struct Case {
    const char* name;
    RaceChoices running;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a run without the timer",
       {false, false},
       {{PauseEntry::kTimer, {true, false}, true},
        {PauseEntry::kGhost, {true, true}, true},
        {PauseEntry::kTimer, {false, false}, false},
        {PauseEntry::kGhost, {true, true}, true},
        {PauseEntry::kGhost, {true, false}, true}}},
      {"a run with the ghost (--ghost)",
       {true, true},
       {{PauseEntry::kGhost, {true, false}, true},
        {PauseEntry::kGhost, {true, true}, false},
        {PauseEntry::kTimer, {false, false}, true}}},
  };
  for (const Case& c : cases) {
    GameRig rig;
    rig.side.raceRunning = rig.side.raceChosen = c.running;
    rig.Frames(30, kDt);
    rig.Tap(olc::Key::P, kDt);
    EXPECT_FALSE(Drawn(rig, kFrenchTexts.sNextStart)) << c.name << ": nothing chosen yet";
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(i));
      Choose(rig, s.entry);
      EXPECT_EQ(rig.side.raceChosen.bTimer, s.chosen.bTimer);
      EXPECT_EQ(rig.side.raceChosen.bGhost, s.chosen.bGhost);
      EXPECT_EQ(Drawn(rig, kFrenchTexts.sNextStart), s.bNote) << scene::DescribeAll(rig.Texts());
      EXPECT_TRUE(DrawnEntry(rig, s.chosen.bTimer ? kFrenchTexts.sTimerOn : kFrenchTexts.sTimerOff));
      EXPECT_TRUE(DrawnEntry(rig, s.chosen.bGhost ? kFrenchTexts.sGhostOn : kFrenchTexts.sGhostOff));
      EXPECT_EQ(rig.game.runTimer, nullptr) << "no timer starts in the middle of a run";
    }
  }
}

// Screen pixels, both ends included.
struct Box {
  int32_t left, top, right, bottom;
};
Box Inside(const HitBox& b) {
  return {b.nLeft + kPanelEdgePixels, b.nTop + kPanelEdgePixels, b.nRight - kPanelEdgePixels,
          b.nBottom - kPanelEdgePixels};
}
std::string Describe(const Box& b) {
  return "x " + std::to_string(b.left) + ".." + std::to_string(b.right) + ", y " +
         std::to_string(b.top) + ".." + std::to_string(b.bottom);
}
void ExpectWithin(const olc::DecalText& t, const Box& box, const std::string& where) {
  SCOPED_TRACE("\"" + t.text + "\" in " + where + " (" + Describe(box) + ")");
  for (const char ch : t.text) EXPECT_TRUE(olc::FontHasGlyph(ch)) << "no glyph for '" << ch << "'";
  const Measured m = Measure(t.text, t.pos, t.scale);
  ASSERT_TRUE(m.inked);
  EXPECT_GE(m.left, box.left) << "lit from x " << m.left;
  EXPECT_LE(m.right, box.right) << "lit up to x " << m.right;
  EXPECT_GE(m.top, box.top) << "lit from y " << m.top;
  EXPECT_LE(m.bottom, box.bottom) << "lit down to y " << m.bottom;
}

// Son says the volume beside it only below the whole (so the menu reads as before at 100 %), in
// its bar; left and right press the volume's steps on Son alone.
TEST(PauseMenuEntries, SonSaysAVolumeBelowTheWholeAndLeftAndRightStepItThere) {
  for (const Language language : {Language::kFrench, Language::kEnglish}) {
    const PlayerTexts& t = PlayerTextsOf(language);
    for (const int nVolume : {100, 40, 0}) {
      const std::string said =
          std::string(t.sSoundOff) + (nVolume == 100 ? "" : " " + std::to_string(nVolume) + " %");
      SCOPED_TRACE(said);
      GameRig rig;
      rig.game.SetLanguage(language);
      rig.side.bSoundMutedShown = true;
      rig.side.nVolumeShown = nVolume;
      rig.Frames(30, kDt);
      rig.Tap(olc::Key::P, kDt);
      ASSERT_TRUE(DrawnEntry(rig, said)) << scene::DescribeAll(rig.Texts());
      const int32_t nSound = EntryIndex(rig.game, PauseEntry::kSound);
      const HitBox bar = PauseEntryBox(nSound);
      ExpectWithin(*scene::FindText(rig.Texts(), "  " + said),
                   {bar.nLeft, bar.nTop + 1, bar.nRight, bar.nBottom - 1}, said);
    }
  }
  GameRig rig;
  rig.Frames(30, kDt);
  rig.Tap(olc::Key::P, kDt);
  const int32_t nSound = EntryIndex(rig.game, PauseEntry::kSound);
  for (int32_t i = 0; i <= nSound; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    rig.Tap(olc::Key::LEFT, kDt);
    EXPECT_EQ(bool(rig.game.controls.volumeDown.bPressed), i == nSound);
    rig.Tap(olc::Key::RIGHT, kDt);
    EXPECT_EQ(bool(rig.game.controls.volumeUp.bPressed), i == nSound);
    EXPECT_FALSE(rig.game.controls.volumeDown.bPressed) << "a step for each press";
    if (i < nSound) rig.Tap(olc::Key::DOWN, kDt);
  }
  EXPECT_TRUE(rig.side.pause.bOpen) << "the steps leave the menu open";
}

// Every line the menu draws, in each view and each state of its entries, measured where the game
// draws it: inside the panel, each entry inside its own bar, the title above the first, the
// question above its buttons, the guide above its closing line.
TEST(PauseMenuEntries, EveryLineOfBothMenusFitsItsBox) {
  for (const Language language : {Language::kFrench, Language::kEnglish}) {
    const PlayerTexts& t = PlayerTextsOf(language);
    for (const bool bOn : {false, true}) {
      const std::string name = std::string(LanguageCode(language)) + (bOn ? ", on" : ", off");
      GameRig rig;
      rig.game.SetLanguage(language);
      rig.side.bSoundMutedShown = bOn;
      rig.side.raceChosen = {bOn, bOn};  // on: differs from the run's, so the line is drawn
      rig.Frames(30, kDt);
      rig.Tap(olc::Key::P, kDt);
      const std::vector<olc::DecalText> entries = rig.Texts();
      ASSERT_TRUE(DrawnEntry(rig, t.sContinue)) << name << scene::DescribeAll(entries);
      ASSERT_EQ(Drawn(rig, t.sNextStart), bOn) << name;
      const int32_t n = int32_t(PauseEntries(rig.game).size());
      ASSERT_EQ(int32_t(entries.size()), 1 + n + (bOn ? 1 : 0)) << scene::DescribeAll(entries);
      ExpectWithin(entries[0], {Inside(kPausePanel).left, Inside(kPausePanel).top,
                                Inside(kPausePanel).right, PauseEntryBox(0).nTop - 1},
                   name + ": the title");
      for (int32_t i = 0; i < n; ++i) {
        const HitBox bar = PauseEntryBox(i);
        ExpectWithin(entries[size_t(1 + i)], {bar.nLeft, bar.nTop + 1, bar.nRight, bar.nBottom - 1},
                     name + ": entry " + std::to_string(i) + "'s bar");
      }
      if (bOn) {
        ExpectWithin(entries.back(), {Inside(kPausePanel).left, PauseEntryBox(n - 1).nBottom + 1,
                                      Inside(kPausePanel).right, Inside(kPausePanel).bottom},
                     name + ": the next start's line, below the entries");
      }

      Choose(rig, PauseEntry::kRestart);
      ASSERT_TRUE(Drawn(rig, t.sAskRestart)) << scene::DescribeAll(rig.Texts());
      for (const olc::DecalText& d : rig.Texts()) {
        ExpectWithin(d, {Inside(kPausePanel).left, Inside(kPausePanel).top,
                         Inside(kPausePanel).right, kPauseYesBox.nTop - 3},
                     name + ": the question, above its buttons");
      }
      rig.Tap(olc::Key::ESCAPE, kDt);

      Choose(rig, PauseEntry::kKeys);
      const std::vector<olc::DecalText> guide = rig.Texts();
      ASSERT_TRUE(Drawn(rig, t.sKeysClose)) << scene::DescribeAll(guide);
      ASSERT_EQ(guide.size(), KeyGuideLines(language).size() + 2);
      for (const olc::DecalText& d : guide) {
        const bool bClose = d.text == t.sKeysClose;
        ExpectWithin(d, {Inside(kKeysPanel).left, bClose ? int32_t(kKeysClosePos.y) : Inside(kKeysPanel).top,
                         Inside(kKeysPanel).right,
                         bClose ? Inside(kKeysPanel).bottom : int32_t(kKeysClosePos.y) - 1},
                     name + ": the key guide");
      }
    }
  }
}

// The notices, at the foot of the screen on their band. The lines that go on with a path or a
// reason are measured up to it: the path is the player's own and as long as it is.
TEST(PauseMenuEntries, EveryNoticeOfBothLanguagesFitsTheScreensFoot) {
  const Box kFoot = {0, 225, kScreenWidth - 1, kScreenHeight - 1};
  for (const Language language : {Language::kFrench, Language::kEnglish}) {
    const PlayerTexts& t = PlayerTextsOf(language);
    for (const std::string_view line : {t.sContinued, t.sContinuedPage, t.sQuitPage, t.sBadSave,
                                        t.sCannotSave, t.sBadSettings}) {
      GameRig rig;
      rig.game.SetLanguage(language);
      rig.side.notice = {std::string(line), 1.0f};
      rig.Frame(kDt);
      const olc::DecalText* d = scene::FindText(rig.Texts(), std::string(line));
      ASSERT_NE(d, nullptr) << scene::DescribeAll(rig.Texts());
      ExpectWithin(*d, kFoot, std::string(LanguageCode(language)) + ": the notice's band");
    }
  }
}

}  // namespace
