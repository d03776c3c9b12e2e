// The replay tool as a reader of scripts from anywhere: every limit refuses with status 2 and one
// line before any frame, each outcome has a status of its own, and no message echoes a word whole
// or a byte that is not printable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/state_fields.h"
#include "replay/replay.h"
#include "test_files.h"

using test_files::BytesReadSoFar;

namespace {

namespace fs = std::filesystem;

// What a replay leaves behind: the returned status and the full text of both streams. They are
// kept apart, so a test can demand that stdout stayed empty while stderr holds the one line.
struct ReplayRun {
  int status;
  std::string out, err;
};

// Runs the script from memory. The stream is built from a std::string, so zero bytes inside the
// script reach the reader instead of ending it.
ReplayRun RunScript(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = replay::RunReplayScript(in, out, err);
  return {status, out.str(), err.str()};
}

// Goes through the path-taking entry, so opening the file and its errors are part of what is
// tested.
ReplayRun RunFile(const std::string& path) {
  std::ostringstream out, err;
  const int status = replay::RunReplayFile(path, out, err);
  return {status, out.str(), err.str()};
}

// One line, every byte of it printable ASCII.
::testing::AssertionResult OnePrintableLine(const std::string& err) {
  // The first newline must also be the last byte. The empty test has to come first: for an empty
  // string size() - 1 wraps to npos, which is also what find returns, and the comparison alone
  // would let it pass.
  if (err.empty() || err.find('\n') != err.size() - 1) {
    return ::testing::AssertionFailure() << "not exactly one line: " << replay::Shown(err);
  }
  // Stops one short of the end, because the closing newline is itself below 0x20 and would fail
  // the check.
  for (size_t i = 0; i + 1 < err.size(); ++i) {
    // Where char is signed, a byte such as 0xFF would otherwise be reported as -1 rather than 255.
    const unsigned char c = static_cast<unsigned char>(err[i]);
    if (c < 0x20 || c >= 0x7F) {
      return ::testing::AssertionFailure()
             << "byte " << int(c) << " at " << i << ": " << replay::Shown(err);
    }
  }
  return ::testing::AssertionSuccess();
}

std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The counter's own case for a negative count stays reachable from a script: shown once, then 0.
TEST(ReplayLimits, ANegativeCoinCountIsSetAndTheCounterClearsIt) {
  // The count is set after a first frame, and one more frame must bring it to 0. A count left at
  // -1 would fail the expect and give a nonzero status.
  const ReplayRun r = RunScript("frames 1\nset nCoins -1\nset bCoinCounterShown 1\nframes 1\n"
                                "expect nCoins 0\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// Every refusal: status 2, nothing run or printed, one printable line that starts as given.
TEST(ReplayLimits, BadScriptsAreRefusedWithTheLineAndAShortPrintableReason) {
  // 4 + 1 + 3000 = 3005 bytes, the size quoted in the message for the hostile command. The zero
  // byte is added as a string of its own, since a literal would end at it. The word stays below
  // the 4096-byte line limit, so it is the word that gets refused and not the line's length.
  const std::string hostileWord = "k\x01\x7f\xff" + std::string(1, '\0') + std::string(3000, 'x');
  // The lines before the culprit, after which a frame would have run and printed.
  const std::string before = "frames 1\nprint nRoom\n";
  const std::string comment = "# a comment of some forty bytes or so\n";
  // The division rounds down, so the comments alone fall short of the limit and the 21 bytes of
  // `before` carry the script past it: 110376 comments of 38 bytes make 4194288, and with 21 more
  // 4194309, five over 4194304.
  const std::string longScript =
      before + Repeat(comment, replay::kMostScriptBytes / comment.size());
  // The line within which the script passes the most bytes, counting from 1.
  size_t lineOfTheLastByte = 1;
  for (size_t i = 0; i < replay::kMostScriptBytes; ++i) {
    if (longScript[i] == '\n') ++lineOfTheLastByte;
  }
  struct Case {
    const char* what;
    std::string script;
    std::string want;  // the start of the message
  };
  const Case cases[] = {
      {"a line past the longest", before + std::string(replay::kMostLineBytes + 1, 'a') + "\n",
       "line 3: the line is longer than 4096 bytes"},
      {"the longest line's length, no newline at the end", before + std::string(5000, ' '),
       "line 3: the line is longer than 4096 bytes"},
      {"a script past the longest", longScript,
       "line " + std::to_string(lineOfTheLastByte) + ": the script is longer than 4194304 bytes"},
      {"frames past the most", before + "frames 10000001\n",
       "line 3: frames takes at most 10000000 at a time, not 10000001"},
      {"frames near 2^63", before + "frames 9223372036854775807\n",
       "line 3: frames takes at most 10000000 at a time"},
      {"an integer field far past its range", before + "set nPlayerCol 2147483647\n",
       "line 3: nPlayerCol takes 0 to 5, not 2147483647"},
      {"a coin count far below nothing", before + "set nCoins -1000\n",
       "line 3: nCoins takes -999 to 999, not -1000"},
      {"a position far outside the map", before + "set fPlayerPosX 3e38\n",
       "line 3: fPlayerPosX takes 0 to 29, not 3.00000001e+38"},
      {"a speed near the largest float", before + "set fPlayerVelY -3.4e38\n",
       "line 3: fPlayerVelY takes -1000 to 1000, not -3.39999995e+38"},
      {"a timer below zero", before + "set fLampTimer -1\n", "line 3: fLampTimer takes 0 to 1e+09"},
      {"a hostile command", before + hostileWord + "\n",
       "line 3: unknown command 'k\\x01\\x7F\\xFF\\x00xxxxxxxxxxxxxxxxxxxxxxxxxxx'... (3005 "
       "bytes)"},
      {"a hostile key", before + "down " + hostileWord + "\n", "line 3: unknown key 'k\\x01"},
      {"a hostile field", before + "set " + hostileWord + " 1\n", "line 3: unknown field 'k\\x01"},
      {"a hostile tile character", before + "tile 1 1 " + hostileWord + "\n",
       "line 3: tile needs one printable character, not 'k\\x01"},
      {"a hostile print item", before + "print tile(" + hostileWord + ")\n",
       "line 3: malformed 'tile(k\\x01"},
      {"a hostile word after a command", before + "click " + hostileWord + "\n",
       "line 3: unexpected 'k\\x01"},
      {"a hostile recording version", "recording " + hostileWord + "\n",
       "line 1: a recording of version 'k\\x01"},
      {"a hostile pad button", before + "pad " + hostileWord + " down\n",
       "line 3: unknown pad button 'k\\x01"},
      {"a hostile pad direction", before + "pad A " + hostileWord + "\n",
       "line 3: pad needs down or up, not 'k\\x01"},
      {"a hostile trail", before + "expect trail " + hostileWord + "\n",
       "line 3: expect trail needs 16 hexadecimal digits, not 'k\\x01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReplayRun r = RunScript(c.script);
    EXPECT_EQ(r.status, replay::kBadScript);
    // `before` prints nRoom after a frame, so output here would mean that the script began to run
    // before its later lines were checked.
    EXPECT_EQ(r.out, "") << "a frame ran before the check";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: 0 on a match, npos otherwise.
    EXPECT_EQ(r.err.rfind(c.want, 0), 0u) << "want: " << c.want << "\ngot:  " << r.err;
    EXPECT_TRUE(OnePrintableLine(r.err));
    EXPECT_LT(r.err.size(), 200u) << "the message echoes too much";
  }
}

// Every settable number takes both ends of its range and nothing past them; the game then plays
// from the ends (the sanitizer build would stop on any overflow they lead to).
TEST(ReplayLimits, SetTakesEachFieldsRangeAndTheGamePlaysOnFromItsEnds) {
  int checked = 0;
  for (const StateField& f : StateFields()) {
    if (!IsSettable(f)) continue;
    ++checked;
    const bool isFloat = f.kind == FieldKind::kFloat;
    // Nine significant digits are enough for a float to survive the trip through text; whole
    // numbers are written without a point or an exponent.
    const auto text = [&](double v) {
      char buf[48];
      if (isFloat) {
        std::snprintf(buf, sizeof buf, "%.9g", v);
      } else {
        std::snprintf(buf, sizeof buf, "%.0f", v);
      }
      return std::string(buf);
    };
    // The nearest refused value: one float step outside, or one whole number. The step is taken as
    // a float because a double's step would vanish in nine digits. Above 29 it gives 29.0000019;
    // for an integer range of 0 to 5 the neighbours are -1 and 6.
    const double below =
        isFloat ? std::nextafter(static_cast<float>(f.range.lo), -INFINITY) : f.range.lo - 1;
    const double above =
        isFloat ? std::nextafter(static_cast<float>(f.range.hi), INFINITY) : f.range.hi + 1;
    for (const double v : {f.range.lo, f.range.hi}) {
      SCOPED_TRACE("set " + std::string(f.name) + " " + text(v));
      // Only one field is at its end in each run. Both directions, a jump and three long frames
      // then give the extreme value a chance to spread into the rest of the state.
      const ReplayRun r = RunScript("set " + std::string(f.name) + " " + text(v) +
                                    "\ndown D\ndown SPACE\nframes 30\ndt 0.7\nframes 3\nup D\n"
                                    "down A\nframes 30\nprint state\n");
      EXPECT_EQ(r.status, replay::kRunOk) << r.err;
      // A value that stopped being finite would show up as nan or inf in the printed state.
      EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
      EXPECT_EQ(r.out.find("inf"), std::string::npos) << r.out;
    }
    for (const double v : {below, above}) {
      SCOPED_TRACE("set " + std::string(f.name) + " " + text(v));
      const ReplayRun r = RunScript("set " + std::string(f.name) + " " + text(v) + "\n");
      EXPECT_EQ(r.status, replay::kBadScript);
      // Two-valued fields are refused in words of their own; the others name their range, which
      // differs by field, so the match ends at "takes".
      const bool flag = f.kind == FieldKind::kFlag || f.kind == FieldKind::kBool;
      const std::string want = "line 1: " + (flag ? "0 or 1 is needed for " + std::string(f.name)
                                                  : std::string(f.name) + " takes ");
      EXPECT_EQ(r.err.rfind(want, 0), 0u) << r.err;
    }
  }
  // Guards against a loop that skipped everything and so passed without testing.
  EXPECT_GT(checked, 30) << "the field table lists the record's numbers";
}

TEST(ReplayLimits, ScriptFilesThatCannotBeReadAreOneLine) {
  const test_files::ScratchFolder scratch("skarrow-replay-limits");
  ASSERT_FALSE(scratch.Path().empty());
  const fs::path& dir = scratch.Path();
  struct Case {
    const char* what;
    std::string path;
    std::string want;
  };
  const Case cases[] = {
      {"a folder", dir.string(), "cannot read the script '" + dir.string() + "': Is a directory"},
      {"a missing file", (dir / "none.txt").string(),
       "cannot read the script '" + (dir / "none.txt").string() + "': No such file or directory"},
      // No newline ever: the reader stops after the longest line, having read little.
      {"an endless file of zeros", "/dev/zero", "line 1: the line is longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter is cumulative, so only the difference belongs to this run. The bound of 1 MiB
    // leaves ample room for buffering, yet a reader that first loaded the whole file would never
    // come back from /dev/zero.
    const uint64_t before = BytesReadSoFar();
    const ReplayRun r = RunFile(c.path);
    EXPECT_LT(BytesReadSoFar() - before, uint64_t(1) << 20);
    EXPECT_EQ(r.status, replay::kBadScript);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(c.want, 0), 0u) << "want: " << c.want << "\ngot:  " << r.err;
    EXPECT_TRUE(OnePrintableLine(r.err));
  }
}

// Each way a run ends has its status, and the usage names every one of them.
TEST(ReplayLimits, EachOutcomeHasItsOwnDocumentedStatus) {
  struct Case {
    const char* what;
    std::string script;
    int want;
  };
  const Case cases[] = {
      {"done", "frames 2\nexpect nRoom 1\n", replay::kRunOk},
      {"a bad line", "frames 2\nframes x\n", replay::kBadScript},
      {"a failed expect", "frames 2\nexpect nRoom 3\n", replay::kExpectFailed},
      {"a picture that cannot be written", "frames 2\nscreen /nonexistent/folder/out.png\n",
       replay::kCannotWrite},
  };
  const std::string usage = replay::Usage();
  std::vector<int> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::testing::internal::CaptureStderr();  // the picture writer's own line
    const ReplayRun r = RunScript(c.script);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.status, c.want) << r.err;
    // The line break and the spaces on both sides tie the number to the start of a usage row, so a
    // digit elsewhere in the text does not count.
    EXPECT_NE(usage.find("\n  " + std::to_string(c.want) + "  "), std::string::npos) << usage;
    // Compared before this status is added to the list; the other way round each case would clash
    // with itself.
    for (const int s : seen) EXPECT_NE(s, c.want) << "two outcomes share a status";
    seen.push_back(c.want);
  }
  EXPECT_NE(replay::kExpectFailed, 1) << "1 is what the sanitizers end a run with";
  EXPECT_NE(usage.find("1 is a sanitizer's report"), std::string::npos);
}

}  // namespace
