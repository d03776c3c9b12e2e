// The committed playthrough played in French, then again with the language switched back and
// forth while it runs: every frame's state record is the same, the texts are drawn at the same
// places, colours and scales (only their words change), and the screen changes only while a
// worded picture can be on it (the menu, or the soon sign nearby).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/skarrow_cave.h"
#include "game/state_fields.h"
#include "replay/replay.h"
#include "replay/trail.h"

namespace {

struct FrameSeen {
  std::string state;  // every field of the record, formatted
  uint64_t trail = 0;
  std::vector<olc::DecalText> texts;
  std::vector<olc::Pixel> screen;
  bool bMenuOpen = false;   // after the frame
  bool bNearSoonSign = false;
  Language language = Language::kFrench;
};

constexpr float kSoonSignX = 12.0f, kSoonSignY = 30.0f;  // cells: the soon sign in the map
constexpr float kNearCells = 9.0f;  // more than the half screen (4 by 3.75 cells) around the player

// The language a frame is played in, by its number.
using Schedule = std::function<Language(size_t)>;

std::vector<FrameSeen> Play(const Schedule& languageAt, int* status) {
  std::vector<FrameSeen> frames;
  std::ifstream file(SKARROW_SWITCH_SCRIPT);
  std::vector<replay::Command> commands;
  std::string error;
  if (!replay::ParseScript(file, &commands, &error)) {
    ADD_FAILURE() << error;
    return frames;
  }
  uint64_t trail = kTrailStart;
  replay::ReplayHooks hooks;
  hooks.constructed = [&](SkarrowCave& game) {
    game.SetLanguage(languageAt(0));
    game.AddFrameObserver([&](olc::PixelGameEngine&, float dt, const olc::InputSnapshot&) {
      FrameSeen f;
      for (const StateField& field : StateFields())
        f.state += FormatField(game.State(), game.GetPictures(), field) + " ";
      trail = AdvanceTrail(trail, dt, game.State(), game.GetPictures());
      f.trail = trail;
      f.texts = game.FrameTexts();
      const olc::Sprite& screen = game.Screen();
      f.screen.assign(screen.GetData(), screen.GetData() + size_t(screen.width) * screen.height);
      f.bMenuOpen = game.bMenuOpen != 0;
      f.bNearSoonSign = std::fabs(game.fPlayerPosX - kSoonSignX) <= kNearCells &&
                        std::fabs(game.fPlayerPosY - kSoonSignY) <= kNearCells;
      f.language = game.language;
      frames.push_back(std::move(f));
      game.SetLanguage(languageAt(frames.size()));
    });
  };
  std::ostringstream out, err;
  *status = replay::RunReplay(commands, out, err, hooks);
  EXPECT_EQ(err.str(), "");
  return frames;
}

TEST(LanguageSwitch, ChangesOnlyTheTextsAndTheWordedPictures) {
  int frenchStatus = -1, switchedStatus = -1;
  const std::vector<FrameSeen> french = Play([](size_t) { return Language::kFrench; },
                                             &frenchStatus);
  // A new language every 97 frames, so that every page is seen in both over the run.
  const std::vector<FrameSeen> switched = Play(
      [](size_t n) { return (n / 97) % 2 ? Language::kEnglish : Language::kFrench; },
      &switchedStatus);
  EXPECT_EQ(frenchStatus, replay::kRunOk);
  EXPECT_EQ(switchedStatus, replay::kRunOk) << "the playthrough's expects fail when switched";
  ASSERT_GT(french.size(), 1000u);
  ASSERT_EQ(switched.size(), french.size());

  size_t englishFrames = 0, englishTexts = 0, englishScreens = 0;
  for (size_t n = 0; n < french.size(); ++n) {
    const FrameSeen& fr = french[n];
    const FrameSeen& sw = switched[n];
    SCOPED_TRACE("frame " + std::to_string(n) + " in " + std::string(LanguageCode(sw.language)));
    ASSERT_EQ(sw.state, fr.state);
    ASSERT_EQ(sw.trail, fr.trail);
    ASSERT_EQ(sw.texts.size(), fr.texts.size());
    for (size_t k = 0; k < fr.texts.size(); ++k) {
      SCOPED_TRACE("text " + std::to_string(k) + ": \"" + fr.texts[k].text + "\"");
      ASSERT_EQ(sw.texts[k].pos.x, fr.texts[k].pos.x);
      ASSERT_EQ(sw.texts[k].pos.y, fr.texts[k].pos.y);
      ASSERT_EQ(sw.texts[k].colour, fr.texts[k].colour);
      ASSERT_EQ(sw.texts[k].scale.x, fr.texts[k].scale.x);
      ASSERT_EQ(sw.texts[k].scale.y, fr.texts[k].scale.y);
      if (sw.language == Language::kFrench) {
        ASSERT_EQ(sw.texts[k].text, fr.texts[k].text);
      }
      englishTexts += sw.language == Language::kEnglish && sw.texts[k].text != fr.texts[k].text;
    }
    // The menu shows in the frame that closes it too.
    const bool bWordedPictureMayShow =
        fr.bMenuOpen || (n > 0 && french[n - 1].bMenuOpen) || fr.bNearSoonSign;
    if (sw.language == Language::kFrench || !bWordedPictureMayShow) {
      ASSERT_TRUE(sw.screen == fr.screen) << "the screen changed with no worded picture on it";
    }
    if (sw.language == Language::kEnglish) {
      ++englishFrames;
      englishScreens += sw.screen != fr.screen;
    }
  }
  EXPECT_GT(englishFrames, french.size() / 3);
  EXPECT_GT(englishTexts, 100u) << "texts drawn in English";
  EXPECT_GT(englishScreens, 10u) << "screens with an English picture";
}

}  // namespace
