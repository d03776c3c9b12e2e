// The hint menu: four tabs, the purchase area with its buttons, and the hint texts of each room.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "olc/pixel_game_engine.h"
#include "overlays/page.h"

namespace overlays {

// Screen pixels, both ends included.
struct HitBox {
  int32_t nLeft;
  int32_t nRight;
  int32_t nTop;
  int32_t nBottom;
};

constexpr bool Contains(const HitBox& box, int32_t x, int32_t y) {
  return x >= box.nLeft && x <= box.nRight && y >= box.nTop && y <= box.nBottom;
}

// Opened with menu while the player has control; closed with menu again.
constexpr Page kHintMenu = {&GameState::bMenuOpen, &Pictures::sprMenu, &GameState::fMenuTimer,
                            &Controls::menu, GameEvent::kMenuClosed};

constexpr int32_t kTabCount = 4;
// The last tab holds the general text, readable without buying it.
constexpr int32_t kGeneralTab = 3;

constexpr std::array<HitBox, kTabCount> kTabBoxes = {{
    {10, 69, 61, 84},
    {71, 130, 61, 84},
    {132, 191, 61, 84},
    {199, 249, 61, 84},
}};

// The buttons' boxes reach one pixel past their images, to the right and below.
constexpr olc::vi2d kButtonSize{62, 29};
constexpr olc::vi2d kOuiPos{59, 150};
constexpr olc::vi2d kNonPos{136, 150};
constexpr HitBox kOuiBox = {59, 121, 150, 179};
constexpr HitBox kNonBox = {136, 198, 150, 179};

constexpr TextLine kNoCoinLine = {"Vous n'avez pas d'Skarrow Coin.", {27.0f, 99.0f}};
// The box a line of text covers on the screen at a scale, both ends included.
constexpr HitBox LineBox(const TextLine& line, olc::vf2d scale) {
  return {int32_t(line.pos.x),
          int32_t(line.pos.x + float(line.sText.size()) * kGlyphAdvance * scale.x),
          int32_t(line.pos.y), int32_t(line.pos.y + kGlyphHeight * scale.y)};
}
// A click on the no-coin line, as on Oui, is a purchase refused.
constexpr HitBox kNoCoinBox = LineBox(kNoCoinLine, kNoticeScale);
constexpr std::array<TextLine, 2> kOfferLines = {{
    {"Voulez-vous utiliser un", {27.0f, 99.0f}},
    {"Skarrow Coin?", {27.0f, 109.0f}},
}};
constexpr TextLine kLockedLine = {"Vous devez d'abord deverouiller", {27.0f, 99.0f}};
// Followed by the number of the next hint to buy and kLockedHintEnd.
constexpr TextLine kLockedHintLine = {"l'indice ", {26.0f, 109.0f}};
constexpr std::string_view kLockedHintEnd = "!";

constexpr olc::Pixel kGeneralTextColour(193, 155, 100);

constexpr int32_t kAnyRoom = 0;

struct HintLine {
  int32_t nTab;
  int32_t nRoom;  // kAnyRoom: every room
  TextLine line;
};

// Within a tab and room, in drawing order.
constexpr HintLine kHintLines[] = {
    {0, 1, {"Il faut utiliser tous les elements", {27.0f, 99.0f}}},
    {0, 1, {"de la salle. Rien n'est inutile.", {26.0f, 109.0f}}},
    {0, 2, {"Il ne sert a rien d'essayer", {27.0f, 99.0f}}},
    {0, 2, {"de remonter a gauche.", {26.0f, 109.0f}}},
    {0, 3, {"Regardez partout dans la salle.", {27.0f, 99.0f}}},
    {1, 1, {"A quoi correspond le Dinosaure?", {27.0f, 99.0f}}},
    {1, 1, {"Regardez autour de vous.", {26.0f, 109.0f}}},
    {1, 2, {"Souvenez vous de la maniere", {23.0f, 99.0f}}},
    {1, 2, {"dont vous avez resolu la salle 1", {22.0f, 109.0f}}},
    {1, 2, {"Mettez-vous au niveau du lampadaire.", {23.0f, 119.0f}}},
    {1, 3, {"Un endroit est different des autres.", {27.0f, 99.0f}}},
    {2, 1, {"A quoi peut bien servir votre", {27.0f, 99.0f}}},
    {2, 1, {"pensement?", {26.0f, 109.0f}}},
    {2, 2, {"La forme de la grotte forme un 'G'", {27.0f, 99.0f}}},
    {2, 3, {"Regardez en bas a droite.", {27.0f, 99.0f}}},
    {kGeneralTab, kAnyRoom, {"Repensez a tous les indices en ", {27.0f, 99.0f}}},
    {kGeneralTab, kAnyRoom, {"meme temps.", {26.0f, 109.0f}}},
    {kGeneralTab, kAnyRoom, {"Si vous n'arrivez toujours pas", {27.0f, 119.0f}}},
    {kGeneralTab, kAnyRoom, {"a trouver, rendez-vous sur le site", {26.0f, 129.0f}}},
    {kGeneralTab, kAnyRoom, {"web puis dans l'onglet Solution.", {26.0f, 139.0f}}},
};

}  // namespace overlays
