// Every text the puzzles and overlays draw can be drawn by the engine's font.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "overlays/coin_popup.h"
#include "overlays/hint_menu.h"
#include "overlays/signs.h"
#include "scene.h"

namespace {

using scene::Scene;

// Returns the characters without a glyph, each in quotes, or an empty string when the font has
// them all. A character that is missing twice is listed twice, and a failed comparison prints the
// list.
std::string MissingGlyphs(std::string_view text) {
  std::string missing;
  for (char c : text) {
    if (!olc::FontHasGlyph(c)) missing += "'" + std::string(1, c) + "' ";
  }
  return missing;
}

// The tables are listed by hand: a new table of texts is checked here only once it gets a line of
// its own.
TEST(FontContent, EveryConstantTextHasItsGlyphs) {
  std::vector<std::string_view> texts;
  for (const auto& line : overlays::kPopupLines) texts.push_back(line.sText);
  for (const auto& line : overlays::kHintPanelLines) texts.push_back(line.sText);
  for (const auto& hint : overlays::kHintLines) texts.push_back(hint.line.sText);
  for (const auto& line : overlays::kOfferLines) texts.push_back(line.sText);
  texts.push_back(overlays::kNoCoinLine.sText);
  texts.push_back(overlays::kLockedLine.sText);
  texts.push_back(overlays::kLockedHintLine.sText);
  texts.push_back(overlays::kLockedHintEnd);
  // Numbers are formatted at run time, so the test covers the characters that a decimal integer
  // can contain.
  texts.push_back("-0123456789");  // the counter and the locked line's number
  for (std::string_view text : texts) {
    SCOPED_TRACE("\"" + std::string(text) + "\"");
    EXPECT_EQ(MissingGlyphs(text), "");
  }
}

// The same, read back from the frames that draw them.
class FontInFrames : public Scene {
 protected:
  // Appends the texts of the frame just run, so it has to follow each Frame whose texts should
  // count.
  void Collect() {
    for (const olc::DecalText& t : Texts()) drawn.push_back(t.text);
  }
  std::vector<std::string> drawn;
};

TEST_F(FontInFrames, EveryDrawnTextHasItsGlyphs) {
  game.nPlayMode = 0;
  game.bCoinPopupOpen = 1;
  game.bCoinCounterShown = 1;
  // A negative count puts the minus sign among the drawn characters.
  game.nCoins = -12;
  Frame();
  Collect();
  game.bCoinPopupOpen = 0;
  game.bHintPanelOpen = 1;
  Frame();
  Collect();
  game.bHintPanelOpen = 0;
  // Sets the state directly instead of clicking through the menu: 3 rooms, 4 tabs, 3 unlock counts
  // and 2 coin counts give 72 frames. Between them they reach the bought hints, the offer, the
  // locked lines and the line for no coins.
  for (int32_t nRoom = 1; nRoom <= 3; ++nRoom) {
    for (int32_t nTab = 0; nTab < 4; ++nTab) {
      for (int32_t nUnlocked : {0, 1, 3}) {
        for (int32_t nCoins : {0, 4}) {
          game.bMenuOpen = 1;
          game.nRoom = nRoom;
          game.nMenuTab = nTab;
          game.nHintsUnlocked = nUnlocked;
          game.nCoins = nCoins;
          Frame();
          Collect();
        }
      }
    }
  }
  // Without this, a run that drew no text would pass, since the loop below would have nothing to
  // check.
  ASSERT_FALSE(drawn.empty());
  for (const std::string& text : drawn) {
    SCOPED_TRACE("\"" + text + "\"");
    EXPECT_EQ(MissingGlyphs(text), "");
  }
}

}  // namespace
