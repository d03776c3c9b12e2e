// Both tables of texts: every line fits the box of the page it is drawn on, measured with the
// engine's own text blocks at the game's scales; the English table has a line wherever the
// French one has, so that no clue is missing; and the game draws the table of its language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "overlays/texts.h"
#include "scene.h"
#include "text_measure.h"

namespace {

using overlays::GameTexts;
using overlays::TextLine;

// Screen pixels, both ends included.
struct Box {
  const char* name;
  int32_t left, top, right, bottom;
};

// The light faces of the pictures, as tools/spritegen lays them out, less what stands on them:
// the panel's board inside its rim; the popup's card below the coin's rays and above the H key;
// the menu's content area above the buttons.
constexpr Box kPanelBox = {"hint panel board", 12, 20, 243, 181};
constexpr Box kPopupBox = {"popup card between the coin and the key", 21, 93, 234, 139};
constexpr Box kMenuBox = {"menu content above the buttons", 9, 86, 246, 149};
// The panel's planks are joined at these rows; a line across one would be cut by it.
constexpr int32_t kPanelSeams[] = {45, 91, 137, 168};

using text_measure::Measure;
using text_measure::Measured;

struct Row {
  const char* language;
  std::string text;
  olc::vf2d pos;
  olc::vf2d scale;
  Box box;
  bool panel;
};

// Every text of a table with the box it must fit. The locked line is measured with the largest
// number it can show (the last tab's, 3).
std::vector<Row> RowsOf(const char* language, const GameTexts& t) {
  std::vector<Row> rows;
  auto add = [&](const std::string& text, olc::vf2d pos, olc::vf2d scale, Box box, bool panel) {
    rows.push_back({language, text, pos, scale, box, panel});
  };
  for (const TextLine& l : t.hintPanel)
    add(std::string(l.sText), l.pos, overlays::kNoticeScale, kPanelBox, true);
  for (const TextLine& l : t.popup)
    add(std::string(l.sText), l.pos, overlays::kNoticeScale, kPopupBox, false);
  add(std::string(t.noCoin.sText), t.noCoin.pos, overlays::kNoticeScale, kMenuBox, false);
  for (const TextLine& l : t.offer)
    add(std::string(l.sText), l.pos, overlays::kNoticeScale, kMenuBox, false);
  add(std::string(t.locked.sText), t.locked.pos, overlays::kNoticeScale, kMenuBox, false);
  add(std::string(t.lockedHint.sText) + std::to_string(overlays::kGeneralTab) +
          std::string(t.lockedHintEnd),
      t.lockedHint.pos, overlays::kNoticeScale, kMenuBox, false);
  for (const overlays::HintLine& h : t.hints)
    add(std::string(h.line.sText), h.line.pos, overlays::kHintScale, kMenuBox, false);
  return rows;
}

std::vector<Row> AllRows() {
  std::vector<Row> rows = RowsOf("fr", overlays::kFrenchTexts);
  for (Row& r : RowsOf("en", overlays::kEnglishTexts)) rows.push_back(std::move(r));
  return rows;
}

TEST(Texts, EveryLineOfBothTablesFitsItsBoxAtItsScale) {
  const std::vector<Row> rows = AllRows();
  ASSERT_GT(rows.size(), 60u);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.language) + " \"" + r.text + "\" at (" + std::to_string(r.pos.x) +
                 ", " + std::to_string(r.pos.y) + ") in the " + r.box.name);
    for (char c : r.text) EXPECT_TRUE(olc::FontHasGlyph(c)) << "no glyph for '" << c << "'";
    const Measured m = Measure(r.text, r.pos, r.scale);
    ASSERT_TRUE(m.inked);
    EXPECT_GE(m.left, r.box.left) << "lit from x " << m.left;
    EXPECT_LE(m.right, r.box.right) << "lit up to x " << m.right;
    EXPECT_GE(m.top, r.box.top) << "lit from y " << m.top;
    EXPECT_LE(m.bottom, r.box.bottom) << "lit down to y " << m.bottom;
    if (!r.panel) continue;
    for (int32_t seam : kPanelSeams) {
      EXPECT_FALSE(m.top <= seam && seam <= m.bottom)
          << "across the seam at y " << seam << " (lit " << m.top << " to " << m.bottom << ")";
    }
  }
}

// The metric itself: a line one character longer than its box holds is caught.
TEST(Texts, TheMeasureCatchesALineOneCharacterTooLong) {
  const olc::vf2d pos{27.0f, 99.0f};
  std::string line;
  while (Measure(line + "W", pos, overlays::kNoticeScale).right <= kMenuBox.right) line += "W";
  EXPECT_EQ(line.size(), 39u) << "characters of 5.6 pixels from x 27 up to x 246";
  EXPECT_GT(Measure(line + "W", pos, overlays::kNoticeScale).right, kMenuBox.right);
}

// Each table holds the same pages, lines and places: the same number of panel, popup and offer
// lines at the same positions, and hint lines for exactly the same tabs and rooms.
TEST(Texts, TheEnglishTableHasALineWhereverTheFrenchOneHas) {
  const GameTexts& fr = overlays::kFrenchTexts;
  const GameTexts& en = overlays::kEnglishTexts;
  auto positions = [](overlays::LineRun<TextLine> run) {
    std::vector<std::pair<float, float>> v;
    for (const TextLine& l : run) v.push_back({l.pos.x, l.pos.y});
    return v;
  };
  EXPECT_EQ(positions(en.hintPanel), positions(fr.hintPanel));
  EXPECT_EQ(positions(en.popup), positions(fr.popup));
  EXPECT_EQ(positions(en.offer), positions(fr.offer));
  auto hintPlaces = [](overlays::LineRun<overlays::HintLine> run) {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (const overlays::HintLine& h : run) v.push_back({h.nTab, h.nRoom});
    return std::set<std::pair<int32_t, int32_t>>(v.begin(), v.end());
  };
  EXPECT_EQ(hintPlaces(en.hints), hintPlaces(fr.hints));
  EXPECT_EQ(hintPlaces(fr.hints).size(), 10u) << "nine hints and the general text";
}

// Clues that a puzzle depends on by the letter: the key that opens the door of room 2, the keys
// the texts name, and the menu key.
TEST(Texts, TheEnglishCluesNameTheSameKeysAndLetters) {
  auto allText = [](const GameTexts& t) {
    std::string s;
    for (const TextLine& l : t.hintPanel) s += std::string(l.sText) + "\n";
    for (const TextLine& l : t.popup) s += std::string(l.sText) + "\n";
    for (const overlays::HintLine& h : t.hints) s += std::string(h.line.sText) + "\n";
    return s;
  };
  const std::string fr = allText(overlays::kFrenchTexts), en = allText(overlays::kEnglishTexts);
  for (const char* clue : {"'G'", "H ", " E.", "Skarrow Coin", "Dinosaur", "room 1", "Solution"}) {
    SCOPED_TRACE(clue);
    EXPECT_NE(en.find(clue), std::string::npos) << "English:\n" << en;
  }
  for (const char* clue : {"'G'", "H ", " E.", "Skarrow Coin", "Dinosaure", "salle 1"}) {
    SCOPED_TRACE(clue);
    EXPECT_NE(fr.find(clue), std::string::npos) << "French:\n" << fr;
  }
}

// The game draws the lines of its language's table, and only those.
class TextsInFrames : public scene::Scene {
 protected:
  std::vector<std::string> Drawn(Language language) {
    game.SetLanguage(language);
    std::vector<std::string> out;
    auto collect = [&] {
      Frame();
      for (const olc::DecalText& t : Texts()) out.push_back(t.text);
    };
    game.nPlayMode = 0;
    game.bHintPanelOpen = 1;
    collect();
    game.bHintPanelOpen = 0;
    game.bCoinPopupOpen = 1;
    collect();
    game.bCoinPopupOpen = 0;
    for (int32_t nRoom = 1; nRoom <= 3; ++nRoom)
      for (int32_t nTab = 0; nTab < 4; ++nTab)
        for (int32_t nUnlocked : {0, 3})
          for (int32_t nCoins : {0, 2}) {
            game.bMenuOpen = 1;
            game.nRoom = nRoom;
            game.nMenuTab = nTab;
            game.nHintsUnlocked = nUnlocked;
            game.nCoins = nCoins;
            collect();
          }
    return out;
  }
};

TEST_F(TextsInFrames, EachLanguageDrawsItsOwnTableOnly) {
  for (Language language : {Language::kFrench, Language::kEnglish}) {
    SCOPED_TRACE(std::string(LanguageCode(language)));
    const GameTexts& own = overlays::TextsOf(language);
    const GameTexts& other =
        overlays::TextsOf(language == Language::kFrench ? Language::kEnglish : Language::kFrench);
    std::set<std::string> ownLines, otherLines;
    for (const Row& r : RowsOf("", own)) ownLines.insert(r.text);
    for (const Row& r : RowsOf("", other)) otherLines.insert(r.text);
    const std::vector<std::string> drawn = Drawn(language);
    ASSERT_FALSE(drawn.empty());
    std::set<std::string> seen;
    for (const std::string& text : drawn) {
      if (text.find_first_not_of("-0123456789") == std::string::npos) continue;  // the counter
      seen.insert(text);
      EXPECT_EQ(otherLines.count(text) != 0 && ownLines.count(text) == 0, false)
          << "drew the other language's \"" << text << "\"";
    }
    // Every line of the table shows in some scene; the locked line shows with other numbers.
    for (const std::string& line : ownLines) {
      if (line.rfind(std::string(own.lockedHint.sText), 0) == 0) continue;
      EXPECT_EQ(seen.count(line), 1u) << "never drew \"" << line << "\"";
    }
  }
}

}  // namespace
