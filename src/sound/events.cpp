#include "sound/events.h"

#include "game/skarrow_cave.h"
#include "overlays/hint_menu.h"
#include "game/state_values.h"
#include "world/tiles.h"

namespace sound {
namespace {

using overlays::HitBox;

constexpr float kGlyphAdvance = 8.0f;  // screen pixels per character at scale 1
constexpr float kGlyphHeight = 8.0f;

// The box a line of text covers on the screen, both ends included.
constexpr HitBox LineBox(const overlays::TextLine& line, olc::vf2d scale) {
  return {int32_t(line.pos.x), int32_t(line.pos.x + float(line.sText.size()) * kGlyphAdvance * scale.x),
          int32_t(line.pos.y), int32_t(line.pos.y + kGlyphHeight * scale.y)};
}

// Where a player without coins clicks to buy: where the Oui button stands when there are coins,
// and the line that says there are none.
constexpr HitBox kRefusalBoxes[] = {overlays::kOuiBox,
                                    LineBox(overlays::kNoCoinLine, overlays::kNoticeScale)};

bool Rose(int32_t before, int32_t after) {
  return before == kFlagClear && after == kFlagSet;
}
bool Fell(int32_t before, int32_t after) {
  return before == kFlagSet && after == kFlagClear;
}

// What the room puzzles and the lamps wrote into the map in the frame.
void AddCellChanges(const std::u16string& before, const std::u16string& after, EventSet& events) {
  if (before.size() != after.size()) return;  // the level is being built
  for (size_t i = 0; i < after.size(); ++i) {
    const char16_t was = before[i];
    const char16_t is = after[i];
    if (was == is) continue;
    if (was == kLitLamp && is == kSpentLamp) events.Add(SoundEvent::kCoinTaken);
    if (is == kPlacedPensement) events.Add(SoundEvent::kPensementPlaced);
    if (was == kClosedTrapdoor && is == kOpenTrapdoor) events.Add(SoundEvent::kTrapdoorOpened);
    if (was == kClosedDoor && is == kOpenDoor) events.Add(SoundEvent::kDoorOpened);
    if (is == kHiddenTrapdoor || is == kFakeStone) events.Add(SoundEvent::kPassageOpened);
  }
}

// A click in the purchase area while it says there is no coin. The area used the tab as it was
// before the frame's click, and the coins and hints as they are after (a refusal changes
// neither).
bool PurchaseRefused(const WatchedState& b, const WatchedState& a, const SkarrowCave& game) {
  const Controls& c = game.controls;
  if (!c.pointer.bPressed) return false;
  if (b.bMenuOpen != kFlagSet && a.bMenuOpen != kFlagSet) return false;
  if (b.nMenuTab == overlays::kGeneralTab) return false;
  if (a.nCoins != 0 || b.nMenuTab < a.nHintsUnlocked) return false;
  for (const HitBox& box : kRefusalBoxes) {
    if (overlays::Contains(box, c.nPointerX, c.nPointerY)) return true;
  }
  return false;
}

}  // namespace

WatchedState Watch(const SkarrowCave& game) {
  WatchedState s;
  s.bPlayerOnGround = game.bPlayerOnGround;
  s.fPlayerPosY = game.fPlayerPosY;
  s.fPlayerVelY = game.fPlayerVelY;
  s.nPlayMode = game.nPlayMode;
  s.bCoinPopupOpen = game.bCoinPopupOpen;
  s.nChestRow = game.nChestRow;
  s.bMenuOpen = game.bMenuOpen;
  s.nMenuTab = game.nMenuTab;
  s.nHintsUnlocked = game.nHintsUnlocked;
  s.nCoins = game.nCoins;
  s.nRoom = game.nRoom;
  s.bHintPanelOpen = game.bHintPanelOpen;
  s.bDinoPanelOpen = game.bDinoPanelOpen;
  s.sLevel = game.sLevel;
  return s;
}

void EventWatcher::Rebase(const SkarrowCave& game) {
  before_ = Watch(game);
  fFallTop_ = before_.fPlayerPosY;
}

EventSet EventWatcher::Frame(const SkarrowCave& game) {
  WatchedState after = Watch(game);
  const WatchedState& b = before_;
  const WatchedState& a = after;
  EventSet events;

  // The player moved in this frame only if it had control when the frame began (nothing before
  // the player step changes the mode). Paused frames leave the ground flag false and the
  // velocity as it was, which must not read as a jump or a landing.
  if (b.nPlayMode == kPlayerHasControl) {
    // A jump sets the velocity upward from rest on the ground.
    if (b.bPlayerOnGround && b.fPlayerVelY == 0.0f && !a.bPlayerOnGround && a.fPlayerVelY < 0.0f) {
      events.Add(SoundEvent::kJump);
    }
    if (a.fPlayerPosY < fFallTop_) fFallTop_ = a.fPlayerPosY;
    if (!b.bPlayerOnGround && a.bPlayerOnGround && a.fPlayerPosY - fFallTop_ > kLandingFall) {
      events.Add(SoundEvent::kLanding);
    }
    if (a.bPlayerOnGround) fFallTop_ = a.fPlayerPosY;
  }

  AddCellChanges(b.sLevel, a.sLevel, events);
  if (Rose(b.bCoinPopupOpen, a.bCoinPopupOpen)) events.Add(SoundEvent::kPopupOpened);
  if (b.nChestRow == kChestClosed && a.nChestRow == kChestOpen) {
    events.Add(SoundEvent::kChestOpened);
  }
  if (Rose(b.bMenuOpen, a.bMenuOpen)) events.Add(SoundEvent::kMenuOpened);
  if (Fell(b.bMenuOpen, a.bMenuOpen)) events.Add(SoundEvent::kMenuClosed);
  if (a.nMenuTab != b.nMenuTab) events.Add(SoundEvent::kTabChosen);
  // A change of room takes the hints back to 0 earlier in the same frame.
  const int32_t nHintsBefore = a.nRoom != b.nRoom ? 0 : b.nHintsUnlocked;
  if (a.nHintsUnlocked > nHintsBefore) events.Add(SoundEvent::kHintBought);
  if (PurchaseRefused(b, a, game)) events.Add(SoundEvent::kPurchaseRefused);
  if (Rose(b.bHintPanelOpen, a.bHintPanelOpen) || Rose(b.bDinoPanelOpen, a.bDinoPanelOpen)) {
    events.Add(SoundEvent::kPanelOpened);
  }
  if (Fell(b.bHintPanelOpen, a.bHintPanelOpen) || Fell(b.bDinoPanelOpen, a.bDinoPanelOpen)) {
    events.Add(SoundEvent::kPanelClosed);
  }

  before_ = std::move(after);
  return events;
}

}  // namespace sound
