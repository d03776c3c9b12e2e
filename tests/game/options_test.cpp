// The command line: good and bad arguments, and the usage text built from the same table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/options.h"
#include "game/output_path.h"

namespace {

struct OptionCase {
  std::vector<std::string> args;
  bool ok;
  bool help;
  // Matched as a substring, so a case need not fix the whole wording of the error. It is read only
  // when ok is false.
  std::string error;  // a part of the one-line error, when !ok
};

TEST(Options, ParsesTheTableAndRefusesEverythingElse) {
  const OptionCase cases[] = {
      {{}, true, false, ""},
      {{"--help"}, true, true, ""},
      {{"--help", "--help"}, true, true, ""},
      {{"--nope"}, false, false, "unknown option '--nope'"},
      {{"-h"}, false, false, "unknown option '-h'"},
      {{"help"}, false, false, "unknown option 'help'"},
      {{""}, false, false, "unknown option ''"},
  };
  for (const OptionCase& c : cases) {
    std::string joined;
    // Brackets keep the arguments apart in a failure trace: two --help arguments show as
    // [--help][--help].
    for (const std::string& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE("args " + joined);
    const ParsedOptions p = ParseProgramOptions(c.args);
    EXPECT_EQ(p.ok, c.ok) << "error: " << p.error;
    // Checked for refused command lines too: a parse that fails must leave bHelp false.
    EXPECT_EQ(p.options.bHelp, c.help);
    if (!c.ok) {
      EXPECT_NE(p.error.find(c.error), std::string::npos)
          << "expected the error to contain \"" << c.error << "\", got \"" << p.error << "\"";
      // The error has to stay a single line, so a message that gains a line break fails here.
      EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line, got \"" << p.error << "\"";
    }
  }
}

TEST(Options, UsageListsEveryOption) {
  const std::string usage = ProgramUsage("skarrow-cave");
  // With a start position of 0, rfind can match only at index 0, so this tests that the text
  // begins with the usage line.
  EXPECT_EQ(usage.rfind("usage: skarrow-cave", 0), 0u) << usage;
  EXPECT_NE(usage.find("--help"), std::string::npos) << usage;
}

// The variable belongs to the whole process, so the test unsets it before the first check and
// again at the end; otherwise a value from the shell would decide the first result, and the last
// value set here would reach later tests.
TEST(OutputPath, RelativePathsGoToTheCallersDirectory) {
  ::unsetenv("SKARROW_CALLER_DIR");
  EXPECT_EQ(ResolveOutputPath("shot.png"), "shot.png");
  ::setenv("SKARROW_CALLER_DIR", "/home/player", 1);
  EXPECT_EQ(ResolveOutputPath("shot.png"), "/home/player/shot.png");
  EXPECT_EQ(ResolveOutputPath("runs/a.replay"), "/home/player/runs/a.replay");
  EXPECT_EQ(ResolveOutputPath("/tmp/shot.png"), "/tmp/shot.png");
  ::setenv("SKARROW_CALLER_DIR", "/home/player/", 1);
  // A directory that already ends in a slash gets no second one.
  EXPECT_EQ(ResolveOutputPath("shot.png"), "/home/player/shot.png");
  ::setenv("SKARROW_CALLER_DIR", "", 1);
  EXPECT_EQ(ResolveOutputPath("shot.png"), "shot.png");
  ::unsetenv("SKARROW_CALLER_DIR");
}

}  // namespace
