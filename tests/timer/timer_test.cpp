// The run timer on the committed playthrough: its splits fall on the frames where the rooms'
// checks fire and its total is the sum of the run's frame times; the time a recording proves,
// and the edits that make it prove nothing; the corner that no counter, tab or page text uses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/skarrow_cave.h"
#include "overlays/hint_menu.h"
#include "puzzles/lamp_coins.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "replay/run_time.h"
#include "replay/trail.h"
#include "timer/run_timer.h"
#include "timer/timer_drawing.h"
#include "timer_rig.h"
#include "world/tiles.h"

using namespace timer_test;

namespace {

constexpr const char* kPlaythrough = "tests/puzzles/playthrough.replay";

// The playthrough without its shots, whose folder only the build names.
std::vector<replay::Command> Playthrough() {
  std::istringstream in(ReadText(kPlaythrough));
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("shot ", 0) != 0) kept += line + "\n";
  }
  return Commands(kept);
}

// What a frame of the run looked like from outside the timer.
struct Seen {
  float dt;
  bool bMovementKey;  // a walk or jump key down, as the engine latched it
  int32_t nRoom;
  char16_t shaftTop;
  float fPosX, fPosY;
  int64_t nTimerFrames;
  double fTimerTime;
};

struct Watched {
  int status = 0;
  std::vector<Seen> frames;
  timer::Splits splits;
  std::string state;  // every field and the trail at the end
};

Watched Watch(const std::vector<replay::Command>& commands, bool bTimer) {
  Watched w;
  timer::RunTimer runTimer;
  uint64_t trail = kTrailStart;
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& game) {
    if (bTimer) game.runTimer = &runTimer;
    game.AddFrameObserver([&](olc::PixelGameEngine&, float dt, const olc::InputSnapshot& in) {
      bool bMove = false;
      for (const olc::Key k : {olc::Key::Q, olc::Key::A, olc::Key::LEFT, olc::Key::D,
                               olc::Key::RIGHT, olc::Key::SPACE, olc::Key::Z, olc::Key::UP}) {
        bMove = bMove || in.keys[size_t(k)].down || in.keys[size_t(k)].presses > 0;
      }
      w.frames.push_back({dt, bMove, game.nRoom, game.GetTile(22, 26), game.fPlayerPosX,
                          game.fPlayerPosY, runTimer.Frames(), runTimer.Time()});
      trail = AdvanceTrail(trail, dt, game.State(), game.GetPictures());
    });
  };
  hooks.ended = [&](const SkarrowCave& game) {
    w.splits = runTimer.GetSplits();
    for (const StateField& f : StateFields())
      w.state +=
          std::string(f.name) + "=" + FormatField(game.State(), game.GetPictures(), f) + "\n";
    w.state += "trail=" + FormatTrail(trail) + "\n";
  };
  std::ostringstream out;
  std::ostringstream err;
  w.status = replay::RunReplay(commands, out, err, hooks);
  EXPECT_EQ(err.str(), "");
  return w;
}

TEST(RunTimer, PlaythroughSplitsFallOnTheFramesWhereTheChecksFire) {
  const Watched w = Watch(Playthrough(), true);
  ASSERT_EQ(w.status, replay::kRunOk);
  // Found from outside the timer: the room number's steps, the shaft's first cell, the corridor.
  size_t first = w.frames.size();
  int64_t want[timer::kSplitCount] = {0, 0, 0, 0};
  double sum = 0.0;
  double wantTime[timer::kSplitCount] = {-1, -1, -1, -1};
  for (size_t i = 0; i < w.frames.size(); ++i) {
    const Seen& f = w.frames[i];
    if (first == w.frames.size() && f.bMovementKey) first = i;
    if (first > i) continue;
    sum += double(f.dt);
    const int64_t n = int64_t(i - first + 1);
    const bool fired[timer::kSplitCount] = {f.nRoom >= 2, f.nRoom >= 3,
                                            f.shaftTop == kHiddenTrapdoor,
                                            f.fPosY >= 30.0f && f.fPosY < 31.0f};
    for (int s = 0; s < timer::kSplitCount; ++s) {
      if (fired[s] && want[s] == 0) {
        want[s] = n;
        wantTime[s] = sum;
      }
    }
    EXPECT_EQ(f.nTimerFrames, n) << "frame " << i;
    EXPECT_EQ(f.fTimerTime, sum) << "frame " << i;
  }
  ASSERT_LT(first, w.frames.size());
  for (int s = 0; s < timer::kSplitCount; ++s) {
    SCOPED_TRACE(timer::SplitName(timer::Split(s)));
    EXPECT_GT(want[s], 0);
    EXPECT_EQ(w.splits.frame[size_t(s)], want[s]);
    EXPECT_EQ(w.splits.at[size_t(s)], wantTime[s]);
  }
  EXPECT_LT(w.splits.at[0], w.splits.at[1]);
  EXPECT_LT(w.splits.at[2], w.splits.at[3]);
}

TEST(RunTimer, OnlyWatchesTheGame) {
  const Watched off = Watch(Playthrough(), false);
  const Watched on = Watch(Playthrough(), true);
  EXPECT_EQ(on.state, off.state);
  EXPECT_FALSE(off.splits.Reached(timer::Split::kTrapdoor));
}

TEST(RunTimer, FormatsCutMilliseconds) {
  struct Row {
    double seconds;
    const char* want;
  };
  const Row rows[] = {{0.0, "0:00.000"},      {0.0169, "0:00.016"}, {65.85, "1:05.850"},
                      {599.9999, "9:59.999"}, {-1.0, "-:--.---"},   {1e9, "99:59.999"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.seconds);
    EXPECT_EQ(timer::FormatRunTime(r.seconds), r.want);
  }
}

TEST(RunTime, TheRecordingProvesTheScriptsSplits) {
  const Watched script = Watch(Playthrough(), true);
  const replay::TimedRun timed = replay::TimeRecordingFile(kRecording);
  ASSERT_EQ(timed.status, replay::kRunOk) << timed.error;
  EXPECT_EQ(timed.splits.at, script.splits.at);
  EXPECT_EQ(timed.splits.frame, script.splits.frame);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(replay::PrintRunTime(kRecording, out, err), replay::kRunOk);
  EXPECT_EQ(out.str(), replay::FormatSplits(script.splits));
  EXPECT_EQ(out.str(), ReadText("tests/timer/playthrough_run.time"));
  EXPECT_EQ(err.str(), "");
}

// Replaces the first line that starts with `from` by `to` (or drops it for an empty `to`).
std::string Edited(const std::string& text, const std::string& from, const std::string& to) {
  std::istringstream in(text);
  std::string out;
  bool bDone = false;
  for (std::string line; std::getline(in, line);) {
    if (!bDone && line.rfind(from, 0) == 0) {
      bDone = true;
      if (!to.empty()) out += to + "\n";
      continue;
    }
    out += line + "\n";
  }
  EXPECT_TRUE(bDone) << "no line starts with " << from;
  return out;
}

TEST(RunTime, AnEditedRecordingProvesNoTime) {
  const std::string text = ReadText(kRecording);
  struct Row {
    const char* what;
    std::string edited;
    int status;
    const char* errorStart;
  };
  const Row rows[] = {
      {"a frame time", Edited(text, "frame 0.016666668", "frame 0.0166"), replay::kExpectFailed,
       "line "},
      {"a key", Edited(text, "down D", "down RIGHT"), replay::kExpectFailed, "line "},
      {"the expected end", Edited(text, "expect fPlayerPosX", "expect fPlayerPosX 12.5"),
       replay::kExpectFailed, "line "},
      // Refused before any frame: a recording's end must follow its trail.
      {"the trail dropped", Edited(text, "expect trail", ""), replay::kBadScript, "line "},
      {"the end dropped", Edited(text, "end", ""), replay::kExpectFailed, "line "},
      // Refused as --play refuses it: not what the recorder writes.
      {"no recording", Edited(Edited(text, "recording 1", ""), "end", ""), replay::kBadScript,
       "line 3: not a recording"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::istringstream in(r.edited);
    const replay::TimedRun timed = replay::TimeRecordingStream(in);
    EXPECT_EQ(timed.status, r.status) << timed.error;
    EXPECT_EQ(timed.error.rfind(r.errorStart, 0), 0u) << "got " << timed.error;
    EXPECT_EQ(timed.error.find('\n'), std::string::npos) << "got " << timed.error;
    EXPECT_FALSE(timed.splits.Reached(timer::Split::kEnd));
  }
}

// A text's rectangle on the screen, as DrawStringDecal lays it out.
timer::Box TextBox(const olc::DecalText& t) {
  return {t.pos.x, t.pos.y, t.pos.x + 8.0f * t.scale.x * float(t.text.size()),
          t.pos.y + 8.0f * t.scale.y};
}

bool Overlap(const timer::Box& a, const timer::Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string Shown(const timer::Box& b) {
  std::ostringstream s;
  s << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
  return s.str();
}

// One frame of a page set up by script lines, with and without the timer: the texts only the
// timer drew must keep off the page's own texts, the counter and the menu's tabs.
TEST(TimerCorner, NeverOverlapsTheCounterTheTabsOrAPanelsText) {
  struct Page {
    const char* what;
    const char* setUp;
  };
  const Page pages[] = {
      {"the cave with the counter", "set bCoinCounterShown 1\nset nCoins 5\n"},
      {"the hint panel", "set bHintPanelOpen 1\nset bCoinCounterShown 1\n"},
      {"the dinosaur panel", "set bDinoPanelOpen 1\n"},
      {"the coin popup", "set bCoinPopupOpen 1\nset nCoins 1\n"},
      {"the menu, tab 1",
       "set bMenuOpen 1\nset nMenuTab 0\nset nHintsUnlocked 3\nset bCoinCounterShown 1\n"},
      {"the menu, tab 2", "set bMenuOpen 1\nset nMenuTab 1\nset nHintsUnlocked 3\n"},
      {"the menu, tab 3", "set bMenuOpen 1\nset nMenuTab 2\nset nHintsUnlocked 3\n"},
      {"the menu, general tab", "set bMenuOpen 1\nset nMenuTab 3\n"},
      {"the end's table", "set fPlayerPosX 15\nset fPlayerPosY 30\nset bCoinCounterShown 1\n"},
  };
  // With a note as long as a note may be, and without; in both languages.
  const std::string note(200, 'w');
  for (const Page& page : pages) {
    for (const bool bNote : {false, true}) {
      for (const char* lang : {"fr", "en"}) {
        SCOPED_TRACE(std::string(page.what) + (bNote ? ", with a note" : "") + ", lang " + lang);
        std::vector<olc::DecalText> texts[2];
        for (int on = 0; on < 2; ++on) {
          timer::RunTimer runTimer;
          if (bNote) runTimer.Note(note.substr(0, 3) + " " + note);
          // A few frames of walking start the run; the set-up comes before the frame looked at.
          std::istringstream script("lang " + std::string(lang) + "\ndown D\nframes 3\nup D\n" +
                                    std::string(page.setUp) + "frames 1\n");
          std::vector<replay::Command> commands;
          std::string error;
          ASSERT_TRUE(replay::ParseScript(script, &commands, &error)) << error;
          replay::ReplayHooks hooks;
          hooks.constructed = [&](SkarrowCave& game) {
            if (on) game.runTimer = &runTimer;
          };
          hooks.ended = [&](const SkarrowCave& game) { texts[on] = game.FrameTexts(); };
          std::ostringstream out;
          std::ostringstream err;
          ASSERT_EQ(replay::RunReplay(commands, out, err, hooks), replay::kRunOk) << err.str();
        }
        ASSERT_GT(texts[1].size(), texts[0].size());
        std::vector<timer::Box> used;
        for (const olc::DecalText& t : texts[0]) used.push_back(TextBox(t));
        const olc::vi2d icon = puzzles::kCoinIconPos;
        used.push_back({float(icon.x), float(icon.y), float(icon.x + puzzles::kCoinIconSize.x),
                        float(icon.y + puzzles::kCoinIconSize.y)});
        for (const overlays::HitBox& tab : overlays::kTabBoxes) {
          used.push_back(
              {float(tab.nLeft), float(tab.nTop), float(tab.nRight + 1), float(tab.nBottom + 1)});
        }
        // The timer's texts are those the frame without it lacks; the game's come first.
        for (size_t i = texts[0].size(); i < texts[1].size(); ++i) {
          const timer::Box mine = TextBox(texts[1][i]);
          for (const timer::Box& other : used) {
            EXPECT_FALSE(Overlap(mine, other)) << "the timer's " << texts[1][i].text << " at "
                                               << Shown(mine) << " over " << Shown(other);
          }
        }
      }
    }
  }
}

// The end's table leaves kLabelGlyphs for a label and its space, in every language.
TEST(TimerCorner, EverySplitLabelFitsItsColumnInBothLanguages) {
  for (Language language : {Language::kFrench, Language::kEnglish}) {
    for (int32_t i = 0; i < timer::kSplitCount; ++i) {
      const std::string label = timer::SplitLabel(timer::Split(i), language);
      SCOPED_TRACE(std::string(LanguageCode(language)) + " split " + std::to_string(i) + " \"" +
                   label + "\"");
      EXPECT_FALSE(label.empty());
      EXPECT_LE(label.size(), size_t(timer::kLabelGlyphs - 1));
    }
  }
  EXPECT_STREQ(timer::SplitLabel(timer::Split::kTrapdoor, Language::kFrench), "Trappe");
  EXPECT_STREQ(timer::SplitLabel(timer::Split::kShaft, Language::kEnglish), "Shaft");
}

TEST(TimerCorner, NotesWrapIntoTwoRowsOfTheCorner) {
  struct Row {
    std::string note;
    std::vector<std::string> want;
  };
  const std::string w55(55, 'w');
  const Row rows[] = {
      {"", {""}},
      {"no ghost", {"no ghost"}},
      {w55 + " x", {w55, "x"}},
      {w55 + " " + w55 + " " + w55, {w55, w55.substr(0, 53) + "..."}},
      {std::string(80, 'z'), {std::string(53, 'z') + "..."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    EXPECT_EQ(timer::NoteRows(r.note), r.want);
  }
}

}  // namespace
