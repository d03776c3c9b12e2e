// Tests: the board's proof of a recording: its own time and category, every refusal with the
// line that fails, the bounds checked before any frame, and proofs in several threads at once.
#include <gtest/gtest.h>

#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/names.h"
#include "board/proof.h"
#include "board/prover_pool.h"
#include "board_rig.h"

namespace {

using board::Proof;
using board::Verdict;

std::vector<int64_t> SplitsMs(const Proof& proof) {
  return std::vector<int64_t>(proof.splitsMs.begin(), proof.splitsMs.end());
}

TEST(BoardProof, PlaythroughProvesItsOwnTimeWithFiveCoins) {
  const Proof proof = board::ProveRecording(board_rig::Playthrough());
  ASSERT_EQ(proof.verdict, Verdict::kProved) << proof.error;
  EXPECT_EQ(SplitsMs(proof), (std::vector<int64_t>{46350, 56783, 65150, 65850}));
  EXPECT_EQ(proof.category, "all-coins");
}

TEST(BoardProof, LampLeftLitIsARunOfAny) {
  const Proof proof = board::ProveRecording(board_rig::FourCoinRun());
  ASSERT_EQ(proof.verdict, Verdict::kProved) << proof.error;
  EXPECT_EQ(proof.category, "any");
  EXPECT_EQ(proof.splitsMs.back(), board_rig::kPlaythroughMs);
}

// A run played in English proves the same: its recording starts with a lang line, and the proof
// loads the English pictures its checks name.
TEST(BoardProof, RunInEnglishProvesTheSame) {
  const std::string recording = board_rig::Rerecorded(
      "lang en\n" + board_rig::WithoutChecks(test_files::ReadText(board_rig::kPlaythroughScript)));
  ASSERT_NE(recording.find("\nlang en\n"), std::string::npos) << recording.substr(0, 200);
  const Proof proof = board::ProveRecording(recording);
  ASSERT_EQ(proof.verdict, Verdict::kProved) << proof.error;
  EXPECT_EQ(SplitsMs(proof), (std::vector<int64_t>{46350, 56783, 65150, 65850}));
  EXPECT_EQ(proof.category, "all-coins");
}

// A line of the playthrough replaced (or, with an empty replacement, removed everywhere).
std::string Edited(const std::string& from, const std::string& to, bool bEvery = false) {
  std::string text = board_rig::Playthrough();
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
    if (!bEvery) break;
  }
  return text;
}

std::string WithoutExpects() {
  std::string kept;
  for (const std::string& line : {board_rig::Playthrough()}) {
    size_t at = 0;
    while (at < line.size()) {
      const size_t end = line.find('\n', at);
      const std::string one = line.substr(at, end - at + 1);
      if (one.rfind("expect ", 0) != 0) kept += one;
      at = end + 1;
    }
  }
  return kept;
}

std::string RandomBytes(size_t size) {
  std::mt19937 random(35);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = char(random());
  return bytes;
}

// A whole recording of a frame line and then `frames` lines, each checked: what a tiny file can
// claim.
std::string Claiming(const std::string& frameLine, int64_t framesPerLine, int lines) {
  std::string text = "recording 1\n" + frameLine + "\n";
  for (int i = 0; i < lines; ++i) text += "frames " + std::to_string(framesPerLine) + "\n";
  return text + "expect trail 0123456789abcdef\nend\n";
}

TEST(BoardProof, RefusalsSayTheLineThatFails) {
  struct Case {
    const char* what;
    std::string text;
    Verdict verdict;
    std::string error;  // the start of the one line
  };
  const std::vector<Case> cases = {
      {"random bytes", RandomBytes(4096), Verdict::kNotRecording, "not a recording"},
      {"nothing", "", Verdict::kNotRecording, "not a recording"},
      {"a script that is no recording", "frames 60\nexpect nCoins 0\n", Verdict::kNotRecording,
       "not a recording"},
      {"one frame fewer", Edited("frames 59\n", "frames 58\n"), Verdict::kRefused,
       "line 333: expected fIdleTimer"},
      {"a coin count edited", Edited("expect nCoins 2\n", "expect nCoins 5\n"), Verdict::kRefused,
       "line 321: expected nCoins 5, got 2"},
      {"without its expect lines", WithoutExpects(), Verdict::kRefused,
       "line 273: a recording's end must follow its check of the trail"},
      {"a shot line", Edited("frames 59\n", "frames 59\nshot /tmp/board-victim.png\n"),
       Verdict::kRefused,
       "line 6: a recording played back holds only what the recorder writes, not 'shot'"},
      {"cut before its end", Edited("\nend\n", "\n"), Verdict::kRefused,
       "line 340: the recording is cut"},
      {"frames shorter than a millisecond", Claiming("frame 0.0005", 100, 1), Verdict::kRefused,
       "line 2: a frame of 0.000500 s, shorter than the recorder's shortest"},
      {"a zero frame", Edited("frame 0.016666668\n", "frame 0\n"), Verdict::kRefused,
       "line 4: a frame of 0.000000 s"},
      {"ten million short frames claimed", Claiming("frame 0.001", 99999, 100), Verdict::kRefused,
       "line 39: refused before any frame: the recording runs more than 3600000 frames"},
      {"ten million frames claimed", Claiming("frame 0.016666668", 99999, 100), Verdict::kRefused,
       "line 7: refused before any frame: the recording runs more than 7200 s of game time"},
      {"three hours claimed", Claiming("frame 1", 5000, 3), Verdict::kRefused,
       "line 4: refused before any frame: the recording runs more than 7200 s"},
      {"the first seconds only", board_rig::ShortRun(), Verdict::kRefused,
       "the run does not reach the end of the way"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Proof proof = board::ProveRecording(c.text);
    EXPECT_EQ(proof.verdict, c.verdict) << "error: " << proof.error;
    EXPECT_EQ(proof.error.substr(0, c.error.size()), c.error) << "whole: " << proof.error;
    EXPECT_EQ(proof.error.find('\n'), std::string::npos) << proof.error;
  }
}

// The bounds are checked before any frame runs: a recording claiming ten million frames is
// refused at once, not after minutes of replay.
TEST(BoardProof, BoundsRefuseBeforeAnyFrameRuns) {
  const auto start = std::chrono::steady_clock::now();
  const Proof proof = board::ProveRecording(Claiming("frame 0.016666668", 9999999, 1));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(proof.verdict, Verdict::kRefused);
  // Replaying them would take minutes; a refusal from the reading alone takes far less.
  EXPECT_LT(seconds, 5.0) << proof.error;
}

// The pool proves recordings on several threads at once and each gets its own answer (run under
// ThreadSanitizer by the sanitizer stage, where a shared game state shows as a race).
TEST(BoardProof, ProofsInParallelThreadsAgree) {
  constexpr int kWorkers = 8;
  constexpr int kProofs = 16;
  board::ProverPool pool(kWorkers);
  const std::string five = board_rig::Playthrough();
  const std::string edited = Edited("expect nCoins 2\n", "expect nCoins 5\n");
  std::vector<std::future<Proof>> proofs;
  for (int i = 0; i < kProofs; ++i) proofs.push_back(pool.Prove(i % 4 == 3 ? edited : five));
  for (int i = 0; i < kProofs; ++i) {
    SCOPED_TRACE("proof " + std::to_string(i));
    const Proof proof = proofs[size_t(i)].get();
    if (i % 4 == 3) {
      EXPECT_EQ(proof.verdict, Verdict::kRefused);
      EXPECT_EQ(proof.error, "line 321: expected nCoins 5, got 2");
    } else {
      ASSERT_EQ(proof.verdict, Verdict::kProved) << proof.error;
      EXPECT_EQ(SplitsMs(proof), (std::vector<int64_t>{46350, 56783, 65150, 65850}));
    }
  }
}

TEST(BoardNames, WhatANameMayBe) {
  struct Case {
    std::string name;
    bool bTaken;
  };
  const std::vector<Case> cases = {
      {"Alice", true},
      {"a", true},
      {"Jean-Luc_2.0 fast", true},
      {std::string(24, 'x'), true},
      {std::string(25, 'x'), false},
      {"", false},
      {"<b>bold</b>", false},
      {"a\"b", false},
      {"tab\there", false},
      {" lead", false},
      {"trail ", false},
      {"Ren\xc3\xa9", false},  // letters beyond ASCII are refused, not mangled
      {std::string("nul\0x", 5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name '" + c.name + "'");
    const std::string why = board::NameRefusal(c.name);
    EXPECT_EQ(why.empty(), c.bTaken) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
  }
}

}  // namespace
