#include "game/state_fields.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

StateField Float(std::string_view name, float SkarrowCave::*m) {
  StateField f{name, FieldKind::kFloat};
  f.f = m;
  return f;
}
StateField Int(std::string_view name, int32_t SkarrowCave::*m) {
  StateField f{name, FieldKind::kInt};
  f.n = m;
  return f;
}
StateField Flag(std::string_view name, int32_t SkarrowCave::*m) {
  StateField f{name, FieldKind::kFlag};
  f.n = m;
  return f;
}
StateField Bool(std::string_view name, bool SkarrowCave::*m) {
  StateField f{name, FieldKind::kBool};
  f.b = m;
  return f;
}
StateField Handle(std::string_view name, olc::Sprite* SkarrowCave::*m) {
  StateField f{name, FieldKind::kSprite};
  f.spr = m;
  return f;
}
StateField Level(std::string_view name, std::u16string SkarrowCave::*m) {
  StateField f{name, FieldKind::kLevel};
  f.s = m;
  return f;
}

#define SC_FIELD(kind, name) kind(#name, &SkarrowCave::name)

std::vector<StateField> MakeFields() {
  return {
      SC_FIELD(Level, sLevel),
      SC_FIELD(Int, nLevelWidth),
      SC_FIELD(Int, nLevelHeight),
      SC_FIELD(Float, fPlayerPosX),
      SC_FIELD(Float, fPlayerPosY),
      SC_FIELD(Float, fPlayerVelX),
      SC_FIELD(Float, fPlayerVelY),
      SC_FIELD(Bool, bPlayerOnGround),
      SC_FIELD(Float, fCameraPosX),
      SC_FIELD(Float, fCameraPosY),
      SC_FIELD(Handle, sprPlayer),
      SC_FIELD(Handle, sprJumping),
      SC_FIELD(Handle, sprSky),
      SC_FIELD(Handle, sprStone),
      SC_FIELD(Handle, sprDinoSign),
      SC_FIELD(Handle, sprHintSign),
      SC_FIELD(Handle, sprChest),
      SC_FIELD(Handle, sprPensement),
      SC_FIELD(Handle, sprDoor0),
      SC_FIELD(Handle, sprDoor1),
      SC_FIELD(Handle, sprSoonSign),
      SC_FIELD(Handle, sprBalance),
      SC_FIELD(Handle, sprTrapdoor),
      SC_FIELD(Handle, sprTrapdoorOpen),
      SC_FIELD(Handle, sprHiddenTrapDoor),
      SC_FIELD(Handle, sprFakeStone),
      SC_FIELD(Handle, sprIndice),
      SC_FIELD(Handle, sprBalancePuzzle),
      SC_FIELD(Handle, sprEKey),
      SC_FIELD(Handle, sprPanneauDinoHUD),
      SC_FIELD(Handle, sprPanneauHintHUD),
      SC_FIELD(Handle, sprLampCoin),
      SC_FIELD(Handle, sprLampCoinOff),
      SC_FIELD(Handle, sprMenu),
      SC_FIELD(Handle, sprPopup),
      SC_FIELD(Handle, sprBoutonOui),
      SC_FIELD(Handle, sprBoutonNon),
      SC_FIELD(Handle, sprCoinHUD),
      SC_FIELD(Int, nPlayerCol),
      SC_FIELD(Int, nPlayerRow),
      SC_FIELD(Int, nChestRow),
      SC_FIELD(Int, nCarry),
      SC_FIELD(Int, nPlayMode),
      SC_FIELD(Int, nEKeyFrame),
      SC_FIELD(Flag, bHintPanelOpen),
      SC_FIELD(Flag, bDinoPanelOpen),
      SC_FIELD(Flag, bHintSignRead),
      SC_FIELD(Flag, bDinoSignRead),
      SC_FIELD(Int, nCoins),
      SC_FIELD(Int, nLampFrame),
      SC_FIELD(Float, fPlayerCenterX),
      SC_FIELD(Float, fPlayerCenterY),
      SC_FIELD(Flag, bCoinPopupOpen),
      SC_FIELD(Flag, bMenuOpen),
      SC_FIELD(Int, nHintsUnlocked),
      SC_FIELD(Int, nMenuTab),
      SC_FIELD(Int, nRoom),
      SC_FIELD(Flag, bCoinCounterShown),
      SC_FIELD(Float, fWalkLeftTimer),
      SC_FIELD(Float, fWalkRightTimer),
      SC_FIELD(Float, fIdleTimer),
      SC_FIELD(Float, fAirTimer),
      SC_FIELD(Float, fMenuTimer),
      SC_FIELD(Float, fPopupTimer),
      SC_FIELD(Float, fLampTimer),
      SC_FIELD(Float, fEKeyTimer),
  };
}

#undef SC_FIELD

}  // namespace

const std::vector<StateField>& StateFields() {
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
  if (text.empty() || text.size() > 20) return false;
  const std::string s(text);
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || end != s.c_str() + s.size()) return false;
  *value = v;
  return true;
}

bool ParseFloat(std::string_view text, float* value) {
  if (text.empty()) return false;
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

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

void StoreFieldValue(SkarrowCave& game, const StateField& field, const FieldValue& value) {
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

bool FieldHolds(const SkarrowCave& game, const StateField& field, const FieldValue& value) {
  switch (field.kind) {
    case FieldKind::kFloat:
      return game.*field.f == value.f;
    case FieldKind::kInt:
    case FieldKind::kFlag:
      return game.*field.n == value.n;
    case FieldKind::kBool:
      return (game.*field.b ? 1 : 0) == value.n;
    case FieldKind::kSprite:
    case FieldKind::kLevel:
      break;
  }
  return false;
}

std::string FormatFloat(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string FormatField(const SkarrowCave& game, const StateField& field) {
  switch (field.kind) {
    case FieldKind::kFloat:
      return FormatFloat(game.*field.f);
    case FieldKind::kInt:
    case FieldKind::kFlag:
      return std::to_string(game.*field.n);
    case FieldKind::kBool:
      return game.*field.b ? "1" : "0";
    case FieldKind::kSprite: {
      const olc::Sprite* s = game.*field.spr;
      if (s == nullptr) return "none";
      return std::to_string(s->width) + "x" + std::to_string(s->height);
    }
    case FieldKind::kLevel: {
      std::string out;
      for (const char16_t c : game.*field.s) out += c < 0x80 ? static_cast<char>(c) : '?';
      return out;
    }
  }
  return {};
}
