// Every field of the state record (state_record.def) by code name, for tools and tests that set up
// scenes and read them back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/field_ranges.h"
#include "game/picture_table.h"
#include "game/state.h"

enum class FieldKind {
  kFloat,   // printed %.9g
  kInt,     // a 32-bit integer
  kFlag,    // a 32-bit integer that holds 0 or 1
  kBool,    // the one-byte boolean
  kSprite,  // an image handle: read only, printed as its size WxH ("none" while null)
  kLevel,   // the map: read only, printed as its characters; change it cell by cell instead
};

struct StateField {
  std::string_view name;
  FieldKind kind;
  float GameState::*f = nullptr;
  int32_t GameState::*n = nullptr;
  bool GameState::*b = nullptr;
  olc::Sprite* Pictures::*spr = nullptr;  // in the pictures' table
  std::u16string GameState::*s = nullptr;
  FieldRange range{0, 0};  // the values a number may be set to (flags and the boolean: 0 or 1)
};

// A value parsed for one field: the float or the integer, whichever the kind uses.
struct FieldValue {
  float f = 0.0f;
  int64_t n = 0;
};

// In the record's declaration order.
const std::vector<StateField>& StateFields();
const StateField* FindStateField(std::string_view name);

bool IsSettable(const StateField& field);
// False, with the reason, when the text is not a value of the field's kind.
bool ParseFieldValue(const StateField& field, std::string_view text, FieldValue* value,
                     std::string* why);
// False, with the reason, when the value lies outside the field's range.
bool FieldValueInRange(const StateField& field, const FieldValue& value, std::string* why);
void StoreFieldValue(GameState& game, const StateField& field, const FieldValue& value);
bool FieldHolds(const GameState& game, const StateField& field, const FieldValue& value);
std::string FormatField(const GameState& game, const Pictures& pictures, const StateField& field);
// A settable field's value (IsSettable), which the state record alone holds.
std::string FormatNumber(const GameState& game, const StateField& field);

// %.9g: enough digits to give back the same float.
std::string FormatFloat(float v);
// A whole decimal number or a finite float, with nothing after it.
bool ParseInt(std::string_view text, int64_t* value);
bool ParseFloat(std::string_view text, float* value);
