#include "images.h"

namespace spritegen {

const std::vector<ImageSpec>& Catalogue() {
  static const std::vector<ImageSpec> images = {
      {"Stone.png", 32, 32, DrawStone},
      {"Sprite.png", 192, 384, DrawPlayerSheet},
      {"Jumping.png", 32, 32, DrawJumping},
      {"Sky.png", 32, 32, DrawSky},
      {"DinoSign.png", 32, 32, DrawDinoSign},
      {"Chest.png", 32, 64, DrawChest},
      {"Pensement.png", 32, 32, DrawPensement},
      {"Door0.png", 32, 32, DrawDoor0},
      {"Door1.png", 32, 32, DrawDoor1},
      {"SoonSign.png", 32, 32, DrawSoonSign},
      {"Balance.png", 32, 32, DrawBalance},
      {"HiddenTrapDoor.png", 32, 32, DrawHiddenTrapDoor},
      {"Trapdoor.png", 32, 32, DrawTrapdoor},
      {"Trapdooropen.png", 32, 32, DrawTrapdoorOpen},
      {"FakeStone.png", 32, 32, DrawFakeStone},
      {"Indice.png", 32, 32, DrawIndice},
      {"BALANCEPUZZLE.png", 64, 32, DrawBalancePuzzle},
      {"HintSign.png", 32, 32, DrawHintSign},
      {"E-Key.png", 32, 64, DrawEKey},
      {"PanneauHintHUD.png", 256, 240, DrawPanneauHint},
      {"PanneauDinoHUD.png", 256, 240, DrawPanneauDino},
      {"LampCoinSprite.png", 32, 256, DrawLampCoin},
      {"LampCoinEteinte.png", 32, 32, DrawLampCoinOff},
      {"Menu.png", 256, 960, DrawMenu},
      {"Popup.png", 256, 240, DrawPopup},
      {"BoutonOui.png", 62, 29, DrawBoutonOui},
      {"BoutonNon.png", 62, 29, DrawBoutonNon},
      {"SkarrowCoinHUD.png", 24, 17, DrawCoinHud},
  };
  return images;
}

}  // namespace spritegen
