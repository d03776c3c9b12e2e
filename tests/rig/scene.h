// Reading back what a frame drew: its texts and pixels described, and a fixture on the one rig.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "game_rig.h"

namespace scene {

inline std::string Describe(const olc::DecalText& t) {
  std::ostringstream out;
  out << '"' << t.text << "\" at (" << t.pos.x << ", " << t.pos.y << ") colour (" << int(t.colour.r)
      << ", " << int(t.colour.g) << ", " << int(t.colour.b) << ", " << int(t.colour.a)
      << ") scale (" << t.scale.x << ", " << t.scale.y << ")";
  return out.str();
}

inline std::string DescribeAll(const std::vector<olc::DecalText>& texts) {
  std::string s;
  for (const olc::DecalText& t : texts) s += "\n  " + Describe(t);
  return texts.empty() ? std::string("\n  (no text)") : s;
}

inline std::string Describe(olc::Pixel p) {
  std::ostringstream out;
  out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
  return out.str();
}

// What a text call should have been.
struct ExpectedText {
  std::string text;
  float x;
  float y;
  olc::Pixel colour;
  float sx;
  float sy;
};

inline bool Matches(const olc::DecalText& t, const ExpectedText& e) {
  return t.text == e.text && t.pos.x == e.x && t.pos.y == e.y && t.colour == e.colour &&
         t.scale.x == e.sx && t.scale.y == e.sy;
}

inline std::string Describe(const ExpectedText& e) {
  return Describe(olc::DecalText{{e.x, e.y}, e.text, e.colour, {e.sx, e.sy}});
}

inline const olc::DecalText* FindText(const std::vector<olc::DecalText>& texts,
                                      const std::string& s) {
  for (const olc::DecalText& t : texts) {
    if (t.text == s) return &t;
  }
  return nullptr;
}

// The frame's texts contain exactly these calls as a run in this order (other texts, such as the
// coin counter, may come before or after).
inline ::testing::AssertionResult HasRun(const std::vector<olc::DecalText>& texts,
                                         const std::vector<ExpectedText>& run) {
  for (size_t start = 0; start + run.size() <= texts.size(); ++start) {
    bool all = true;
    for (size_t i = 0; i < run.size() && all; ++i) all = Matches(texts[start + i], run[i]);
    if (all) return ::testing::AssertionSuccess();
  }
  std::string want;
  for (const ExpectedText& e : run) want += "\n  " + Describe(e);
  return ::testing::AssertionFailure()
         << "expected the run:" << want << "\ngot:" << DescribeAll(texts);
}

// A sprite of one colour, written into the game's own image so that its handle stays the game's.
inline void Paint(olc::Sprite* sprite, int32_t w, int32_t h, olc::Pixel p) {
  ASSERT_NE(sprite, nullptr);
  *sprite = olc::Sprite(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) sprite->SetPixel(x, y, p);
  }
}

// The rig as a test fixture: each test builds its scene on a fresh game.
class Scene : public ::testing::Test, protected GameRig {
 protected:
  olc::Headless& twin = h;
};

constexpr olc::Pixel kBrown(61, 36, 10);

}  // namespace scene
