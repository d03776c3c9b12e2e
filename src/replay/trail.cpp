/*
 * Folds a run into one 64-bit number, frame by frame, and converts that number to and from text.
 * AdvanceTrail takes the trail so far and returns the next, so frames must be added in the order
 * they ran. The order of StateFields() and the byte widths used here are part of the result:
 * changing either changes every trail.
 */
#include "replay/trail.h"

#include <cstdio>
#include <cstring>

#include "game/state_fields.h"

namespace {

constexpr uint64_t kFnvPrime = 0x100000001b3ull;  // 64-bit FNV-1a

// The low `bytes` bytes of v, least significant first, so that every machine mixes the same.
uint64_t Mix(uint64_t h, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= kFnvPrime;
  }
  return h;
}

uint64_t MixFloat(uint64_t h, float f) {
  // Mixes the bits and not the value, so 0.0 and -0.0 give different trails.
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return Mix(h, bits, 4);
}

uint64_t MixInt(uint64_t h, int32_t n) {
  return Mix(h, uint32_t(n), 4);
}

}  // namespace

uint64_t AdvanceTrail(uint64_t trail, float fElapsedTime, const GameState& game,
                      const Pictures& pictures) {
  uint64_t h = MixFloat(trail, fElapsedTime);
  for (const StateField& f : StateFields()) {
    switch (f.kind) {
      case FieldKind::kFloat:
        h = MixFloat(h, game.*f.f);
        break;
      case FieldKind::kInt:
      case FieldKind::kFlag:
        h = MixInt(h, game.*f.n);
        break;
      case FieldKind::kBool:
        h = Mix(h, game.*f.b ? 1 : 0, 1);
        break;
      case FieldKind::kSprite: {
        const olc::Sprite* s = pictures.*f.spr;
        // A picture counts by its size, since its address may differ from run to run; a null one
        // mixes -1 twice.
        h = MixInt(h, s ? s->width : -1);
        h = MixInt(h, s ? s->height : -1);
        break;
      }
      case FieldKind::kLevel: {
        const std::u16string& level = game.*f.s;
        h = Mix(h, level.size(), 8);
        for (const char16_t c : level) h = Mix(h, c, 2);
        break;
      }
    }
  }
  return h;
}

std::string FormatTrail(uint64_t trail) {
  // Sixteen digits and the closing zero.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(trail));
  return buf;
}

// Upper-case digits are refused, and *trail is written only on success.
bool ParseTrail(std::string_view text, uint64_t* trail) {
  if (text.size() != 16) return false;
  uint64_t v = 0;
  for (const char c : text) {
    v <<= 4;
    if (c >= '0' && c <= '9') {
      v |= uint64_t(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      v |= uint64_t(c - 'a' + 10);
    } else {
      return false;
    }
  }
  *trail = v;
  return true;
}
