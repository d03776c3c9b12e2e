// The page reads and writes its recordings as text in memory, the tools through streams: both
// paths must give the same commands, the same errors and the same lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "replay/run_time.h"
#include "replay/script_words.h"
#include "replay/text_out.h"

namespace {

// Puts a whole parse result into one string, so that a single comparison covers it and a failure
// shows both sides. The commands are listed after a refusal too, so both paths must also leave the
// same ones behind. A command's times enter as their count.
std::string Describe(bool bOk, const std::vector<replay::Command>& commands,
                     const std::string& error) {
  std::string out = (bOk ? "ok" : "refused: " + error) + "\n";
  for (const replay::Command& c : commands) {
    out += std::to_string(c.line) + " op " + std::to_string(int(c.op)) + " count " +
           std::to_string(c.count) + " key " + std::to_string(int(c.key)) + " times " +
           std::to_string(c.times.size()) + " text " + c.text + "\n";
  }
  return out;
}

TEST(TextPaths, ParsingTextGivesWhatParsingAStreamGives) {
  // The prefix alone is 11 bytes, so the line passes the limit whatever its value. The excess sits
  // in a comment, which leaves length as the only thing wrong.
  const std::string longLine = "frames 1 # " + std::string(replay::kMostLineBytes, 'x') + "\n";
  struct Case {
    const char* name;
    std::string script;
    replay::Reader reader;
  };
  // The script with a NUL gives its length, 9, because a string built from a bare literal would
  // end at the NUL and lose the rest of the word.
  const std::vector<Case> cases = {
      {"empty", "", replay::Reader::kTool},
      {"frames and keys", "dt 0.02\nframes 3\ndown D\nframes 2\nup D\n", replay::Reader::kTool},
      {"no newline at the end", "frames 3\ndown D", replay::Reader::kTool},
      {"every kind of white space", "frames\t2\n \v\fdown\rD\r\n\n# a comment\nup  D  # too\n",
       replay::Reader::kTool},
      {"a NUL and high bytes in a word", std::string("down D\0x\n", 9) + "tap \xc3\xa9\n",
       replay::Reader::kTool},
      {"a line too long", "frames 1\n" + longLine, replay::Reader::kTool},
      {"an unknown command", "frames 1\nfly away\n", replay::Reader::kTool},
      {"a recording cut in a line", "recording 1\nframe 0.016 0.017\nfra", replay::Reader::kPlayback},
      {"a recording without its end", "recording 1\nframe 0.016\n", replay::Reader::kPlayback},
      {"a script played back", "frames 1\n", replay::Reader::kPlayback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.script);
    // Each path fills its own vector and error, so nothing left by one can hide a difference in
    // the other.
    std::vector<replay::Command> fromStream, fromText;
    std::string streamError, textError;
    const bool bStream = replay::ParseScript(in, &fromStream, &streamError, c.reader);
    const bool bText = replay::ParseScriptText(c.script, &fromText, &textError, c.reader);
    // The stream's result is the reference: the test does not say which scripts are refused, only
    // that both paths agree. The script is cut to 80 bytes to keep the overlong line out of the
    // message.
    EXPECT_EQ(Describe(bText, fromText, textError), Describe(bStream, fromStream, streamError))
        << "script: " << c.script.substr(0, 80);
  }
}

// The words of a line, split as a stream's >> splits them (its white space is the C locale's).
TEST(TextPaths, ALineSplitsIntoTheWordsAStreamReads) {
  // The bytes 0x1c, 0x1f and 0xa0 are not white space in the C locale and must stay inside their
  // words. A leading # is an ordinary character at this level, so "#comment word" gives two words.
  const std::vector<std::string> lines = {
      "",           " ",          "down D",       "  down   D  ", "a\tb\nc\vd\fe\rf",
      "\v\f\r\t\n", "x\x1cy\x1fz", std::string("a\0b c", 5), "\xc3\xa9t\xc3\xa9 \xa0x",
      "#comment word",
  };
  for (const std::string& line : lines) {
    std::vector<std::string> streamed;
    std::istringstream in(line);
    // An empty or all-blank line never enters the loop body, so the expected list is empty.
    for (std::string w; in >> w;) streamed.push_back(w);
    const std::vector<std::string> got = replay::Words(line);
    EXPECT_EQ(got, streamed) << "line of " << line.size() << " bytes: " << replay::Shown(line, 64);
  }
}

TEST(TextPaths, ALineWrittenToAStringIsTheLineAStreamGets) {
  std::string text;
  std::ostringstream stream;
  // The list and the loop variable copy each TextOut, so a copy has to go on writing to the same
  // string or stream.
  for (replay::TextOut out : {replay::TextOut(text), replay::TextOut(stream)}) {
    // One value of each kind: literal, int, string, char, a negative 64-bit number, the largest
    // 64-bit unsigned one (2^64 - 1) and zero.
    out << "line " << 42 << ": " << std::string("got") << ' ' << int64_t(-7) << " "
        << size_t(18446744073709551615u) << " " << uint32_t(0) << "\n";
    out.flush();
    EXPECT_TRUE(out.good());
  }
  EXPECT_EQ(text, stream.str());
  // The fixed text rules out both targets being wrong in the same way.
  EXPECT_EQ(text, "line 42: got -7 18446744073709551615 0\n");
  // A TextOut built without a target drops what it is given and still reports good.
  replay::TextOut nowhere;
  nowhere << "dropped " << 1;
  EXPECT_TRUE(nowhere.good());
}

TEST(TextPaths, TimingATextRecordingGivesWhatTimingAStreamGives) {
  // Every script here must be refused, so the status and the error are the whole result to
  // compare.
  const std::vector<std::string> scripts = {
      "recording 1\nframe 0.016 0.016\nframes 30\n",  // no check of its trail: refused
      "frames 2\n",                                    // no recording
      "not a script\n",
  };
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    // The stream is used up by its one reading, so each script gets a new one, while the text path
    // reads the string itself.
    std::istringstream in(script);
    const replay::TimedRun fromStream = replay::TimeRecordingStream(in);
    const replay::TimedRun fromText = replay::TimeRecordingText(script);
    EXPECT_EQ(fromText.status, fromStream.status);
    EXPECT_EQ(fromText.error, fromStream.error);
    // Equal statuses would also hold if both paths accepted the script, so the refusal is checked
    // separately.
    EXPECT_NE(fromText.status, replay::kRunOk);
  }
}

}  // namespace
