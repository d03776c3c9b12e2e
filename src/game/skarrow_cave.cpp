// The game object: start values, the map and the pictures at start-up, and their release.
#include "game/skarrow_cave.h"

#include "game/sprite_catalogue.h"

const std::array<SpriteFile, 28> kSpriteCatalogue = {{
    {"./Sprite/Stone.png", &SkarrowCave::sprStone},
    {"./Sprite/Sprite.png", &SkarrowCave::sprPlayer},
    {"./Sprite/Jumping.png", &SkarrowCave::sprJumping},
    {"./Sprite/Sky.png", &SkarrowCave::sprSky},
    {"./Sprite/DinoSign.png", &SkarrowCave::sprDinoSign},
    {"./Sprite/Chest.png", &SkarrowCave::sprChest},
    {"./Sprite/Pensement.png", &SkarrowCave::sprPensement},
    {"./Sprite/Door0.png", &SkarrowCave::sprDoor0},
    {"./Sprite/Door1.png", &SkarrowCave::sprDoor1},
    {"./Sprite/SoonSign.png", &SkarrowCave::sprSoonSign},
    {"./Sprite/Balance.png", &SkarrowCave::sprBalance},
    {"./Sprite/HiddenTrapDoor.png", &SkarrowCave::sprHiddenTrapDoor},
    {"./Sprite/Trapdoor.png", &SkarrowCave::sprTrapdoor},
    {"./Sprite/Trapdooropen.png", &SkarrowCave::sprTrapdoorOpen},
    {"./Sprite/FakeStone.png", &SkarrowCave::sprFakeStone},
    {"./Sprite/Indice.png", &SkarrowCave::sprIndice},
    {"./Sprite/BALANCEPUZZLE.png", &SkarrowCave::sprBalancePuzzle},
    {"./Sprite/HintSign.png", &SkarrowCave::sprHintSign},
    {"./Sprite/E-Key.png", &SkarrowCave::sprEKey},
    {"./Sprite/PanneauHintHUD.png", &SkarrowCave::sprPanneauHintHUD},
    {"./Sprite/PanneauDinoHUD.png", &SkarrowCave::sprPanneauDinoHUD},
    {"./Sprite/LampCoinSprite.png", &SkarrowCave::sprLampCoin},
    {"./Sprite/LampCoinEteinte.png", &SkarrowCave::sprLampCoinOff},
    {"./Sprite/Menu.png", &SkarrowCave::sprMenu},
    {"./Sprite/Popup.png", &SkarrowCave::sprPopup},
    {"./Sprite/BoutonOui.png", &SkarrowCave::sprBoutonOui},
    {"./Sprite/BoutonNon.png", &SkarrowCave::sprBoutonNon},
    {"./Sprite/SkarrowCoinHUD.png", &SkarrowCave::sprCoinHUD},
}};

SkarrowCave::SkarrowCave() {
  sAppName = "Skarrow Cave";
  sTitleSuffix = " - Bellweir Project";
}

SkarrowCave::~SkarrowCave() {
  for (const SpriteFile& f : kSpriteCatalogue) {
    delete (this->*f.handle);
    this->*f.handle = nullptr;
  }
}

bool SkarrowCave::OnUserCreate() {
  BuildLevelMap();
  // A missing or unreadable picture leaves an empty sprite, which draws nothing.
  for (const SpriteFile& f : kSpriteCatalogue) this->*f.handle = new olc::Sprite(f.path);
  return true;
}
