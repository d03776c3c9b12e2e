// The field table: the state record's rows by name, with their parsing and printing.
#include "game/state_fields.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Sets only the member pointer that suits the kind, so readers switch on kind before following f,
// n, b, spr or s.
StateField Float(std::string_view name, float GameState::*m, FieldRange range) {
  StateField f{name, FieldKind::kFloat};
  f.f = m;
  f.range = range;
  return f;
}
StateField Int(std::string_view name, int32_t GameState::*m, FieldRange range) {
  StateField f{name, FieldKind::kInt};
  f.n = m;
  f.range = range;
  return f;
}
// A flag lives in an int32_t, so it is read and stored through n like an int, yet parses only as 0
// or 1 like a bool.
StateField Flag(std::string_view name, int32_t GameState::*m) {
  StateField f{name, FieldKind::kFlag};
  f.n = m;
  f.range = field_ranges::kFlag;
  return f;
}
StateField Bool(std::string_view name, bool GameState::*m) {
  StateField f{name, FieldKind::kBool};
  f.b = m;
  f.range = field_ranges::kFlag;
  return f;
}
StateField Handle(std::string_view name, olc::Sprite* Pictures::*m) {
  StateField f{name, FieldKind::kSprite};
  f.spr = m;
  return f;
}
StateField Level(std::string_view name, std::u16string GameState::*m) {
  StateField f{name, FieldKind::kLevel};
  f.s = m;
  return f;
}

// Every row of the state record, named by its code name.
std::vector<StateField> MakeFields() {
  // Each row of the .def becomes one call, so the table keeps the rows' order; the start column is
  // dropped, and the range column names a constant in field_ranges.
  return {
#define SKARROW_LEVEL(name) Level(#name, &GameState::name),
#define SKARROW_FLOAT(name, start, range) Float(#name, &GameState::name, field_ranges::range),
#define SKARROW_INT(name, start, range) Int(#name, &GameState::name, field_ranges::range),
#define SKARROW_FLAG(name, start) Flag(#name, &GameState::name),
#define SKARROW_BOOL(name, start) Bool(#name, &GameState::name),
#define SKARROW_PICTURE(handle, file, w, h, load) Handle(#handle, &Pictures::handle),
#include "game/state_record.def"
  };
}

}  // namespace

const std::vector<StateField>& StateFields() {
  // Built on the first call and then kept, so the pointers FindStateField hands out stay valid.
  static const std::vector<StateField> fields = MakeFields();
  return fields;
}

const StateField* FindStateField(std::string_view name) {
  for (const StateField& f : StateFields()) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

bool IsSettable(const StateField& field) {
  return field.kind != FieldKind::kSprite && field.kind != FieldKind::kLevel;
}

bool ParseInt(std::string_view text, int64_t* value) {
  // Twenty characters just hold the longest int64_t, -9223372036854775808 with its sign.
  if (text.empty() || text.size() > 20) return false;
  // strtoll needs a terminating zero, which a string_view does not promise.
  const std::string s(text);
  // strtoll sets errno on overflow but never clears it, so an old error would refuse a good
  // number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  // The whole text must be used: "12x" stops at the x and is refused, with *value untouched.
  if (errno != 0 || end != s.c_str() + s.size()) return false;
  *value = v;
  return true;
}

bool ParseFloat(std::string_view text, float* value) {
  if (text.empty()) return false;
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // isfinite refuses "inf" and "nan" as well as "1e99", which overflows a float to infinity.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// Tests the type only; the row's own limits are FieldValueInRange's work. After a failure *value
// may still have changed: for an int, 3000000000 is written to n before the 32-bit test refuses
// it.
bool ParseFieldValue(const StateField& field, std::string_view text, FieldValue* value,
                     std::string* why) {
  switch (field.kind) {
    case FieldKind::kFloat:
      if (ParseFloat(text, &value->f)) return true;
      *why = "a finite number is needed for " + std::string(field.name);
      return false;
    case FieldKind::kInt:
      if (ParseInt(text, &value->n) && value->n >= INT32_MIN && value->n <= INT32_MAX) return true;
      *why = "a 32-bit whole number is needed for " + std::string(field.name);
      return false;
    case FieldKind::kFlag:
    case FieldKind::kBool:
      if (ParseInt(text, &value->n) && (value->n == 0 || value->n == 1)) return true;
      *why = "0 or 1 is needed for " + std::string(field.name);
      return false;
    case FieldKind::kSprite:
    case FieldKind::kLevel:
      break;
  }
  *why = std::string(field.name) + " is not settable";
  return false;
}

bool FieldValueInRange(const StateField& field, const FieldValue& value, std::string* why) {
  // A double holds every float and 32-bit integer exactly, so no rounding shifts a value across a
  // bound. Both bounds are allowed, and a NaN fails the test.
  const double v =
      field.kind == FieldKind::kFloat ? static_cast<double>(value.f) : static_cast<double>(value.n);
  if (v >= field.range.lo && v <= field.range.hi) return true;
  char buf[96];
  if (field.kind == FieldKind::kFloat) {
    std::snprintf(buf, sizeof buf, " takes %.9g to %.9g, not %.9g", field.range.lo, field.range.hi,
                  v);
  } else {
    std::snprintf(buf, sizeof buf, " takes %.0f to %.0f, not %" PRId64, field.range.lo,
                  field.range.hi, value.n);
  }
  *why = std::string(field.name) + buf;
  return false;
}

// Checks nothing itself, so parsing and the range test come first; the cast below loses nothing
// once ParseFieldValue has accepted the number. Pictures and the map are left alone.
void StoreFieldValue(GameState& game, const StateField& field, const FieldValue& value) {
  switch (field.kind) {
    case FieldKind::kFloat:
      game.*field.f = value.f;
      break;
    case FieldKind::kInt:
    case FieldKind::kFlag:
      game.*field.n = static_cast<int32_t>(value.n);
      break;
    case FieldKind::kBool:
      game.*field.b = value.n != 0;
      break;
    case FieldKind::kSprite:
    case FieldKind::kLevel:
      break;
  }
}

bool FieldHolds(const GameState& game, const StateField& field, const FieldValue& value) {
  switch (field.kind) {
    case FieldKind::kFloat:
      return game.*field.f == value.f;
    case FieldKind::kInt:
    case FieldKind::kFlag:
      return game.*field.n == value.n;
    case FieldKind::kBool:
      // Compared as 0 or 1, so an n of 2 matches neither state, though StoreFieldValue would take
      // it as true.
      return (game.*field.b ? 1 : 0) == value.n;
    case FieldKind::kSprite:
    case FieldKind::kLevel:
      break;
  }
  return false;
}

std::string FormatFloat(float v) {
  char buf[32];
  // Nine significant digits bring any finite float back unchanged through ParseFloat: 0.1f prints
  // as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string FormatNumber(const GameState& game, const StateField& field) {
  // Only fills FormatField's parameter: picture fields are not settable, so its null handles are
  // never looked at.
  static const Pictures kNone;
  return IsSettable(field) ? FormatField(game, kNone, field) : std::string();
}

std::string FormatField(const GameState& game, const Pictures& pictures, const StateField& field) {
  switch (field.kind) {
    case FieldKind::kFloat:
      return FormatFloat(game.*field.f);
    case FieldKind::kInt:
    case FieldKind::kFlag:
      return std::to_string(game.*field.n);
    case FieldKind::kBool:
      return game.*field.b ? "1" : "0";
    case FieldKind::kSprite: {
      const olc::Sprite* s = pictures.*field.spr;
      if (s == nullptr) return "none";
      return std::to_string(s->width) + "x" + std::to_string(s->height);
    }
    case FieldKind::kLevel: {
      std::string out;
      // One byte per map character, so positions in the text match those in the map; characters
      // beyond ASCII all print alike.
      for (const char16_t c : game.*field.s) out += c < 0x80 ? static_cast<char>(c) : '?';
      return out;
    }
  }
  return {};
}
