// Replay scripts written by an attacker who knows the grammar: set, dt, tile and mouse lines with
// the edges of every range, the values just past them, the extremes of the number types and words
// that are no numbers, between frames and held keys. Each script is either refused with one line
// before any frame or plays to its end with every float finite and the player in the map; in the
// sanitizer build, any overflow the accepted values could lead to stops the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/state_fields.h"
#include "replay/replay.h"
#include "test_files.h"
#include "world/level.h"

using test_files::WorkingDirectory;

namespace {

constexpr int kScripts = 2000;
constexpr uint32_t kSeed = 20261222;

// Numbers as the grammar writes them, and words that look like numbers but are none.
// Whole numbers at the edges of 32 bits, which coordinates take, and words that are none.
const char* const kExtremeInts[] = {"-2147483648", "-2147483647", "-1000000",  "-1",
                                    "0",           "-0",          "1",         "31",
                                    "1000000",     "2147483646",  "2147483647"};
const char* const kNotInts[] = {"2147483648",
                                "-2147483649",
                                "9223372036854775807",
                                "-9223372036854775808",
                                "99999999999999999999",
                                "0x7f",
                                "+3",
                                "1e3",
                                "1.5",
                                "--1",
                                "\x01"};
const char* const kHostileFloats[] = {"0",
                                      "-0",
                                      "1e-45",
                                      "-1e-45",
                                      "1.17549435e-38",
                                      "0.016666668",
                                      "0.5",
                                      "5",
                                      "3600",
                                      "5243",
                                      "1e6",
                                      "1e9",
                                      "1e20",
                                      "3.4e38",
                                      "-3.4e38",
                                      "3.40282347e38",
                                      "3.4028236e38",
                                      "1e39",
                                      "nan",
                                      "inf",
                                      "-inf",
                                      "0x1p-149",
                                      "1e",
                                      ".",
                                      "1..2",
                                      "\xff"};
// Frame lengths the tool accepts, from none to the largest float.
const char* const kFrameLengths[] = {"0",    "1e-45",  "0.001",        "0.016666668", "0.1",
                                     "1",    "5",      "60",           "3600",        "1e6",
                                     "1e20", "3.4e38", "3.40282347e38"};
const char* const kKeys[] = {"D", "A",  "Q", "RIGHT", "LEFT", "SPACE",
                             "Z", "UP", "E", "H",     "G",    "ESCAPE"};

std::string Number(double v, bool isFloat) {
  char buf[48];
  std::snprintf(buf, sizeof buf, isFloat ? "%.9g" : "%.0f", v);
  return buf;
}

class Writer {
 public:
  explicit Writer(uint32_t seed) : rng_(seed) {}

  // A script whose values are hostile with the given chance, the others valid extremes; with a
  // chance of 0, one set, dt, tile or mouse line of it has hostile values and no other.
  std::string Script(double hostility) {
    std::string s;
    const int lines = Pick(6, 20);
    const int hostileLine = hostility == 0 ? Pick(0, lines - 1) : -1;
    for (int i = 0; i < lines; ++i) {
      hostility_ = i == hostileLine ? 1.0 : hostility;
      s += (i == hostileLine ? HostileLine() : Line()) + "\n";
    }
    return s + "frames 1\nprint state\n";
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  template <size_t N>
  std::string From(const char* const (&list)[N]) {
    return list[std::uniform_int_distribution<size_t>(0, N - 1)(rng_)];
  }

  std::string Line() {
    switch (Pick(0, 9)) {
      case 0:
      case 1:
        return Set();
      case 2:
        // The longest frames cost the most work: a few of them per script.
        return "dt " + (Chance(hostility_) ? From(kHostileFloats)
                        : Chance(0.15)     ? From(kFrameLengths)
                                           : std::string("0.016666668"));
      case 3:
        return "tile " + Coordinate() + " " + Coordinate() + " " + MapCharacter();
      case 4:
        return "mouse " + Coordinate() + " " + Coordinate();
      case 5:
        return std::string(Chance(0.7) ? "down " : Chance(0.5) ? "up " : "tap ") + From(kKeys);
      case 6:
        return Chance(0.5) ? "click" : std::string("focus ") + (Chance(0.8) ? "1" : "0");
      default:
        return "frames " + std::to_string(Pick(0, 3));
    }
  }

  std::string HostileLine() {
    switch (Pick(0, 5)) {
      case 0:
        return "dt " + From(kHostileFloats);
      case 1:
        return "tile " + Coordinate() + " " + Coordinate() + " " + MapCharacter();
      case 2:
        return "mouse " + Coordinate() + " " + Coordinate();
      default:
        return Set();
    }
  }

  std::string Set() {
    const std::vector<StateField>& fields = StateFields();
    const StateField& f = fields[std::uniform_int_distribution<size_t>(0, fields.size() - 1)(rng_)];
    if (!IsSettable(f) && !Chance(hostility_)) return "frames 1";
    const bool isFloat = f.kind == FieldKind::kFloat;
    std::string value;
    if (Chance(hostility_)) {
      switch (Pick(0, 4)) {
        case 0:  // just past an end of the range
          value = isFloat ? Number(std::nextafter(static_cast<float>(f.range.hi), INFINITY), true)
                          : Number(f.range.lo - 1, false);
          break;
        case 1:
        case 2:  // a value of the field's type, far past its range
          value = isFloat ? (Chance(0.5) ? "3.4e38" : "-3.4e38")
                          : (Chance(0.5) ? "2147483647" : "-2147483648");
          break;
        case 3:
          value = Chance(0.5) ? From(kExtremeInts) : From(kNotInts);
          break;
        default:
          value = From(kHostileFloats);
          break;
      }
    } else {  // an end of the range, or anywhere within it
      const double lo = f.range.lo;
      const double hi = f.range.hi;
      const double v = Chance(0.5) ? (Chance(0.5) ? lo : hi)
                                   : std::uniform_real_distribution<double>(lo, hi)(rng_);
      value = Number(isFloat ? v : std::floor(v), isFloat);
    }
    return "set " + std::string(f.name) + " " + value;
  }

  std::string Coordinate() {
    if (Chance(hostility_)) return From(kNotInts);
    if (Chance(0.5)) return std::to_string(Pick(-3, 40));
    return From(kExtremeInts);
  }

  std::string MapCharacter() {
    if (Chance(hostility_)) return Chance(0.5) ? "\x7f" : "ab";
    return std::string(1, static_cast<char>(Pick(0x21, 0x7E)));
  }

  std::mt19937 rng_;
  double hostility_ = 0;
};

// The value of a field in print state's output, or "" when absent.
std::string Printed(const std::string& out, const std::string& name) {
  const std::string key = "\n" + name + "=";
  const size_t at = ("\n" + out).find(key);
  if (at == std::string::npos) return "";
  const size_t from = at + key.size() - 1;
  return out.substr(from, out.find('\n', from) - from);
}

TEST(HostileScripts, AreRefusedInOneLineOrPlaySoundly) {
  // With the game's pictures, which the drawing then reads at the rows and columns set.
  WorkingDirectory cwd(SKARROW_SOURCE_DIR);
  Writer writer(kSeed);
  int refused = 0;
  int played = 0;
  const double hostilities[] = {0.0, 0.0, 0.05, 0.3};
  for (int i = 0; i < kScripts; ++i) {
    const std::string script = writer.Script(hostilities[i % 4]);
    SCOPED_TRACE("script " + std::to_string(i) + ":\n" + script);
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = replay::RunReplayScript(in, out, err);
    if (status == replay::kBadScript) {
      ++refused;
      EXPECT_EQ(out.str(), "") << "a frame ran before the refusal";
      const std::string e = err.str();
      EXPECT_EQ(e.rfind("line ", 0), 0u) << e;
      EXPECT_EQ(e.find('\n'), e.size() - 1) << e;
      for (const char c : e.substr(0, e.size() - 1)) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "unprintable byte in " << replay::Shown(e, 400);
      }
      continue;
    }
    ASSERT_EQ(status, replay::kRunOk) << err.str();
    ++played;
    const std::string state = out.str();
    for (const StateField& f : StateFields()) {
      if (f.kind != FieldKind::kFloat) continue;
      const std::string v = Printed(state, std::string(f.name));
      ASSERT_NE(v, "") << f.name << " not printed";
      EXPECT_TRUE(std::isfinite(std::strtod(v.c_str(), nullptr))) << f.name << "=" << v;
    }
    const double x = std::strtod(Printed(state, "fPlayerPosX").c_str(), nullptr);
    const double y = std::strtod(Printed(state, "fPlayerPosY").c_str(), nullptr);
    EXPECT_TRUE(x >= -1 && x <= kLevelWidth + 1 && y >= -1 && y <= kLevelHeight + 1)
        << "player at (" << x << ", " << y << ")";
  }
  std::printf("%d scripts: %d refused, %d played\n", kScripts, refused, played);
  EXPECT_GT(refused, kScripts / 10) << "the hostile values reach the checks";
  EXPECT_GT(played, kScripts / 5) << "the accepted values reach the game";
}

}  // namespace
