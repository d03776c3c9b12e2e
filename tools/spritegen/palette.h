// The one palette every picture is painted from: warm rock, dark wood, parchment, brass and the
// blue of the pensement.
#pragma once

#include "olc/pixel_game_engine.h"

namespace spritegen::pal {

using olc::Pixel;

// Open cave: the background the game paints under every cell.
constexpr Pixel kCaveGrey(64, 64, 64);

// Rock
constexpr Pixel kRockCrack(38, 32, 28);
constexpr Pixel kRockDeep(22, 19, 17);  // inside a shaft or a hole
constexpr Pixel kRockHole(34, 30, 27);
constexpr Pixel kRockBase[] = {Pixel(112, 98, 84), Pixel(102, 90, 78), Pixel(120, 104, 88),
                               Pixel(96, 86, 78), Pixel(108, 96, 86)};

// Wood and metal
constexpr Pixel kWoodDark(74, 46, 26);
constexpr Pixel kWood(122, 80, 44);
constexpr Pixel kWoodLight(158, 110, 62);
constexpr Pixel kWoodPale(196, 152, 98);
constexpr Pixel kIron(58, 58, 66);
constexpr Pixel kIronLight(110, 112, 122);

// Paper and ink
constexpr Pixel kParchment(238, 222, 184);
constexpr Pixel kParchmentShade(222, 202, 160);
constexpr Pixel kInkBrown(61, 36, 10);  // the game's text brown, for labels drawn in the pictures
constexpr Pixel kPageDark(44, 30, 20);
constexpr Pixel kPageDarkEdge(92, 64, 38);
constexpr Pixel kCream(246, 234, 204);

// Gold (coins, key, lamp brass)
constexpr Pixel kGoldDark(150, 96, 24);
constexpr Pixel kGold(230, 176, 52);
constexpr Pixel kGoldLight(255, 226, 120);

// Flame
constexpr Pixel kFlameOuter(240, 120, 30);
constexpr Pixel kFlameMid(255, 196, 70);
constexpr Pixel kFlameCore(255, 246, 196);

// The pensement: a blue thought-stone
constexpr Pixel kOrbRim(36, 80, 160);
constexpr Pixel kOrb(96, 170, 250);
constexpr Pixel kOrbLight(200, 236, 255);

// The explorer
constexpr Pixel kOutline(26, 20, 16);
constexpr Pixel kSkin(236, 186, 138);
constexpr Pixel kSkinShade(200, 146, 104);
constexpr Pixel kHat(132, 90, 46);
constexpr Pixel kHatBand(66, 40, 22);
constexpr Pixel kHair(70, 44, 26);
constexpr Pixel kShirt(196, 168, 96);
constexpr Pixel kShirtShade(160, 134, 72);
constexpr Pixel kTrousers(92, 84, 60);
constexpr Pixel kTrousersShade(70, 62, 44);
constexpr Pixel kBoot(62, 40, 24);
constexpr Pixel kPack(110, 72, 40);
constexpr Pixel kEye(30, 22, 18);

// The dinosaur
constexpr Pixel kDino(92, 160, 78);
constexpr Pixel kDinoShade(62, 120, 56);
constexpr Pixel kDinoLine(28, 58, 30);
constexpr Pixel kMarkRed(200, 40, 36);

// Buttons and keys
constexpr Pixel kYes(70, 142, 62);
constexpr Pixel kYesLight(118, 188, 98);
constexpr Pixel kNo(164, 52, 42);
constexpr Pixel kNoLight(214, 98, 82);
constexpr Pixel kKeyTop(222, 222, 228);
constexpr Pixel kKeyPressed(196, 196, 204);
constexpr Pixel kKeySide(120, 120, 132);
constexpr Pixel kKeyEdge(48, 48, 56);
constexpr Pixel kHazard(232, 190, 40);

}  // namespace spritegen::pal
