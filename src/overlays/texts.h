// Every text the overlays draw, one table per language. The French table is the game's own
// lines (signs.h, coin_popup.h, hint_menu.h); the English one is their translation, line for
// line at the same places and scales, each puzzle's clue kept.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/language.h"
#include "overlays/coin_popup.h"
#include "overlays/hint_menu.h"
#include "overlays/page.h"
#include "overlays/signs.h"

namespace overlays {

// A run of lines in drawing order.
template <typename Line>
struct LineRun {
  const Line* first;
  size_t count;
  const Line* begin() const { return first; }
  const Line* end() const { return first + count; }
};

template <typename Line, size_t N>
constexpr LineRun<Line> RunOf(const std::array<Line, N>& lines) {
  return {lines.data(), N};
}
template <typename Line, size_t N>
constexpr LineRun<Line> RunOf(const Line (&lines)[N]) {
  return {lines, N};
}

struct GameTexts {
  LineRun<TextLine> hintPanel;  // black, kNoticeScale
  LineRun<TextLine> popup;      // brown, kNoticeScale
  TextLine noCoin;              // the purchase lines: brown, kNoticeScale
  LineRun<TextLine> offer;
  TextLine locked;
  TextLine lockedHint;          // followed by the next hint's number and lockedHintEnd
  std::string_view lockedHintEnd;
  LineRun<HintLine> hints;      // kHintScale
};

// Lines as long as the French ones at most where a picture stands beside them; the rest fits its
// box (tests/overlays/texts_fit_test.cpp measures both tables).
constexpr std::array<TextLine, 11> kEnglishHintPanelLines = {{
    {"Welcome to Skarrow Cave.", {30.0f, 34.0f}},
    {"Your goal, as the name of the game", {30.0f, 50.0f}},
    {"suggests, is to escape from the", {29.0f, 60.0f}},
    {"cave. To do so, you will have to", {29.0f, 70.0f}},
    {"solve the puzzle of each room.", {29.0f, 80.0f}},
    {"If you are lost,", {30.0f, 96.0f}},
    {"you can ask for a hint at any time", {29.0f, 106.0f}},
    {"in exchange for a Skarrow Coin.", {29.0f, 116.0f}},
    {"Look above your head.", {30.0f, 126.0f}},
    {"As you have just seen,", {30.0f, 142.0f}},
    {"the 'use' key is E.", {29.0f, 152.0f}},
}};

constexpr std::array<TextLine, 3> kEnglishPopupLines = {{
    {"You found a Skarrow Coin!", {27.0f, 99.0f}},
    {"To open the menu,", {27.0f, 112.0f}},
    {"press the H key ;)", {27.0f, 124.0f}},
}};

constexpr TextLine kEnglishNoCoinLine = {"You have no Skarrow Coin.", {27.0f, 99.0f}};
constexpr std::array<TextLine, 2> kEnglishOfferLines = {{
    {"Do you want to use a", {27.0f, 99.0f}},
    {"Skarrow Coin?", {27.0f, 109.0f}},
}};
constexpr TextLine kEnglishLockedLine = {"You must first unlock", {27.0f, 99.0f}};
constexpr TextLine kEnglishLockedHintLine = {"hint ", {26.0f, 109.0f}};
constexpr std::string_view kEnglishLockedHintEnd = "!";

constexpr HintLine kEnglishHintLines[] = {
    {0, 1, {"You have to use everything", {27.0f, 99.0f}}},
    {0, 1, {"in the room. Nothing is useless.", {26.0f, 109.0f}}},
    {0, 2, {"There is no point trying", {27.0f, 99.0f}}},
    {0, 2, {"to climb back up on the left.", {26.0f, 109.0f}}},
    {0, 3, {"Look everywhere in the room.", {27.0f, 99.0f}}},
    {1, 1, {"What does the Dinosaur match?", {27.0f, 99.0f}}},
    {1, 1, {"Look around you.", {26.0f, 109.0f}}},
    {1, 2, {"Remember the way", {23.0f, 99.0f}}},
    {1, 2, {"you solved room 1.", {22.0f, 109.0f}}},
    {1, 2, {"Stand level with the lamp.", {23.0f, 119.0f}}},
    {1, 3, {"One spot is unlike the others.", {27.0f, 99.0f}}},
    {2, 1, {"What could your glowing orb", {27.0f, 99.0f}}},
    {2, 1, {"be for?", {26.0f, 109.0f}}},
    {2, 2, {"The shape of the cave makes a 'G'", {27.0f, 99.0f}}},
    {2, 3, {"Look at the bottom right.", {27.0f, 99.0f}}},
    {kGeneralTab, kAnyRoom, {"Think about all the hints at", {27.0f, 99.0f}}},
    {kGeneralTab, kAnyRoom, {"the same time.", {26.0f, 109.0f}}},
    {kGeneralTab, kAnyRoom, {"If you still cannot find it,", {27.0f, 119.0f}}},
    {kGeneralTab, kAnyRoom, {"go to the website and open", {26.0f, 129.0f}}},
    {kGeneralTab, kAnyRoom, {"its Solution tab.", {26.0f, 139.0f}}},
};

constexpr GameTexts kFrenchTexts = {
    RunOf(kHintPanelLines), RunOf(kPopupLines), kNoCoinLine,      RunOf(kOfferLines),
    kLockedLine,            kLockedHintLine,    kLockedHintEnd,   RunOf(kHintLines),
};
constexpr GameTexts kEnglishTexts = {
    RunOf(kEnglishHintPanelLines), RunOf(kEnglishPopupLines), kEnglishNoCoinLine,
    RunOf(kEnglishOfferLines),     kEnglishLockedLine,        kEnglishLockedHintLine,
    kEnglishLockedHintEnd,         RunOf(kEnglishHintLines),
};

constexpr const GameTexts& TextsOf(Language language) {
  return language == Language::kEnglish ? kEnglishTexts : kFrenchTexts;
}

}  // namespace overlays
