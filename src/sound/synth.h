// The voices of the sound effects: square, triangle and noise notes, each with a pitch slide and
// a volume envelope, rendered into mono float samples. Plain arithmetic, no device.
#pragma once

#include <cstdint>
#include <vector>

namespace sound {

enum class Voice : uint8_t { kSquare, kTriangle, kNoise };

// One note of a sound. Times are seconds from the sound's start; the pitch slides geometrically
// from fFromHz to fToHz over the note. For the noise voice the pitch is the rate at which a new
// random level is drawn, so a lower pitch sounds darker.
struct Note {
  Voice voice = Voice::kSquare;
  float fStart = 0.0f;    // s
  float fLength = 0.0f;   // s
  float fFromHz = 0.0f;   // Hz
  float fToHz = 0.0f;     // Hz
  float fVolume = 0.0f;   // peak level, full scale 1
  float fAttack = 0.0f;   // s from silence to the peak
  float fRelease = 0.0f;  // s from the peak down to silence, ending with the note
  float fDuty = 0.5f;     // share of a square's period spent high
};

// How many samples a note list lasts at the rate: up to the end of its last note.
int64_t NotesLength(const std::vector<Note>& notes, int32_t nRate);

// The notes summed into one buffer of NotesLength samples.
std::vector<float> RenderNotes(const std::vector<Note>& notes, int32_t nRate);

}  // namespace sound
