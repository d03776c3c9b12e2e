// The command line: good and bad arguments, and the usage text built from the same table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "program/options.h"
#include "program/output_path.h"

namespace {

// Runs argument lists through ParseProgramOptions and compares the result with tables of cases,
// then checks the usage text and the resolving of output paths. The table tests share one path:
// ParsedAsExpected checks acceptance and the error line, and the test compares the options it
// cares about from the returned value. Two tests also change environment variables, which belong
// to the whole process, so they put them back or unset them before they end.
std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& a : args) joined += "[" + a + "]";
  return joined;
}

// Parses the arguments and checks what every case checks: accepted or refused as expected, and a
// refusal's one line holding the expected words. The caller checks the options themselves.
ParsedOptions ParsedAsExpected(const std::vector<std::string>& args, bool ok,
                               const std::string& error) {
  const ParsedOptions p = ParseProgramOptions(args);
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value; the caller therefore also runs after a mismatch and has to look at p.ok itself.
  EXPECT_EQ(p.ok, ok) << "args " << Joined(args) << ": expected " << (ok ? "accepted" : "refused")
                      << ", got error \"" << p.error << "\"";
  // The wording is checked only when a refusal was both expected and given. Otherwise the check
  // above has already failed, and a second failure about the text would add nothing.
  if (!ok && !p.ok) {
    EXPECT_NE(p.error.find(error), std::string::npos)
        << "expected the error to contain \"" << error << "\", got \"" << p.error << "\"";
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line, got \"" << p.error << "\"";
  }
  return p;
}

struct OptionCase {
  std::vector<std::string> args;
  bool ok;
  bool help;
  std::string error;  // a part of the one-line error, when !ok
};

// An empty list is accepted, but a list holding one empty string is refused as an unknown option.
// Repeating --help is no error.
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
    SCOPED_TRACE("args " + Joined(c.args));
    const ParsedOptions p = ParsedAsExpected(c.args, c.ok, c.error);
    // Compared for refused lists too, so a refusal has to leave bHelp false.
    EXPECT_EQ(p.options.bHelp, c.help);
  }
}

// The expected values of a refused case are placeholders: the test compares options only after an
// accepted parse.
struct PacingCase {
  std::vector<std::string> args;
  bool ok;
  bool vsync;
  int32_t fps;
  bool fullScreen;
  std::string error;  // a part of the one-line error, when !ok
};

TEST(Options, FramePacingAndFullScreen) {
  // The accepted range is 1 to 1000, with 0 and 1001 as the nearest refused values, and 0 is what
  // nFpsCap holds when --fps is not given. Digits are read as decimal, so "0060" is 60 and not
  // octal 48. A sign, a space, a fraction or a trailing letter is refused, and so is 99999999999,
  // which doesn't fit in 32 bits. When --fps is repeated the last value wins. --vsync takes no
  // value, so a "1" after it is read as an option of its own.
  const PacingCase cases[] = {
      {{}, true, false, 0, false, ""},
      {{"--vsync"}, true, true, 0, false, ""},
      {{"--fullscreen"}, true, false, 0, true, ""},
      {{"--fps", "60"}, true, false, 60, false, ""},
      {{"--fps", "1"}, true, false, 1, false, ""},
      {{"--fps", "1000"}, true, false, 1000, false, ""},
      {{"--fps", "0060"}, true, false, 60, false, ""},
      {{"--fps", "30", "--fps", "144"}, true, false, 144, false, ""},
      {{"--vsync", "--fps", "30", "--fullscreen"}, true, true, 30, true, ""},
      {{"--fps"}, false, false, 0, false, "--fps needs a value N"},
      {{"--fps", "0"}, false, false, 0, false, "bad value '0' for --fps"},
      {{"--fps", "1001"}, false, false, 0, false, "bad value '1001' for --fps"},
      {{"--fps", "-5"}, false, false, 0, false, "bad value '-5' for --fps"},
      {{"--fps", "+60"}, false, false, 0, false, "bad value '+60' for --fps"},
      {{"--fps", "60.5"}, false, false, 0, false, "bad value '60.5' for --fps"},
      {{"--fps", " 60"}, false, false, 0, false, "bad value ' 60' for --fps"},
      {{"--fps", "60x"}, false, false, 0, false, "bad value '60x' for --fps"},
      {{"--fps", ""}, false, false, 0, false, "bad value '' for --fps"},
      {{"--fps", "99999999999"}, false, false, 0, false, "bad value '99999999999' for --fps"},
      {{"--fps=60"}, false, false, 0, false, "unknown option '--fps=60'"},
      {{"--vsync", "1"}, false, false, 0, false, "unknown option '1'"},
      {{"--full-screen"}, false, false, 0, false, "unknown option '--full-screen'"},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE("args " + Joined(c.args));
    const ParsedOptions p = ParsedAsExpected(c.args, c.ok, c.error);
    // Both flags are needed: after a mismatch the options would be compared with values meant for
    // the other outcome.
    if (p.ok && c.ok) {
      EXPECT_EQ(p.options.bVsync, c.vsync);
      EXPECT_EQ(p.options.nFpsCap, c.fps);
      EXPECT_EQ(p.options.bFullScreen, c.fullScreen);
    }
  }
}

// French unless --lang says otherwise, whatever the environment's language; a recording plays
// in the language it was made in, so --lang and --play refuse each other.
TEST(Options, LanguageIsFrenchUnlessAsked) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    Language language;
    std::string error;  // a part of the one-line error, when !ok
  };
  // Values are matched exactly, so "EN" and a full locale name are refused, and the last --lang
  // wins. The conflict with --play holds even for "fr", the default: it is giving the option that
  // counts, not the language it picks. --record has no such conflict.
  const Case cases[] = {
      {{}, true, Language::kFrench, ""},
      {{"--lang", "fr"}, true, Language::kFrench, ""},
      {{"--lang", "en"}, true, Language::kEnglish, ""},
      {{"--lang", "en", "--lang", "fr"}, true, Language::kFrench, ""},
      {{"--lang", "en", "--record", "run.replay"}, true, Language::kEnglish, ""},
      {{"--lang"}, false, Language::kFrench, "--lang needs a value fr|en"},
      {{"--lang", "de"}, false, Language::kFrench, "bad value 'de' for --lang"},
      {{"--lang", "EN"}, false, Language::kFrench, "bad value 'EN' for --lang"},
      {{"--lang", "en_US.UTF-8"}, false, Language::kFrench, "bad value 'en_US.UTF-8' for --lang"},
      {{"--lang", ""}, false, Language::kFrench, "bad value '' for --lang"},
      {{"--lang=en"}, false, Language::kFrench, "unknown option '--lang=en'"},
      {{"--lang", "fr", "--play", "run.replay"}, false, Language::kFrench,
       "--lang and --play cannot be used together"},
  };
  // The system's language is not read: an English environment changes nothing.
  const char* const kLocaleVariables[] = {"LANG", "LC_ALL", "LANGUAGE"};
  // The string is a copy, because the pointer from getenv may no longer be valid once setenv has
  // run. The pointer is kept only to tell an unset variable from one set to an empty string.
  std::vector<std::pair<std::string, const char*>> saved;
  for (const char* name : kLocaleVariables) {
    const char* was = std::getenv(name);
    saved.push_back({was ? std::string(was) : std::string(), was});
    setenv(name, "en_GB.UTF-8", 1);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE("args " + Joined(c.args));
    const ParsedOptions p = ParsedAsExpected(c.args, c.ok, c.error);
    if (p.ok && c.ok) {
      EXPECT_EQ(p.options.language, c.language);
    }
  }
  // Reached even when a case fails, since the loop above uses only non-fatal checks. An ASSERT
  // there would leave the English locale set for later tests.
  for (size_t i = 0; i < saved.size(); ++i) {
    if (saved[i].second != nullptr) {
      setenv(kLocaleVariables[i], saved[i].first.c_str(), 1);
    } else {
      unsetenv(kLocaleVariables[i]);
    }
  }
}

TEST(Options, UsageListsEveryOption) {
  const std::string usage = ProgramUsage("skarrow-cave");
  // rfind with position 0 can match only at the very start, so this means "begins with".
  EXPECT_EQ(usage.rfind("usage: skarrow-cave", 0), 0u) << usage;
  for (const char* option : {"--help", "--vsync", "--fps N", "--fullscreen", "--lang fr|en"}) {
    SCOPED_TRACE(option);
    // The newline and two spaces in front and the space behind make the match a whole entry at the
    // start of a line, not a mention inside another option's description.
    EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << usage;
  }
}

// The progress and the remembered settings: each option sets its own flag; the opposites refuse
// to be given together.
TEST(Options, ProgressAndSettingsOverrides) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool bNew, bMute, bSound, bFullScreen, bWindowed;
    std::string error;  // a part of the one-line error, when !ok
  };
  // The error names the pair in a fixed order: --windowed given before --fullscreen still yields
  // "--fullscreen and --windowed". Options that are not opposites combine freely, as --new, --mute
  // and --fullscreen do.
  const Case cases[] = {
      {{"--new"}, true, true, false, false, false, false, ""},
      {{"--sound"}, true, false, false, true, false, false, ""},
      {{"--windowed"}, true, false, false, false, false, true, ""},
      {{"--new", "--mute", "--fullscreen"}, true, true, true, false, true, false, ""},
      {{"--mute", "--sound"}, false, false, false, false, false, false, "--mute and --sound"},
      {{"--windowed", "--fullscreen"}, false, false, false, false, false, false,
       "--fullscreen and --windowed"},
      {{"--new=1"}, false, false, false, false, false, false, "unknown option '--new=1'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("args " + Joined(c.args));
    const ParsedOptions p = ParsedAsExpected(c.args, c.ok, c.error);
    if (p.ok && c.ok) {
      EXPECT_EQ(p.options.bNew, c.bNew);
      EXPECT_EQ(p.options.bMute, c.bMute);
      EXPECT_EQ(p.options.bSound, c.bSound);
      EXPECT_EQ(p.options.bFullScreen, c.bFullScreen);
      EXPECT_EQ(p.options.bWindowed, c.bWindowed);
    }
  }
  const std::string usage = ProgramUsage("skarrow-cave");
  for (const char* option : {"--new", "--sound", "--windowed"}) {
    EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << usage;
  }
}

// The steps depend on their order, because each one relies on the value SKARROW_CALLER_DIR was
// last given. The variable is unset first, so that a value inherited from the shell can't change
// the first result.
TEST(OutputPath, RelativePathsGoToTheCallersDirectory) {
  ::unsetenv("SKARROW_CALLER_DIR");
  EXPECT_EQ(ResolveOutputPath("shot.png"), "shot.png");
  ::setenv("SKARROW_CALLER_DIR", "/home/player", 1);
  EXPECT_EQ(ResolveOutputPath("shot.png"), "/home/player/shot.png");
  // Folders inside a relative path are kept: the caller's directory is only put in front.
  EXPECT_EQ(ResolveOutputPath("runs/a.replay"), "/home/player/runs/a.replay");
  // An absolute path is returned as it is, even with the variable set.
  EXPECT_EQ(ResolveOutputPath("/tmp/shot.png"), "/tmp/shot.png");
  ::setenv("SKARROW_CALLER_DIR", "/home/player/", 1);
  // A directory that already ends in a slash doesn't get a second one.
  EXPECT_EQ(ResolveOutputPath("shot.png"), "/home/player/shot.png");
  ::setenv("SKARROW_CALLER_DIR", "", 1);
  // An empty variable counts as unset; joining it would give "/shot.png", a file in the root
  // folder.
  EXPECT_EQ(ResolveOutputPath("shot.png"), "shot.png");
  ::unsetenv("SKARROW_CALLER_DIR");
}

}  // namespace
