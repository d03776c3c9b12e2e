// The frame's events: what happened in a frame that the program answers (with a sound). Each is
// raised by the phase where it happens, into the one list of the frame, which starts empty.
#pragma once

#include <cstddef>
#include <cstdint>

enum class GameEvent : uint8_t {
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
constexpr size_t kGameEventCount = size_t(GameEvent::kCount);

// The events of one frame, one bit each: an event raised twice in a frame is heard once.
class GameEvents {
 public:
  void Add(GameEvent e) { bits_ |= Bit(e); }
  bool Has(GameEvent e) const { return (bits_ & Bit(e)) != 0; }
  bool Empty() const { return bits_ == 0; }
  uint32_t Bits() const { return bits_; }
  friend bool operator==(GameEvents a, GameEvents b) { return a.bits_ == b.bits_; }
  friend bool operator!=(GameEvents a, GameEvents b) { return a.bits_ != b.bits_; }

 private:
  static uint32_t Bit(GameEvent e) { return uint32_t(1) << uint32_t(e); }
  uint32_t bits_ = 0;
};
static_assert(kGameEventCount <= 32, "the frame's events hold one bit per event");
