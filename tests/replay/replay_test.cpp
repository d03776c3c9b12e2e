/*
 * Feeds short text scripts through replay::RunReplayScript in memory and checks the returned
 * status, the printed output and the error text. Tests hand a whole script to one helper, which
 * wires up string streams and gives the three results back together. Some tests compare the
 * results with fixed text. Others run two scripts and compare their printed state records, which
 * shows that two ways of playing end in the same game state. Script commands take effect in order,
 * so the frame counts between them are part of what is tested.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "replay/replay.h"

namespace {

// Output and errors are kept apart so that a test can demand an empty out while err holds the
// message.
struct ReplayRun {
  int status;
  std::string out, err;
};

ReplayRun Replay(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  // The run has to end before the strings are taken, because str() gives what has been written up
  // to that moment.
  const int status = replay::RunReplayScript(in, out, err);
  return {status, out.str(), err.str()};
}

// A bad line anywhere stops the run before any frame: nothing is printed, even by the lines
// before it.
TEST(Replay, BadLinesStopBeforeAnyFrameWithTheLineAndTheReason) {
  // The reason is the start of the expected message, not all of it: the check below accepts more
  // text after it.
  struct Case {
    const char* line;
    const char* reason;
  };
  // One bad line per entry. "pad a down" and "lang EN" pin down that names are case-sensitive, and
  // the stick entries that a value out of range and a word that is no number give the same
  // message.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"down FOO", "unknown key 'FOO'"},
      {"tap", "tap needs 1 argument"},
      {"set fNothing 1", "unknown field 'fNothing'"},
      {"set fPlayerPosX", "set needs 2 arguments"},
      {"set fPlayerPosX abc", "a finite number is needed for fPlayerPosX"},
      {"set nRoom 2.5", "a 32-bit whole number is needed for nRoom"},
      {"set bMenuOpen 2", "0 or 1 is needed for bMenuOpen"},
      {"set sprStone 1", "sprStone is not settable"},
      {"frames -1", "frames needs a whole number"},
      {"frames 10 20", "unexpected '20' after frames"},
      {"dt 0.1s", "dt needs a number of seconds"},
      {"mouse 3", "mouse needs 2 arguments"},
      {"focus 2", "focus needs 0 or 1"},
      {"tile 1 2 ##", "tile needs one printable character"},
      {"print tile(1,)", "malformed 'tile(1,)'"},
      {"print fPlayerPosX bogus", "unknown field 'bogus'"},
      {"expect fPlayerPosY", "expect needs 2 arguments"},
      {"click now", "unexpected 'now' after click"},
      {"pad Z down", "unknown pad button 'Z'"},
      {"pad a down", "unknown pad button 'a'"},
      {"pad A pressed", "pad needs down or up, not 'pressed'"},
      {"pad A", "pad needs 2 arguments"},
      {"stick 1.5 0", "stick needs two numbers from -1 to 1"},
      {"stick 0 x", "stick needs two numbers from -1 to 1"},
      {"stick 0", "stick needs 2 arguments"},
      {"lang de", "lang needs fr or en, not 'de'"},
      {"lang EN", "lang needs fr or en, not 'EN'"},
      {"lang", "lang needs 1 argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ReplayRun r =
        Replay("# set-up\nframes 10\nprint fPlayerPosY\n\n" + std::string(c.line) + "\n");
    EXPECT_EQ(r.status, replay::kBadScript);
    EXPECT_EQ(r.out, "") << "a frame ran or a line printed before the check";
    const std::string want = "line 5: " + std::string(c.reason);
    // With a start position of 0, rfind can match only at the beginning, so this is a "starts
    // with" test.
    EXPECT_EQ(r.err.rfind(want, 0), 0u)
        << "want a message starting with: " << want << "\ngot: " << r.err;
  }
}

TEST(Replay, ShotsNeedAFrame) {
  const ReplayRun r = Replay("screen out.png\nframes 1\n");
  EXPECT_EQ(r.status, replay::kBadScript);
  EXPECT_EQ(r.err, "line 1: screen before any frame has run\n");
}

TEST(Replay, PrintsAndExpectations) {
  // A # starts a comment after "frames 120", but as the last argument of tile and expect it is the
  // tile character itself. The second print follows set with no frame between them, so it shows
  // the value exactly as written.
  const ReplayRun r = Replay(
      "frames 120  # fall to rest\n"
      "print fPlayerPosX fPlayerPosY bPlayerOnGround tile(2,0) tile(30,0) nRoom\n"
      "expect fPlayerPosY 5\n"
      "expect bPlayerOnGround 1\n"
      "tile 2 4 #\n"
      "expect tile(2,4) #\n"
      "set fPlayerPosX 10.25\n"
      "print fPlayerPosX sprStone\n");
  EXPECT_EQ(r.status, replay::kRunOk) << r.err;
  // Each printed item gets its own name=value line, even when one print names several. The cell at
  // (30,0) holds a space, so its line ends in a blank that must be kept.
  EXPECT_EQ(r.out,
            "fPlayerPosX=2\nfPlayerPosY=5\nbPlayerOnGround=1\ntile(2,0)=.\ntile(30,0)= \nnRoom=1\n"
            "fPlayerPosX=10.25\nsprStone=0x0\n");
}

// The language changes the texts of the frames after it, and the state record not at all.
TEST(Replay, LangChangesTheTextsOfTheFollowingFramesOnly) {
  // Frames are what draw texts. The popup is opened by hand and drawn by the second frame, "lang
  // en" comes between two prints of that same frame, and the third frame is the first one drawn
  // after the change.
  const std::string scene =
      "frames 1\nset nPlayMode 0\nset bCoinPopupOpen 1\nframes 1\nprint text\n"
      "lang en\nprint text\nframes 1\nprint text\nprint state\n";
  const ReplayRun r = Replay(scene);
  EXPECT_EQ(r.status, replay::kRunOk) << r.err;
  const std::string french = "Vous avez trouve un Skarrow Coin!";
  const std::string english = "You found a Skarrow Coin!";
  const size_t firstFrench = r.out.find(french);
  // Searching from one past the first match finds the text printed after "lang en", which must
  // still be French.
  const size_t secondFrench = r.out.find(french, firstFrench + 1);
  const size_t firstEnglish = r.out.find(english);
  EXPECT_NE(firstFrench, std::string::npos) << r.out;
  EXPECT_NE(secondFrench, std::string::npos) << "lang changed the frame already drawn\n" << r.out;
  EXPECT_GT(firstEnglish, secondFrench) << r.out;
  // The same scene cut just before "lang en" and given the same ending: both runs play three
  // frames and differ only in the language command.
  const ReplayRun french_only = Replay(scene.substr(0, scene.find("lang en")) +
                                       "print text\nframes 1\nprint text\nprint state\n");
  // sLevel is the first field of the record, so cutting there drops the printed texts, which
  // differ between the two runs.
  const std::string state = r.out.substr(r.out.find("sLevel="));
  EXPECT_EQ(state, french_only.out.substr(french_only.out.find("sLevel=")));
}

// Unlike a bad line, a failed expectation is found while running: the print before it has already
// written nRoom, and the print after it must not run.
TEST(Replay, AFailedExpectationNamesItsLine) {
  const ReplayRun r = Replay("frames 1\nprint nRoom\nexpect fPlayerPosY 5\nprint nCoins\n");
  EXPECT_EQ(r.status, replay::kExpectFailed);
  EXPECT_EQ(r.out, "nRoom=1\n");
  EXPECT_EQ(r.err.rfind("line 3: expected fPlayerPosY 5, got ", 0), 0u) << r.err;
}

// A tap is a press in exactly one frame: one jump, then the player lands and stays.
TEST(Replay, ATapIsHeldForOneFrame) {
  // The first 120 frames bring the player to rest, so that the tap can start a jump. A key still
  // held after its frame would make him jump again on landing, which the ground and speed checks
  // at the end are there to catch.
  const ReplayRun r = Replay(
      "frames 120\n"
      "tap SPACE\n"
      "frames 1\n"
      "expect nPlayerRow 8\n"
      "frames 120\n"
      "expect bPlayerOnGround 1\n"
      "expect fPlayerVelY 0\n"
      "frames 1\n"
      "expect fPlayerVelY 0\n");
  EXPECT_EQ(r.status, replay::kRunOk) << r.err;
}

TEST(Replay, TheSameScriptGivesTheSameOutput) {
  const std::string script =
      "down D\nframes 40\nup D\ndown SPACE\nframes 30\nprint state\nprint text title\n";
  const ReplayRun a = Replay(script);
  const ReplayRun b = Replay(script);
  EXPECT_EQ(a.status, replay::kRunOk) << a.err;
  EXPECT_EQ(a.out, b.out);
  // Two empty outputs would also be equal. These names show that the record was printed, and
  // fEKeyTimer is its last field, so it was printed to the end.
  EXPECT_NE(a.out.find("fPlayerPosX="), std::string::npos);
  EXPECT_NE(a.out.find("fEKeyTimer="), std::string::npos);
}

// print state lists every field of the record once, by its code name, in declaration order:
// scripts and their expected outputs depend on both the names and the order.
TEST(Replay, PrintStateNamesEveryFieldInRecordOrder) {
  // A field added to the record, removed from it or moved in it needs the same change at the same
  // place here.
  const char* const kNames[] = {
      "sLevel",
      "nLevelWidth",
      "nLevelHeight",
      "fPlayerPosX",
      "fPlayerPosY",
      "fPlayerVelX",
      "fPlayerVelY",
      "bPlayerOnGround",
      "fCameraPosX",
      "fCameraPosY",
      "sprPlayer",
      "sprJumping",
      "sprSky",
      "sprStone",
      "sprDinoSign",
      "sprHintSign",
      "sprChest",
      "sprPensement",
      "sprDoor0",
      "sprDoor1",
      "sprSoonSign",
      "sprBalance",
      "sprTrapdoor",
      "sprTrapdoorOpen",
      "sprHiddenTrapDoor",
      "sprFakeStone",
      "sprIndice",
      "sprBalancePuzzle",
      "sprEKey",
      "sprPanneauDinoHUD",
      "sprPanneauHintHUD",
      "sprLampCoin",
      "sprLampCoinOff",
      "sprMenu",
      "sprPopup",
      "sprBoutonOui",
      "sprBoutonNon",
      "sprCoinHUD",
      "nPlayerCol",
      "nPlayerRow",
      "nChestRow",
      "nCarry",
      "nPlayMode",
      "nEKeyFrame",
      "bHintPanelOpen",
      "bDinoPanelOpen",
      "bHintSignRead",
      "bDinoSignRead",
      "nCoins",
      "nLampFrame",
      "fPlayerCenterX",
      "fPlayerCenterY",
      "bCoinPopupOpen",
      "bMenuOpen",
      "nHintsUnlocked",
      "nMenuTab",
      "nRoom",
      "bCoinCounterShown",
      "fWalkLeftTimer",
      "fWalkRightTimer",
      "fIdleTimer",
      "fAirTimer",
      "fMenuTimer",
      "fPopupTimer",
      "fLampTimer",
      "fEKeyTimer",
  };
  const ReplayRun r = Replay("frames 1\nprint state\n");
  ASSERT_EQ(r.status, replay::kRunOk) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    // This stops the test at the first missing line, as no later name could be compared.
    ASSERT_TRUE(std::getline(lines, line)) << "the output ends before " << name;
    // A line without '=' is compared whole, since find then gives npos, and so it fails.
    EXPECT_EQ(line.substr(0, line.find('=')), name) << "line: " << line;
  }
  EXPECT_FALSE(std::getline(lines, line)) << "a field after the last one: " << line;
}

// The gamepad drives the controls the keys and the mouse drive: walking on the d-pad and the
// stick, the menu on Y, the pointer taken to Oui by the right stick and the right shoulder's click
// leave the game exactly as the keys and the mouse do.
TEST(Replay, ThePadPlaysAsTheKeysAndTheMouseItStandsFor) {
  // Ninety frames let the player land, and the one coin pays for the hint bought later.
  const std::string start =
      "frames 90\n"
      "set nCoins 1\n";
  // The right stick at full lean moves 160 pixels/s: 34 frames diagonally from (0, 0) and 28
  // straight down end at (90, 165), Oui's middle.
  const std::string pad = start +
                          "pad DPAD_RIGHT down\nframes 20\npad DPAD_RIGHT up\n"
                          "pad LSTICK_LEFT down\nframes 10\npad LSTICK_LEFT up\nframes 60\n"
                          "pad Y down\nframes 1\npad Y up\nframes 2\n"
                          "mouse 0 0\nstick 1 1\nframes 34\nstick 0 1\nframes 28\nstick 0 0\n"
                          "pad RIGHTSHOULDER down\nframes 1\npad RIGHTSHOULDER up\nframes 70\n"
                          "print state\n"
                          "pad B down\nframes 1\npad B up\nframes 3\nprint state\n";
  // Each stage lasts as many frames as in the pad script, 62 for the pointer's journey included,
  // because the printed record holds timers that would otherwise differ.
  const std::string keys = start +
                           "down RIGHT\nframes 20\nup RIGHT\n"
                           "down LEFT\nframes 10\nup LEFT\nframes 60\n"
                           "tap H\nframes 1\nframes 2\n"
                           "mouse 0 0\nframes 62\nmouse 90 165\n"
                           "click\nframes 1\nframes 70\n"
                           "print state\n"
                           "tap ESCAPE\nframes 1\nframes 3\nprint state\n";
  const ReplayRun byPad = Replay(pad);
  const ReplayRun byKeys = Replay(keys);
  ASSERT_EQ(byPad.status, replay::kRunOk) << byPad.err;
  ASSERT_EQ(byKeys.status, replay::kRunOk) << byKeys.err;
  // Without this, two runs whose clicks both missed Oui could still agree.
  EXPECT_NE(byKeys.out.find("nHintsUnlocked=1\n"), std::string::npos) << "no hint bought";
  EXPECT_EQ(byPad.out, byKeys.out);
  const ReplayRun still = Replay(start + "print state\n");
  // The pad output holds two records, so only a piece as long as the set-up's single record is
  // compared.
  EXPECT_NE(byPad.out.substr(0, still.out.size()), still.out) << "the pad moved nothing";
}

// F5 starts the game again in the replay as in the program, so a recorded run with F5 in it
// replays the same: the state after it is the state at the start.
TEST(Replay, F5StartsAgainAsInTheProgram) {
  const ReplayRun fresh = Replay("print state\n");
  // D and SPACE are still down in the frame of F5, and they are released with no frame after it.
  // The equality therefore asks that this frame leaves no trace of the held keys, the coins or the
  // earlier movement.
  const ReplayRun again = Replay(
      "frames 60\ndown D\ndown SPACE\nframes 20\nset nCoins 2\n"
      "tap F5\nframes 1\nup D\nup SPACE\nprint state\n");
  ASSERT_EQ(fresh.status, replay::kRunOk) << fresh.err;
  ASSERT_EQ(again.status, replay::kRunOk) << again.err;
  EXPECT_EQ(again.out, fresh.out);
  // A control run: the same kind of play without F5 must differ from the start, or the equality
  // above would prove nothing.
  const ReplayRun without = Replay("frames 60\ndown D\nframes 20\nprint state\n");
  EXPECT_NE(without.out, fresh.out) << "the run before F5 changed nothing";
}

}  // namespace

