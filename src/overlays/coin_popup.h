// The popup that the first lamp coin opens: it tells where the hint menu is.
#pragma once

#include <array>

#include "overlays/page.h"

namespace overlays {

constexpr Page kCoinPopup = {&GameState::bCoinPopupOpen, &Pictures::sprPopup,
                             &GameState::fPopupTimer, &Controls::use, std::nullopt};

constexpr std::array<TextLine, 3> kPopupLines = {{
    {"Vous avez trouve un Skarrow Coin!", {27.0f, 99.0f}},
    {"Pour ouvrir le menu,", {27.0f, 112.0f}},
    {"Appuyez sur la touche H ;)", {27.0f, 124.0f}},
}};

}  // namespace overlays
