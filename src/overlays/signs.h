// The two signs: the blinking E-key prompt, the zones that open them and the hint-sign panel.
#pragma once

#include <array>

#include "olc/pixel_game_engine.h"
#include "overlays/page.h"
#include "world/zone.h"

namespace overlays {

// A panel closes on use, as it opened.
constexpr Page kHintPanel = {&GameState::bHintPanelOpen, &Pictures::sprPanneauHintHUD,
                             &GameState::fPopupTimer, &Controls::use, GameEvent::kPanelClosed};
constexpr Page kDinoPanel = {&GameState::bDinoPanelOpen, &Pictures::sprPanneauDinoHUD,
                             &GameState::fPopupTimer, &Controls::use, GameEvent::kPanelClosed};

// Tested against the centre of the frame's start.
constexpr Zone kHintSignZone = {Closed(3.5f, 5.5f), Closed(3.0f, 8.0f)};
constexpr Zone kDinoPromptZone = {Closed(24.5f, 25.5f), Closed(9.5f, 11.5f)};
// Tested against the top-left corner after the move; wider than its prompt.
constexpr Zone kDinoOpenZone = {{23.0f, End::kExcluded, 26.0f, End::kExcluded},
                                {8.0f, End::kExcluded, 11.0f, End::kIncluded}};

// The prompt stays at one place on the screen whichever sign it belongs to.
constexpr olc::vi2d kEKeyPos{122, 150};
constexpr int32_t kEKeyCell = 32;          // pixels: one frame of the prompt image
constexpr int32_t kEKeyLastFrame = 1;      // frames 0 and 1 alternate
constexpr float kEKeyBlinkSeconds = 1.0f;  // s per frame

constexpr std::array<TextLine, 11> kHintPanelLines = {{
    {"Bienvenue dans Skarrow Cave.", {30.0f, 34.0f}},
    {"Votre but est, comme le nom du jeu", {30.0f, 50.0f}},
    {"l'indique, de vous echapper de la", {29.0f, 60.0f}},
    {"grotte. Pour ce faire, vous devrez", {29.0f, 70.0f}},
    {"resoudre l'enigme de chaque salle.", {29.0f, 80.0f}},
    {"Si vous etes perdu,", {30.0f, 96.0f}},
    {"vous pouvez a tout moment demander", {29.0f, 106.0f}},
    {"un indice a l'aide d'un Skarrow Coin.", {29.0f, 116.0f}},
    {"Regardez au-dessus de votre tete.", {30.0f, 126.0f}},
    {"Comme vous venez de constater,", {30.0f, 142.0f}},
    {"La touche 'utiliser' est E.", {29.0f, 152.0f}},
}};

}  // namespace overlays
