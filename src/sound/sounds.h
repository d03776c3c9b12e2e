// What the player does that makes a sound, and the one table that gives each its notes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sound/synth.h"

namespace sound {

enum class SoundEvent : uint8_t {
  kJump,
  kLanding,
  kCoinTaken,
  kPopupOpened,
  kChestOpened,
  kPensementPlaced,
  kTrapdoorOpened,
  kDoorOpened,
  kPassageOpened,
  kMenuOpened,
  kMenuClosed,
  kTabChosen,
  kHintBought,
  kPurchaseRefused,
  kPanelOpened,
  kPanelClosed,
  kCount
};
constexpr size_t kEventCount = size_t(SoundEvent::kCount);

// The events of one frame, one bit each.
class EventSet {
 public:
  void Add(SoundEvent e) { bits_ |= Bit(e); }
  bool Has(SoundEvent e) const { return (bits_ & Bit(e)) != 0; }
  bool Empty() const { return bits_ == 0; }
  uint32_t Bits() const { return bits_; }
  friend bool operator==(EventSet a, EventSet b) { return a.bits_ == b.bits_; }
  friend bool operator!=(EventSet a, EventSet b) { return a.bits_ != b.bits_; }

 private:
  static uint32_t Bit(SoundEvent e) { return uint32_t(1) << uint32_t(e); }
  uint32_t bits_ = 0;
};
static_assert(kEventCount <= 32, "an event set holds one bit per event");

// The event's name in code ("kCoinTaken" without the k: "CoinTaken"), for logs and tests.
std::string_view EventName(SoundEvent e);
// "CoinTaken+PopupOpened", or "none".
std::string Describe(EventSet events);

// The notes of the event's sound.
const std::vector<Note>& SoundNotes(SoundEvent e);

// No sound alone goes louder than this, so that two together stay under full scale.
constexpr float kSoundPeakLimit = 0.5f;

}  // namespace sound
