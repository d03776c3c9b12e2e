// The characters of the map. Each one alone decides how its cell is drawn, whether the player may
// stand in it and whether a puzzle rewrites it.
#pragma once

constexpr char16_t kStone = u'#';
constexpr char16_t kEmpty = u'.';
constexpr char16_t kLitLamp = u'1';
constexpr char16_t kSpentLamp = u'0';
constexpr char16_t kHiddenSpot = u'F';
constexpr char16_t kPlacedPensement = u'P';
constexpr char16_t kHintSign = u'H';
constexpr char16_t kChest = u'C';
constexpr char16_t kDinoSign = u'D';
constexpr char16_t kClosedTrapdoor = u'-';
constexpr char16_t kOpenTrapdoor = u'/';
constexpr char16_t kClosedDoor = u'L';
constexpr char16_t kOpenDoor = u'K';
constexpr char16_t kClueStone = u'I';
constexpr char16_t kHiddenTrapdoor = u'T';
constexpr char16_t kFakeStone = u'O';
constexpr char16_t kSoonSign = u'S';
constexpr char16_t kOutside = u' ';  // never stored: what GetTile gives beyond the map

// The player may occupy exactly these cells; everything else, the outside included, is solid.
constexpr bool IsPassable(char16_t c) {
  switch (c) {
    case kEmpty:
    case kPlacedPensement:
    case kHintSign:
    case kHiddenSpot:
    case kOpenDoor:
    case kClueStone:
    case kHiddenTrapdoor:
    case kFakeStone:
    case kLitLamp:
    case kSpentLamp:
    case kOpenTrapdoor:
      return true;
    default:
      return false;
  }
}
