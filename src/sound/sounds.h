// The sound of each of the game's events: the one table that gives each its notes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/events.h"
#include "sound/synth.h"

namespace sound {

// The sounds answer the game's events, one sound each.
using SoundEvent = GameEvent;
using EventSet = GameEvents;
constexpr size_t kEventCount = kGameEventCount;

// The event's name in code ("kCoinTaken" without the k: "CoinTaken"), for logs and tests.
std::string_view EventName(SoundEvent e);
// "CoinTaken+PopupOpened", or "none".
std::string Describe(EventSet events);

// The notes of the event's sound.
const std::vector<Note>& SoundNotes(SoundEvent e);

// No sound alone goes louder than this, so that two together stay under full scale.
constexpr float kSoundPeakLimit = 0.5f;

}  // namespace sound
