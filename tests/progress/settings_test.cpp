// The settings beside the save: lang, timer and ghost go round the file with sound and full
// screen; a file of before them still reads (their defaults); a bad value sets the whole file
// aside with one line and the defaults; an option holds for its run and is not written back,
// while what the player changed in the menu is.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/player_texts.h"
#include "game/skarrow_cave.h"
#include "program/window_platform.h"
#include "progress/settings.h"
#include "progress_rig.h"

using namespace progress_test;

namespace {

// Spells out all five settings as one line of text. Same compares these strings and the failure
// messages print them, so a setting left out here would go unnoticed by every comparison below.
std::string Describe(const Settings& s) {
  return std::string("muted ") + (s.bMuted ? "1" : "0") + ", fullscreen " +
         (s.bFullScreen ? "1" : "0") + ", lang " + std::string(LanguageCode(s.language)) +
         ", timer " + (s.bTimer ? "1" : "0") + ", ghost " + (s.bGhost ? "1" : "0");
}

// Equality goes through Describe, so what a failure prints is exactly what was compared.
bool Same(const Settings& a, const Settings& b) { return Describe(a) == Describe(b); }

TEST(SettingsFile, LangTimerAndGhostGoRoundTheFile) {
  const Settings cases[] = {
      {},
      {false, false, Language::kEnglish, false, false},
      {true, false, Language::kFrench, true, false},
      {false, true, Language::kEnglish, true, true},
      {true, true, Language::kEnglish, true, false},
  };
  for (const Settings& s : cases) {
    SCOPED_TRACE(Describe(s));
    // Start with each of the five settings at the opposite of what s holds. A line that
    // ParseSettings skipped would then leave a wrong value behind: for muted, French and timer on,
    // read begins unmuted, English and timer off.
    Settings read{!s.bMuted, !s.bFullScreen,
                  s.language == Language::kEnglish ? Language::kFrench : Language::kEnglish,
                  !s.bTimer, !s.bGhost};
    std::string why;
    ASSERT_TRUE(ParseSettings(SettingsText(s), &read, &why)) << why << "\n" << SettingsText(s);
    EXPECT_TRUE(Same(read, s)) << "got " << Describe(read);
  }
  // The round trip alone would still pass if the writer and the reader changed together. This pins
  // the text itself: the version line, the order of the lines, 0 and 1 for the switches, and the
  // newline at the end.
  EXPECT_EQ(SettingsText({false, true, Language::kEnglish, true, true}),
            "skarrow-cave settings 1\nmuted 0\nfullscreen 1\nlang en\ntimer 1\nghost 1\n");
}

TEST(SettingsFile, AFileOfBeforeTheNewLinesReadsWithTheirDefaults) {
  // English, timer on and ghost on are the opposite of the defaults, so the three missing lines
  // must be reset by ParseSettings and not left at what the caller passed in.
  Settings read{false, false, Language::kEnglish, true, true};
  std::string why;
  ASSERT_TRUE(ParseSettings("skarrow-cave settings 1\nmuted 1\nfullscreen 0\n", &read, &why))
      << why;
  EXPECT_TRUE(Same(read, {true, false, Language::kFrench, false, false})) << Describe(read);
}

TEST(SettingsFile, EachBadNewLineIsRefused) {
  // These three lines make a complete file by themselves, as the test above shows, so a refusal
  // below comes from what is added to them.
  const std::string head = "skarrow-cave settings 1\nmuted 0\nfullscreen 0\n";
  // Values are matched exactly: capitals, a trailing space, an empty value or a number beyond 1
  // are refused. So is a setting given twice, even with the same value, and a last line without
  // its newline, though "lang en" would otherwise be good.
  for (const std::string& bad : {head + "lang de\n", head + "lang \n", head + "lang EN\n",
                                 head + "lang en \n", head + "timer 2\n", head + "timer\n",
                                 head + "ghost yes\n", head + "lang en\nlang fr\n",
                                 head + "timer 1\ntimer 1\n", head + "lang en"}) {
    SCOPED_TRACE("settings '" + bad + "'");
    Settings read;
    std::string why;
    EXPECT_FALSE(ParseSettings(bad, &read, &why));
    EXPECT_FALSE(why.empty());
  }
}

// The one line names the line at fault, word for word as the player reads it on the screen.
TEST(SettingsFile, ARefusalNamesTheLineAtFault) {
  const std::string head = "skarrow-cave settings 1\nmuted 0\n";
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {"", "no line for muted"},
      {"skarrow-cave settings 1", "line 1 is cut short"},
      {"skarrow-cave settings 2\n", "not settings of this version"},
      {head + "fullscreen 0", "line 3 is cut short"},
      {head + "sound 1\n", "line 3 is no setting"},
      {head + "timer 1\n", "no line for fullscreen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("settings '" + c.text + "'");
    Settings read;
    std::string why;
    EXPECT_FALSE(ParseSettings(c.text, &read, &why));
    EXPECT_EQ(why, c.why);
  }
}

// A run's settings kept in a folder of their own, as the window keeps them.
struct Folder {
  TempFolder tmp;
  WindowPlatform platform{"skarrow-cave", tmp.path.c_str(), nullptr};
  std::string Path() const { return tmp.path + "/skarrow-cave/" + kSettingsFileName; }
  void Write(const std::string& text) const {
    ASSERT_EQ(std::system(("mkdir -p '" + tmp.path + "/skarrow-cave'").c_str()), 0);
    std::ofstream(Path(), std::ios::binary) << text;
  }
};

TEST(SettingsFile, ABadValueGivesOneLineTheDefaultsAndABadFile) {
  Folder f;
  f.Write("skarrow-cave settings 1\nmuted 1\nfullscreen 1\nlang de\ntimer 1\nghost 0\n");
  std::string said;
  const RunSettings progress(f.platform, {}, [&](const std::string& line) { said += line + "\n"; });
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("Reglages illisibles, mis de cote : "), std::string::npos) << said;
  EXPECT_NE(said.find("line 4"), std::string::npos) << "says which line: " << said;
  EXPECT_TRUE(Same(progress.Start(), Settings{})) << Describe(progress.Start());
  EXPECT_NE(ReadFile(f.Path() + ".bad").find("lang de"), std::string::npos) << "kept aside";
}

TEST(SettingsFile, AnOptionHoldsForItsRunAndWhatThePlayerChangedIsRemembered) {
  struct Case {
    const char* name;
    const char* file;        // before the run, empty for none
    SettingsAsked choices;
    Settings start;          // what the run has
    Settings now;            // what the run ends with
    const char* fileAfter;   // empty: no file
  };
  SettingsAsked english;
  english.language = Language::kEnglish;
  SettingsAsked ghost;
  ghost.bTimer = ghost.bGhost = true;
  SettingsAsked playing;
  playing.bPlaying = true;
  const std::string kHead = "skarrow-cave settings 1\nmuted 0\nfullscreen 0\n";
  const std::string kEnTimer = kHead + "lang en\ntimer 1\nghost 0\n";
  const Case cases[] = {
      {"first start, nothing changed", "", {}, {}, {}, ""},
      {"Langue in the menu", "", {}, {}, {false, false, Language::kEnglish, false, false},
       "lang en\ntimer 0\nghost 0\n"},
      {"Chrono in the menu", "", {}, {}, {false, false, Language::kFrench, true, false},
       "lang fr\ntimer 1\nghost 0\n"},
      {"remembered", kEnTimer.c_str(), {}, {false, false, Language::kEnglish, true, false},
       {false, false, Language::kEnglish, true, false}, "lang en\ntimer 1\nghost 0\n"},
      {"--lang en: not written back", "", english, {false, false, Language::kEnglish, false, false},
       {false, false, Language::kEnglish, false, false}, ""},
      {"--lang en, then Langue: French remembered", kEnTimer.c_str(), english,
       {false, false, Language::kEnglish, true, false},
       {false, false, Language::kFrench, true, false}, "lang fr\ntimer 1\nghost 0\n"},
      {"--ghost over a file without: not written back", kHead.c_str(), ghost,
       {false, false, Language::kFrench, true, true}, {false, false, Language::kFrench, true, true},
       ""},
      {"--ghost, then Chrono off: off remembered", "", ghost,
       {false, false, Language::kFrench, true, true},
       {false, false, Language::kFrench, false, false}, ""},
      {"--play takes no remembered language or timer", kEnTimer.c_str(), playing, {},
       {}, "lang en\ntimer 1\nghost 0\n"},
      {"--play: what its lines switch is not kept", "", playing, {},
       {true, false, Language::kEnglish, true, false}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder f;
    if (*c.file != '\0') f.Write(c.file);
    const auto said = [](const std::string& line) { ADD_FAILURE() << line; };
    RunSettings progress(f.platform, c.choices, said);
    EXPECT_TRUE(Same(progress.Start(), c.start))
        << "expected " << Describe(c.start) << ", got " << Describe(progress.Start());
    progress.Keep(c.now, 1.0f / 60.0f, said);
    const std::string after = ReadFile(f.Path());
    if (*c.fileAfter == '\0') {
      EXPECT_EQ(after, *c.file == '\0' ? "" : c.file) << "the file was rewritten";
    } else {
      EXPECT_NE(after.find(c.fileAfter), std::string::npos)
          << "expected the lines\n" << c.fileAfter << "got\n" << after;
    }
  }
}

// A settings write that fails (a full disk) is said once and tried again each second, and at the
// close; its recovery is said too.
TEST(SettingsFile, AFailedWriteIsTriedAgainAndItsRecoverySaid) {
  class FullForAWhile : public Storage {
   public:
    ReadResult Read(const std::string&, size_t, std::string*, std::string*) override {
      return ReadResult::kNone;
    }
    bool SetAside(const std::string&, std::string*, std::string*) override { return false; }
    bool Write(const std::string&, const std::string& text, std::string* why) override {
      ++tries;
      if (refused-- > 0) {
        *why = "No space left on device";
        return false;
      }
      kept = text;
      return true;
    }
    int refused = 2;
    int tries = 0;
    std::string kept;
  } storage;
  std::vector<std::string> said;
  const auto say = [&](const std::string& line) { said.push_back(line); };
  RunSettings settings(storage, {}, say);
  Settings muted = settings.Start();
  muted.bMuted = true;
  constexpr float kDt = 1.0f / 60.0f;
  for (int frame = 0; frame < 90; ++frame) settings.Keep(muted, kDt, say);  // 1.5 s
  EXPECT_EQ(storage.tries, 2) << "at the change, then a second later";
  EXPECT_EQ(storage.kept, "");
  settings.Keep(muted, kSettingsRetryPeriod, say);  // the close
  EXPECT_EQ(storage.tries, 3);
  EXPECT_NE(storage.kept.find("muted 1"), std::string::npos) << storage.kept;
  const PlayerTexts& texts = PlayerTextsOf(kDefaultLanguage);
  const std::vector<std::string> want = {std::string(texts.sCannotSave) + "No space left on device",
                                         std::string(texts.sSavingAgain)};
  EXPECT_EQ(said, want);
  for (int frame = 0; frame < 120; ++frame) settings.Keep(muted, kDt, say);
  EXPECT_EQ(storage.tries, 3) << "written again without a change";
}

// Settings that do not read and cannot be set aside (a read-only folder): the line says they
// were left as they are, never that they were set aside, and nothing is written over them.
TEST(SettingsFile, BadSettingsThatCannotBeSetAsideAreSaidLeftAsTheyAre) {
  class ReadOnly : public Storage {
   public:
    ReadResult Read(const std::string&, size_t, std::string* text, std::string*) override {
      *text = "skarrow-cave settings 1\nmuted 7\n";
      return ReadResult::kRead;
    }
    bool SetAside(const std::string&, std::string*, std::string* why) override {
      *why = "cannot move aside settings.txt: Read-only file system";
      return false;
    }
    bool Write(const std::string&, const std::string&, std::string*) override {
      ADD_FAILURE() << "written over settings it could not set aside";
      return false;
    }
  } storage;
  std::vector<std::string> said;
  RunSettings settings(storage, {}, [&](const std::string& line) { said.push_back(line); });
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], std::string(PlayerTextsOf(kDefaultLanguage).sBadSettingsLeft) +
                         "line 2 is no setting; cannot move aside settings.txt: Read-only file "
                         "system");
  EXPECT_EQ(said[0].find("mis de cote :"), std::string::npos) << said[0];
  Settings muted = settings.Start();
  muted.bMuted = true;
  settings.Keep(muted, 1.0f, [](const std::string&) {});
}

// The bind lines: a file of rebound actions reads back to the same keys, written in the actions'
// order whatever order it was read in, and a file of the key table has none. pause's keys
// resume too, but for Enter, which chooses in the pause menu.
TEST(SettingsFile, BindLinesGoRoundTheFile) {
  const std::string head = "skarrow-cave settings 1\nmuted 0\nfullscreen 0\n";
  const std::string tail = "lang fr\ntimer 0\nghost 0\n";
  Settings s;
  Adjustments adjusted;
  const KeyBindings& keys = adjusted.keys;
  std::string why;
  ASSERT_TRUE(ParseSettings(head + "bind pause K ENTER\nbind jump K0 SPACE\nbind close BACK\n",
                            &s, &why, &adjusted))
      << why;
  EXPECT_EQ(keys.KeysOf(&Controls::jump), (std::vector<olc::Key>{olc::Key::K0, olc::Key::SPACE}));
  EXPECT_EQ(keys.KeysOf(&Controls::back), std::vector<olc::Key>{olc::Key::BACK});
  EXPECT_EQ(keys.KeysOf(&Controls::resume), std::vector<olc::Key>{olc::Key::K});
  // The keys of the actions not named, and the pause menu's own, are the key table's.
  const KeyBindings table;
  for (ControlState Controls::*c : {&Controls::left, &Controls::use, &Controls::menuUp,
                                    &Controls::choose, &Controls::restart}) {
    EXPECT_EQ(keys.KeysOf(c), table.KeysOf(c));
  }
  const std::string text = SettingsText(s, adjusted);
  EXPECT_EQ(text, head + tail + "bind jump K0 SPACE\nbind close BACK\nbind pause K ENTER\n");
  Adjustments again;
  ASSERT_TRUE(ParseSettings(text, &s, &why, &again)) << why;
  EXPECT_TRUE(again.keys == keys) << SettingsText(s, again);
  EXPECT_EQ(SettingsText(s, {}), head + tail);
}

// A bind line that would leave an action without a key, name something that is not, or give a
// key to two actions (F5 and F12 included) refuses the file, with its reason.
TEST(SettingsFile, EachBadBindLineIsRefusedWithItsReason) {
  const std::string head = "skarrow-cave settings 1\nmuted 0\nfullscreen 0\n";
  const struct {
    const char* lines;
    const char* why;
  } cases[] = {
      {"bind jump\n", "line 4: jump is bound to no key"},
      {"bind jump \n", "line 4: '' is no key"},
      {"bind fly K\n", "line 4: 'fly' is no action to bind"},
      {"bind menu K\n", "line 4: 'menu' is no action to bind"},
      {"bind jump k\n", "line 4: 'k' is no key"},
      {"bind jump NONE\n", "line 4: 'NONE' is no key"},
      {"bind jump K K\n", "line 4: K is named twice"},
      {"bind jump K\nbind jump L\n", "line 5: jump is bound twice"},
      {"bind jump E\n", "E is bound to both jump and use"},
      {"bind left K\nbind mute K\n", "K is bound to both left and mute"},
      {"bind hints F5\n", "F5 is bound to both hints and restart (F5)"},
      {"bind use F12\n", "F12 is bound to both use and screenshot (F12)"},
      {"bind\n", "line 4 is no setting"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Settings s;
    Adjustments adjusted;
    std::string why;
    EXPECT_FALSE(ParseSettings(head + c.lines, &s, &why, &adjusted));
    EXPECT_EQ(why, c.why);
  }
}

// Keys rebound in the run are remembered; the keys a file binds hold for the run, and a
// recording played takes the key table (it names its own).
TEST(SettingsFile, BoundKeysAreRememberedAndARecordingPlayedTakesTheTable) {
  const auto said = [](const std::string& line) { ADD_FAILURE() << line; };
  const KeyBindings table;
  {
    Folder f;
    f.Write("skarrow-cave settings 1\nmuted 0\nfullscreen 0\nbind use R\n");
    RunSettings run(f.platform, {}, said);
    EXPECT_EQ(run.StartAdjusted().keys.KeysOf(&Controls::use),
              std::vector<olc::Key>{olc::Key::R});
    Adjustments now = run.StartAdjusted();
    RebindAction(now.keys, &Controls::door, {olc::Key::T});
    run.Keep(run.Start(), now, 1.0f / 60.0f, said);
    EXPECT_NE(ReadFile(f.Path()).find("bind use R\nbind door T\n"), std::string::npos)
        << ReadFile(f.Path());
  }
  {
    Folder f;
    const std::string file = "skarrow-cave settings 1\nmuted 0\nfullscreen 0\nbind use R\n";
    f.Write(file);
    SettingsAsked playing;
    playing.bPlaying = true;
    RunSettings run(f.platform, playing, said);
    EXPECT_TRUE(run.StartAdjusted().keys == table)
        << "a recording played reads through the settings' keys";
    run.Keep(run.Start(), {}, 1.0f / 60.0f, said);
    EXPECT_EQ(ReadFile(f.Path()), file) << "a recording played rewrote the settings";
  }
}

// volume N: 0 to 100 in steps of 10, written only below the whole (a file of the whole reads as
// every file before it), once.
TEST(SettingsFile, VolumeGoesRoundTheFileInStepsOfTen) {
  const std::string head = "skarrow-cave settings 1\nmuted 0\nfullscreen 0\n";
  const std::string tail = "lang fr\ntimer 0\nghost 0\n";
  for (const int v : {0, 10, 40, 90}) {
    SCOPED_TRACE("volume " + std::to_string(v));
    Adjustments adjusted;
    adjusted.nVolume = v;
    const std::string text = SettingsText({}, adjusted);
    EXPECT_EQ(text, head + tail + "volume " + std::to_string(v) + "\n");
    Settings s;
    Adjustments read;
    std::string why;
    ASSERT_TRUE(ParseSettings(text, &s, &why, &read)) << why;
    EXPECT_EQ(read.nVolume, v);
  }
  EXPECT_EQ(SettingsText({}, {}), head + tail) << "the whole volume is written as before";
  for (const char* bad : {"volume 45\n", "volume 110\n", "volume -10\n", "volume 040\n",
                          "volume\n", "volume 40 \n", "volume 40\nvolume 40\n"}) {
    SCOPED_TRACE(bad);
    Settings s;
    Adjustments read;
    std::string why;
    EXPECT_FALSE(ParseSettings(head + bad, &s, &why, &read));
    EXPECT_NE(why.find(" is no setting"), std::string::npos) << why;
  }
}

}  // namespace
