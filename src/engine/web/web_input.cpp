#include "web_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace olc {
namespace {

struct CodeKey {
  std::string_view code;
  Key key;
};

// Keys named by their physical code: the same on every layout.
constexpr std::array<CodeKey, 21> kCodeKeys = {{
    {"ArrowUp", Key::UP},        {"ArrowDown", Key::DOWN},      {"ArrowLeft", Key::LEFT},
    {"ArrowRight", Key::RIGHT},  {"Space", Key::SPACE},         {"Tab", Key::TAB},
    {"ShiftLeft", Key::SHIFT},   {"ShiftRight", Key::SHIFT},    {"ControlLeft", Key::CTRL},
    {"ControlRight", Key::CTRL}, {"Insert", Key::INS},          {"Delete", Key::DEL},
    {"Home", Key::HOME},         {"End", Key::END},             {"PageUp", Key::PGUP},
    {"PageDown", Key::PGDN},     {"Backspace", Key::BACK},      {"Escape", Key::ESCAPE},
    {"Enter", Key::ENTER},       {"NumpadEnter", Key::ENTER},   {"", Key::NONE},
}};

Key Offset(Key first, int by) {
  return Key(int(first) + by);
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

Key KeyFromDom(const std::string& key, const std::string& code) {
  if (key.size() == 1 && IsAsciiLetter(key[0])) {
    const char lower = char(key[0] | 0x20);
    return Offset(Key::A, lower - 'a');
  }
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return Offset(Key::K0, key[0] - '0');
  // "F1" to "F12" by code; "F13" and beyond are not the engine's.
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    const std::string_view digits(code.c_str() + 1, code.size() - 1);
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      const int n = std::stoi(std::string(digits));
      if (n >= 1 && n <= 12) return Offset(Key::F1, n - 1);
      return Key::NONE;
    }
  }
  for (const CodeKey& c : kCodeKeys) {
    if (!c.code.empty() && code == c.code) return c.key;
  }
  // The digit row on layouts that put punctuation there, and letters on layouts without Latin
  // letters, by the key's place.
  if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9') {
    return Offset(Key::K0, code[5] - '0');
  }
  // A key that types no ASCII character at all ("я", "Dead") is known by its place; one that
  // types punctuation (AZERTY's "," on the place of M) is not a letter.
  const bool typesAscii = key.size() == 1 && (unsigned char)key[0] < 0x80;
  if (!typesAscii && code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' &&
      code[3] <= 'Z') {
    return Offset(Key::A, code[3] - 'A');
  }
  return Key::NONE;
}

bool KeepsBrowserMeaning(Key key, bool ctrl, bool alt, bool meta) {
  if (key == Key::NONE) return true;
  if (key >= Key::F1 && key <= Key::F12) return true;
  return ctrl || alt || meta;
}

int32_t EngineButtonFromDom(int32_t domButton) {
  switch (domButton) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 1;
    case 3:
      return 3;
    case 4:
      return 4;
    default:
      return -1;
  }
}

int32_t CanvasToScreen(double pos, double size, int32_t screenSize) {
  if (!(size > 0.0) || screenSize <= 0 || !(pos > 0.0)) return 0;
  const double screenPos = std::floor(pos * double(screenSize) / size);
  return screenPos >= double(screenSize - 1) ? screenSize - 1 : int32_t(screenPos);
}

CssSize FitCanvas(int32_t pictureW, int32_t pictureH, double viewW, double viewH,
                  double devicePixelRatio) {
  if (pictureW <= 0 || pictureH <= 0 || !(viewW > 0.0) || !(viewH > 0.0)) return {};
  if (viewW >= pictureW && viewH >= pictureH) return {double(pictureW), double(pictureH)};
  const double dpr = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
  const double scale = std::min(viewW / pictureW, viewH / pictureH);
  // Whole device pixels, each side rounded down so that the canvas never overflows.
  const double deviceW = std::max(1.0, std::floor(pictureW * scale * dpr));
  const double deviceH = std::max(1.0, std::floor(pictureH * scale * dpr));
  return {deviceW / dpr, deviceH / dpr};
}

bool HeldCodes::Down(const std::string& code, Key key) {
  const bool wasUp =
      std::none_of(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
  const bool codeHeld =
      std::any_of(held_.begin(), held_.end(), [&code](const Held& h) { return h.code == code; });
  if (!codeHeld) held_.push_back({code, key});
  return wasUp;
}

bool HeldCodes::Up(const std::string& code, Key key) {
  held_.erase(std::remove_if(held_.begin(), held_.end(),
                             [&code](const Held& h) { return h.code == code; }),
              held_.end());
  return std::none_of(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
}

}  // namespace olc
