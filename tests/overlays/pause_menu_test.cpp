// The pause menu: every entry by keys (both layouts and the arrows), pointer and pad; the game
// truly paused while it is open; a recording with it replays exactly; F5's question.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game_rig.h"
#include "overlays/pause_menu.h"
#include "pause_menu_rig.h"
#include "program/program_keys.h"
#include "recorded_game.h"
#include "replay/replay.h"
#include "replay/trail.h"

using namespace overlays;
using namespace pause_menu_test;

namespace {

// What choosing an entry did in its frame.
struct Effect {
  // Whether the menu is still open after the choosing frame; of the entries in the table only
  // Continuer closes it.
  bool bOpen;
  PauseState::View view;
  // Checked as a press of the mute control in that frame, not as a sound state. Full screen and
  // quit are likewise read as requests.
  bool bMute;
  bool bFullScreen;
  bool bQuit;
  // The entries after Quitter: the next frame's language, the timer and ghost chosen.
  bool bSwitchLanguage = false;
  RaceChoices race = {};
};

// One row per entry, shared by the key, pointer and pad tests, so all three ways of choosing are
// held to the same effect.
struct EntryCase {
  PauseEntry entry;
  const char* name;
  Effect effect;
};
// Each row is the effect on a fresh game, not one that builds on the row before. That is why
// Fantome expects {true, true}: chosen with the timer off, it turns the timer on as well. Fields
// left out at the end of a row keep the defaults given in Effect.
const EntryCase kEntryCases[] = {
    {PauseEntry::kContinue, "Continuer", {false, PauseState::View::kEntries, false, false, false}},
    {PauseEntry::kRestart,
     "Recommencer",
     {true, PauseState::View::kAskRestart, false, false, false}},
    {PauseEntry::kSound, "Son", {true, PauseState::View::kEntries, true, false, false}},
    {PauseEntry::kFullScreen,
     "Plein ecran",
     {true, PauseState::View::kEntries, false, true, false}},
    {PauseEntry::kKeys, "Touches", {true, PauseState::View::kKeys, false, false, false}},
    {PauseEntry::kQuit, "Quitter", {true, PauseState::View::kEntries, false, false, true}},
    {PauseEntry::kLanguage,
     "Langue / Language",
     {true, PauseState::View::kEntries, false, false, false, true}},
    {PauseEntry::kTimer,
     "Chrono",
     {true, PauseState::View::kEntries, false, false, false, false, {true, false}}},
    {PauseEntry::kGhost,
     "Fantome",
     {true, PauseState::View::kEntries, false, false, false, false, {true, true}}},
};

void ExpectEffect(const GameRig& rig, const Effect& e) {
  EXPECT_EQ(rig.side.pause.bOpen, e.bOpen);
  EXPECT_EQ(int(rig.side.pause.view), int(e.view));
  EXPECT_EQ(rig.game.controls.mute.bPressed, e.bMute);
  EXPECT_EQ(rig.side.requests.bFullScreen, e.bFullScreen);
  EXPECT_EQ(rig.side.requests.bQuit, e.bQuit);
  EXPECT_EQ(rig.side.pause.bSwitchLanguage, e.bSwitchLanguage);
  EXPECT_EQ(rig.side.raceChosen.bTimer, e.race.bTimer);
  EXPECT_EQ(rig.side.raceChosen.bGhost, e.race.bGhost);
  EXPECT_EQ(rig.game.language, Language::kFrench) << "the language changes from the next frame";
  // Quitter is the program's to carry out: the game itself plays on.
  EXPECT_FALSE(rig.h.StopRequested());
}

TEST(PauseMenu, EveryEntryByTheKeysOfEitherLayout) {
  struct Layout {
    const char* name;
    olc::Key open, down, up, choose;
  };
  const Layout layouts[] = {
      {"AZERTY: P, S, Z, E", olc::Key::P, olc::Key::S, olc::Key::Z, olc::Key::E},
      {"QWERTY: Enter, S, W, Space", olc::Key::ENTER, olc::Key::S, olc::Key::W, olc::Key::SPACE},
      {"arrows: P, Down, Up, Enter", olc::Key::P, olc::Key::DOWN, olc::Key::UP, olc::Key::ENTER},
  };
  for (const Layout& l : layouts) {
    for (const EntryCase& c : kEntryCases) {
      SCOPED_TRACE(std::string(l.name) + ", entry " + c.name);
      GameRig rig;
      rig.Frames(60, kDt);
      rig.Tap(l.open, kDt);
      ASSERT_TRUE(rig.side.pause.bOpen);
      // Down past the end wraps to the top; up once more comes back.
      const int32_t n = int32_t(PauseEntries(rig.game).size());
      for (int32_t i = 0; i < n; ++i) rig.Tap(l.down, kDt);
      ASSERT_EQ(rig.side.pause.nEntry, 0);
      rig.Tap(l.up, kDt);
      ASSERT_EQ(rig.side.pause.nEntry, n - 1);
      rig.Tap(l.down, kDt);
      for (int32_t i = 0; i < EntryIndex(rig.game, c.entry); ++i) rig.Tap(l.down, kDt);
      rig.Tap(l.choose, kDt);
      ExpectEffect(rig, c.effect);
    }
  }
}

TEST(PauseMenu, EveryEntryByThePointer) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(std::string("entry ") + c.name);
    GameRig rig;
    rig.Frames(60, kDt);
    rig.Tap(olc::Key::P, kDt);
    // The click goes to the middle of the box the menu itself reports for this entry, so the test
    // follows the layout when entries move or are added.
    const HitBox box = PauseEntryBox(EntryIndex(rig.game, c.entry));
    rig.Click((box.nLeft + box.nRight) / 2, (box.nTop + box.nBottom) / 2, kDt);
    ExpectEffect(rig, c.effect);
  }
}

TEST(PauseMenu, EveryEntryByThePad) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(std::string("entry ") + c.name);
    GameRig rig;
    rig.game.Input().SetPadSettings(GamePadSettings());
    rig.Frames(60, kDt);
    const auto press = [&](olc::PadButton b) {
      rig.game.Input().PadDown(b);
      rig.Frame(kDt);
      rig.game.Input().PadUp(b);
    };
    press(olc::PadButton::START);
    ASSERT_TRUE(rig.side.pause.bOpen);
    for (int32_t i = 0; i < EntryIndex(rig.game, c.entry); ++i) press(olc::PadButton::DPAD_DOWN);
    press(olc::PadButton::DPAD_UP);
    press(olc::PadButton::DPAD_DOWN);
    press(olc::PadButton::A);
    ExpectEffect(rig, c.effect);
  }
  GameRig rig;
  rig.game.Input().SetPadSettings(GamePadSettings());
  for (const olc::PadButton close : {olc::PadButton::START, olc::PadButton::B}) {
    SCOPED_TRACE(std::string("closed by ") + std::string(olc::PadButtonName(close)));
    rig.game.Input().PadDown(olc::PadButton::START);
    rig.Frame(kDt);
    rig.game.Input().PadUp(olc::PadButton::START);
    ASSERT_TRUE(rig.side.pause.bOpen);
    rig.game.Input().PadDown(close);
    rig.Frame(kDt);
    rig.game.Input().PadUp(close);
    EXPECT_FALSE(rig.side.pause.bOpen);
  }
}

TEST(PauseMenu, TheQuestionAndTheKeyGuideGoBackToTheEntries) {
  GameRig rig;
  rig.Tap(olc::Key::P, kDt);
  const HitBox restart = PauseEntryBox(EntryIndex(rig.game, PauseEntry::kRestart));
  rig.Click(restart.nLeft + 10, restart.nTop + 5, kDt);
  ASSERT_EQ(int(rig.side.pause.view), int(PauseState::View::kAskRestart));
  EXPECT_FALSE(rig.side.pause.bYes) << "Non until moved";
  rig.Tap(olc::Key::ESCAPE, kDt);
  EXPECT_EQ(int(rig.side.pause.view), int(PauseState::View::kEntries));
  EXPECT_FALSE(rig.game.controls.restart.bPressed);
  rig.Click(restart.nLeft + 10, restart.nTop + 5, kDt);
  rig.Tap(olc::Key::RIGHT, kDt);
  EXPECT_TRUE(rig.side.pause.bYes);
  rig.Tap(olc::Key::ENTER, kDt);
  EXPECT_TRUE(rig.game.controls.restart.bPressed) << "Oui: the program's start again";
  EXPECT_FALSE(rig.side.pause.bOpen);

  rig.Tap(olc::Key::P, kDt);
  rig.Click(restart.nLeft + 10, restart.nTop + 5, kDt);
  rig.Click((kPauseNoBox.nLeft + kPauseNoBox.nRight) / 2, kPauseNoBox.nTop + 5, kDt);
  EXPECT_EQ(int(rig.side.pause.view), int(PauseState::View::kEntries)) << "Non by the pointer";
  const HitBox keys = PauseEntryBox(EntryIndex(rig.game, PauseEntry::kKeys));
  rig.Click(keys.nLeft + 10, keys.nTop + 5, kDt);
  ASSERT_EQ(int(rig.side.pause.view), int(PauseState::View::kKeys));
  rig.Tap(olc::Key::ESCAPE, kDt);
  EXPECT_EQ(int(rig.side.pause.view), int(PauseState::View::kEntries));
  rig.Tap(olc::Key::ESCAPE, kDt);
  EXPECT_FALSE(rig.side.pause.bOpen);
}

// Scenes in which something moves by itself in every frame: a fall, a jump, an open popup, the
// lamps' flicker. However long the menu stays open and whatever is pressed under it, the state
// is the one it was opened on, and the frames after it are those of a game never paused.
TEST(PauseMenu, TheGameIsTrulyPausedAndGoesOnAsIfNoTimeHadPassed) {
  struct Scene {
    const char* name;
    int nFramesBefore;
    std::vector<olc::Key> held;  // down before the menu opens, up after it closes
  };
  const Scene scenes[] = {
      {"the first fall", 10, {}},
      {"walking right", 70, {olc::Key::D}},
      {"at rest, lamps flickering", 200, {}},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.name);
    GameRig paused, never;
    for (GameRig* r : {&paused, &never}) {
      for (const olc::Key k : s.held) r->h.KeyDown(k);
      r->Frames(s.nFramesBefore, kDt);
    }
    ASSERT_EQ(Fields(paused.game), Fields(never.game));
    const std::string before = Fields(paused.game);
    paused.Tap(olc::Key::P, kDt);
    for (int i = 0; i < 400; ++i) {
      // Space chooses Continuer, which closes in its own frame; P opens again in the next.
      if (i % 50 == 10) paused.Tap(olc::Key::SPACE, kDt);
      if (i % 50 == 10) paused.Tap(olc::Key::P, kDt);
      if (i == 100) paused.Tap(olc::Key::H, kDt);
      if (i == 150) paused.Click(10, 10, kDt);
      paused.Frame(i % 3 == 0 ? 0.5f : kDt);
      if (!paused.side.pause.bOpen) paused.Tap(olc::Key::P, kDt);
    }
    EXPECT_EQ(Fields(paused.game), before) << "the state moved while the menu was open";
    paused.Tap(olc::Key::ESCAPE, kDt);
    ASSERT_FALSE(paused.side.pause.bOpen);
    uint64_t trailPaused = kTrailStart, trailNever = kTrailStart;
    for (int i = 0; i < 120; ++i) {
      paused.Frame(kDt);
      never.Frame(kDt);
      trailPaused = AdvanceTrail(trailPaused, kDt, paused.game.State(), paused.game.GetPictures());
      trailNever = AdvanceTrail(trailNever, kDt, never.game.State(), never.game.GetPictures());
    }
    EXPECT_EQ(FormatTrail(trailPaused), FormatTrail(trailNever));
    EXPECT_EQ(Fields(paused.game), Fields(never.game));
  }
}

// Space that chose Continuer is no jump, however long it stays down; pressed again, it jumps.
TEST(PauseMenu, TheKeyThatClosedTheMenuIsNoJump) {
  GameRig rig;
  rig.Frames(90, kDt);
  ASSERT_TRUE(rig.game.bPlayerOnGround);
  const float y = rig.game.fPlayerPosY;
  rig.Tap(olc::Key::P, kDt);
  rig.h.KeyDown(olc::Key::SPACE);  // Continuer is chosen first
  rig.Frames(20, kDt);
  EXPECT_FALSE(rig.side.pause.bOpen);
  EXPECT_EQ(rig.game.fPlayerPosY, y) << "jumped with the key that closed the menu";
  rig.h.KeyUp(olc::Key::SPACE);
  rig.Frame(kDt);
  rig.h.KeyDown(olc::Key::SPACE);
  rig.Frames(5, kDt);
  EXPECT_LT(rig.game.fPlayerPosY, y) << "a new press of Space did not jump";
}

// A run recorded with the menu opened, worked and closed replays to the same state and trail.
TEST(PauseMenu, ARecordingWithTheMenuReplaysExactly) {
  RecordedGame run;
  ASSERT_TRUE(run.bCreated);
  olc::Headless& h = run.h;
  const auto tap = [&](olc::Key k) { run.Tap(k, kDt); };
  for (int i = 0; i < 40; ++i) h.Step(kDt);
  h.KeyDown(olc::Key::D);
  for (int i = 0; i < 10; ++i) h.Step(kDt);
  tap(olc::Key::P);  // opened mid-walk
  // Each key is followed by seven frames of 0.25 s, so the recording has to keep frame times other
  // than kDt and presses made under the menu. D stays down the whole time and is let go only
  // later.
  for (const olc::Key k : {olc::Key::S, olc::Key::S, olc::Key::S, olc::Key::S, olc::Key::E,
                           olc::Key::ESCAPE, olc::Key::Z, olc::Key::SPACE}) {
    tap(k);
    for (int i = 0; i < 7; ++i) h.Step(0.25f);
  }
  for (int i = 0; i < 30; ++i) h.Step(kDt);
  h.KeyUp(olc::Key::D);
  for (int i = 0; i < 30; ++i) h.Step(kDt);
  const std::string recording = run.Finish();
  std::istringstream in(recording);
  std::ostringstream out, err;
  EXPECT_EQ(replay::RunReplayScript(in, out, err), replay::kRunOk) << err.str();
}

TEST(PauseMenu, F5AsksFirstOnlyWhenThereIsProgressToLose) {
  struct Case {
    const char* name;
    int32_t nCoins;
    bool bAsk;
  };
  const Case cases[] = {{"nothing to lose", 0, false}, {"a coin", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRig rig;
    AddRestartControl(rig.game);
    rig.side.bAskBeforeRestart = true;
    rig.Frames(60, kDt);
    rig.game.nCoins = c.nCoins;
    rig.game.fPlayerPosX = 3.0f;
    rig.Tap(olc::Key::F5, kDt);
    EXPECT_EQ(rig.side.pause.bOpen, c.bAsk);
    if (!c.bAsk) {
      EXPECT_EQ(rig.game.fPlayerPosX, 2.0f) << "started again at once";
      continue;
    }
    EXPECT_EQ(int(rig.side.pause.view), int(PauseState::View::kAskRestart));
    EXPECT_EQ(rig.game.fPlayerPosX, 3.0f);
    rig.Tap(olc::Key::ESCAPE, kDt);  // Non: straight back to the game
    EXPECT_FALSE(rig.side.pause.bOpen);
    EXPECT_EQ(rig.game.nCoins, 1);
    rig.Tap(olc::Key::F5, kDt);
    rig.Tap(olc::Key::LEFT, kDt);
    rig.Tap(olc::Key::ENTER, kDt);  // Oui
    EXPECT_FALSE(rig.side.pause.bOpen);
    EXPECT_EQ(rig.game.nCoins, 0);
    EXPECT_EQ(rig.game.fPlayerPosX, 2.0f);
  }
}

// The key guide comes from the key table: every key of it that the guide lists is named.
TEST(PauseMenu, TheKeyGuideNamesTheTablesKeysAndPadButtons) {
  const std::vector<std::string> lines = KeyGuideLines();
  std::string all;
  // The line breaks keep a searched text from matching across two lines of the guide.
  for (const std::string& l : lines) all += l + "\n";
  // The longer texts also fix the order of the names and the separator before the pad's buttons,
  // so reordering a row of the key table can fail here even when no key is missing.
  for (const char* word : {": Q A LEFT | pad DPAD_LEFT LSTICK_LEFT", "SPACE Z UP", "P ENTER",
                           "| pad START", "F5", "F12", "ESCAPE | pad B",
                           "souris | pad RIGHTSHOULDER"}) {
    EXPECT_NE(all.find(word), std::string::npos) << "no '" << word << "' in\n" << all;
  }
  // Checked line by line rather than on the joined text, whose added line breaks are not part of
  // what the guide draws.
  for (const std::string& l : lines) {
    for (const char ch : l) EXPECT_TRUE(olc::FontHasGlyph(ch)) << "'" << ch << "' in " << l;
  }
}

// The guide gives the keys in force: a rebound action its own keys, none of the table's.
TEST(PauseMenu, TheKeyGuideGivesTheKeysInForce) {
  KeyBindings keys;
  RebindAction(keys, &Controls::jump, {olc::Key::K, olc::Key::I});
  RebindAction(keys, &Controls::pause, {olc::Key::TAB});
  std::string all;
  for (const std::string& l : KeyGuideLines(Language::kEnglish, keys)) all += l + "\n";
  for (const char* word : {": K I | pad A\n", ": TAB | pad START\n", ": Q A LEFT | pad"}) {
    EXPECT_NE(all.find(word), std::string::npos) << "no '" << word << "' in\n" << all;
  }
  EXPECT_EQ(all.find("SPACE Z UP"), std::string::npos) << all;
  EXPECT_EQ(KeyGuideLines(Language::kEnglish), KeyGuideLines(Language::kEnglish, KeyBindings()));
}

}  // namespace
