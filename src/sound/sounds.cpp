// The sounds. Short motifs of a few notes on the three voices, loud enough to hear over each
// other but each under kSoundPeakLimit.
#include "sound/sounds.h"

#include <array>
#include <string>

namespace sound {
namespace {

using V = Voice;

struct SoundRow {
  SoundEvent event;
  std::string_view name;
  std::vector<Note> notes;
};

// Pitches, Hz.
constexpr float kA3 = 220.0f;
constexpr float kD4 = 293.66f;
constexpr float kF4 = 349.23f;
constexpr float kG4 = 392.0f;
constexpr float kA4 = 440.0f;
constexpr float kC5 = 523.25f;
constexpr float kD5 = 587.33f;
constexpr float kE5 = 659.26f;
constexpr float kG5 = 783.99f;
constexpr float kA5 = 880.0f;
constexpr float kC6 = 1046.5f;
constexpr float kD6 = 1174.66f;
constexpr float kE6 = 1318.51f;
constexpr float kG6 = 1567.98f;
constexpr float kA6 = 1760.0f;

// Duties of the square voice.
constexpr float kThin = 0.125f;
constexpr float kQuarter = 0.25f;
constexpr float kHalf = 0.5f;

// {voice, start, length, from Hz, to Hz, volume, attack, release, duty}
const std::array<SoundRow, kEventCount> kSoundTable = {{
    // A quick upward chirp.
    {SoundEvent::kJump, "Jump", {{V::kSquare, 0.0f, 0.14f, kA3, kA4 * 1.5f, 0.30f, 0.005f, 0.09f, kQuarter}}},
    // A dull thud: a short burst of dark noise over a falling low triangle.
    {SoundEvent::kLanding, "Landing",
     {{V::kNoise, 0.0f, 0.07f, 1800.0f, 500.0f, 0.20f, 0.002f, 0.06f, kHalf},
      {V::kTriangle, 0.0f, 0.10f, 130.0f, 60.0f, 0.26f, 0.002f, 0.08f, kHalf}}},
    // Three bright rising notes, the last left ringing.
    {SoundEvent::kCoinTaken, "CoinTaken",
     {{V::kSquare, 0.0f, 0.05f, kG5, kG5, 0.22f, 0.002f, 0.01f, kThin},
      {V::kSquare, 0.05f, 0.05f, kD6, kD6, 0.22f, 0.002f, 0.01f, kThin},
      {V::kSquare, 0.10f, 0.28f, kG6, kG6, 0.22f, 0.002f, 0.24f, kThin}}},
    // A soft triangle arpeggio that announces a page.
    {SoundEvent::kPopupOpened, "PopupOpened",
     {{V::kTriangle, 0.00f, 0.09f, kC5, kC5, 0.26f, 0.004f, 0.02f, kHalf},
      {V::kTriangle, 0.08f, 0.09f, kE5, kE5, 0.26f, 0.004f, 0.02f, kHalf},
      {V::kTriangle, 0.16f, 0.09f, kG5, kG5, 0.26f, 0.004f, 0.02f, kHalf},
      {V::kTriangle, 0.24f, 0.30f, kC6, kC6, 0.26f, 0.004f, 0.25f, kHalf}}},
    // A creaking lid, then a glint from inside.
    {SoundEvent::kChestOpened, "ChestOpened",
     {{V::kSquare, 0.0f, 0.22f, 140.0f, 95.0f, 0.20f, 0.02f, 0.05f, kHalf},
      {V::kNoise, 0.0f, 0.22f, 900.0f, 700.0f, 0.10f, 0.02f, 0.05f, kHalf},
      {V::kTriangle, 0.22f, 0.08f, kE6, kE6, 0.24f, 0.003f, 0.02f, kHalf},
      {V::kTriangle, 0.30f, 0.25f, kA6, kA6, 0.24f, 0.003f, 0.22f, kHalf}}},
    // Something set down on stone: a tick and two low notes going down.
    {SoundEvent::kPensementPlaced, "PensementPlaced",
     {{V::kNoise, 0.0f, 0.03f, 4000.0f, 4000.0f, 0.14f, 0.001f, 0.025f, kHalf},
      {V::kTriangle, 0.0f, 0.09f, kF4, kF4, 0.30f, 0.003f, 0.03f, kHalf},
      {V::kTriangle, 0.09f, 0.16f, kD4, kD4, 0.30f, 0.003f, 0.12f, kHalf}}},
    // A latch, then a drop: falling noise over a square sliding down.
    {SoundEvent::kTrapdoorOpened, "TrapdoorOpened",
     {{V::kSquare, 0.0f, 0.03f, 900.0f, 900.0f, 0.18f, 0.001f, 0.02f, kQuarter},
      {V::kNoise, 0.03f, 0.35f, 3000.0f, 300.0f, 0.22f, 0.01f, 0.25f, kHalf},
      {V::kSquare, 0.03f, 0.35f, 220.0f, 55.0f, 0.18f, 0.01f, 0.25f, kHalf}}},
    // Heavy stone sliding: a long low rumble that swells and fades, then a low knock.
    {SoundEvent::kDoorOpened, "DoorOpened",
     {{V::kNoise, 0.0f, 0.55f, 450.0f, 350.0f, 0.20f, 0.04f, 0.25f, kHalf},
      {V::kTriangle, 0.0f, 0.55f, 70.0f, 82.0f, 0.26f, 0.04f, 0.25f, kHalf},
      {V::kTriangle, 0.55f, 0.12f, 98.0f, 65.0f, 0.40f, 0.002f, 0.10f, kHalf}}},
    // A secret found: four falling triangle notes over a quiet rumble.
    {SoundEvent::kPassageOpened, "PassageOpened",
     {{V::kTriangle, 0.00f, 0.11f, kE6, kE6, 0.24f, 0.003f, 0.03f, kHalf},
      {V::kTriangle, 0.10f, 0.11f, kC6, kC6, 0.24f, 0.003f, 0.03f, kHalf},
      {V::kTriangle, 0.20f, 0.11f, kA5, kA5, 0.24f, 0.003f, 0.03f, kHalf},
      {V::kTriangle, 0.30f, 0.35f, kE5, kE5, 0.24f, 0.003f, 0.30f, kHalf},
      {V::kNoise, 0.0f, 0.60f, 300.0f, 200.0f, 0.12f, 0.10f, 0.35f, kHalf}}},
    // Two short notes up.
    {SoundEvent::kMenuOpened, "MenuOpened",
     {{V::kSquare, 0.0f, 0.05f, kC5, kC5, 0.18f, 0.002f, 0.01f, kHalf},
      {V::kSquare, 0.05f, 0.08f, kG5, kG5, 0.18f, 0.002f, 0.05f, kHalf}}},
    // The same two down.
    {SoundEvent::kMenuClosed, "MenuClosed",
     {{V::kSquare, 0.0f, 0.05f, kG5, kG5, 0.18f, 0.002f, 0.01f, kHalf},
      {V::kSquare, 0.05f, 0.08f, kC5, kC5, 0.18f, 0.002f, 0.05f, kHalf}}},
    // A click.
    {SoundEvent::kTabChosen, "TabChosen",
     {{V::kSquare, 0.0f, 0.03f, 1400.0f, 1100.0f, 0.16f, 0.001f, 0.02f, kQuarter}}},
    // A coin spent well: a quick rising run ending on a held bright note.
    {SoundEvent::kHintBought, "HintBought",
     {{V::kSquare, 0.00f, 0.04f, kC6, kC6, 0.18f, 0.002f, 0.01f, kQuarter},
      {V::kSquare, 0.04f, 0.04f, kE6, kE6, 0.18f, 0.002f, 0.01f, kQuarter},
      {V::kSquare, 0.08f, 0.04f, kG6, kG6, 0.18f, 0.002f, 0.01f, kQuarter},
      {V::kTriangle, 0.12f, 0.30f, kC6 * 2.0f, kC6 * 2.0f, 0.24f, 0.003f, 0.26f, kHalf}}},
    // A low double buzz: no.
    {SoundEvent::kPurchaseRefused, "PurchaseRefused",
     {{V::kSquare, 0.00f, 0.10f, kG4 / 2.0f, kG4 / 2.0f, 0.22f, 0.003f, 0.02f, kHalf},
      {V::kSquare, 0.13f, 0.16f, 147.0f, 147.0f, 0.22f, 0.003f, 0.06f, kHalf}}},
    // Paper unrolled: a noise swish under a rising triangle.
    {SoundEvent::kPanelOpened, "PanelOpened",
     {{V::kNoise, 0.0f, 0.10f, 6000.0f, 2500.0f, 0.12f, 0.03f, 0.06f, kHalf},
      {V::kTriangle, 0.0f, 0.14f, kG4, kD5, 0.28f, 0.005f, 0.08f, kHalf}}},
    // And rolled up again.
    {SoundEvent::kPanelClosed, "PanelClosed",
     {{V::kNoise, 0.0f, 0.10f, 2500.0f, 6000.0f, 0.12f, 0.03f, 0.06f, kHalf},
      {V::kTriangle, 0.0f, 0.14f, kD5, kG4, 0.28f, 0.005f, 0.08f, kHalf}}},
}};

// The table's row of the event; rows are found by their event, whatever their order.
const SoundRow* FindRow(SoundEvent e) {
  for (const SoundRow& row : kSoundTable) {
    if (row.event == e) return &row;
  }
  return nullptr;
}

const std::vector<Note> kNoNotes;

}  // namespace

std::string_view EventName(SoundEvent e) {
  const SoundRow* row = FindRow(e);
  return row != nullptr ? row->name : std::string_view("?");
}

std::string Describe(EventSet events) {
  std::string s;
  for (size_t i = 0; i < kEventCount; ++i) {
    if (!events.Has(SoundEvent(i))) continue;
    if (!s.empty()) s += "+";
    s += EventName(SoundEvent(i));
  }
  return s.empty() ? "none" : s;
}

const std::vector<Note>& SoundNotes(SoundEvent e) {
  const SoundRow* row = FindRow(e);
  return row != nullptr ? row->notes : kNoNotes;
}

}  // namespace sound
