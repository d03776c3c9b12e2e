// The option table and its one interpreter.
#include "program/options.h"

#include <cstdlib>

namespace {

// Digits only, no sign, no spaces: "60" but not "+60", " 60" or "6e1".
bool ParseWholeNumber(const std::string& text, int32_t lo, int32_t hi, int32_t* value) {
  // Nine digits reach 999999999 at most, which fits int32_t, so the sum below cannot overflow.
  // Leading zeros count towards the nine: "060" reads as 60, but ten characters are refused
  // whatever their value.
  if (text.empty() || text.size() > 9) return false;
  int32_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  // *value is written only after this check, so a refused number leaves the caller's field as it
  // was.
  if (n < lo || n > hi) return false;
  *value = n;
  return true;
}

// One option as data: the parser matches name, takes a further word when argument is not nullptr,
// and calls apply; the usage prints the other fields. The lambdas capture nothing, which lets them
// convert to a plain function pointer.
struct OptionRow {
  const char* name;      // "--fps"
  const char* argument;  // the value's name in the usage ("N"), or nullptr for a flag
  const char* help;
  // Stores the option; for options with a value, returns false when the value is refused.
  bool (*apply)(ProgramOptions& o, const std::string& value);
};

// The usage lists the rows in this order. A flag's apply returns the true it has just assigned,
// and the text options return false for an empty value, since an empty string in their field means
// the option was not given.
const OptionRow kOptionRows[] = {
    {"--help", nullptr, "print this help and exit",
     [](ProgramOptions& o, const std::string&) { return o.bHelp = true; }},
    {"--mute", nullptr, "start with the sound off (M turns it on and off)",
     [](ProgramOptions& o, const std::string&) { return o.bMute = true; }},
    {"--record", "FILE", "write the run to FILE as it is played, for skarrow-replay or --play",
     [](ProgramOptions& o, const std::string& v) { return !(o.sRecordPath = v).empty(); }},
    {"--play", "FILE",
     "play the recorded run FILE at its pace, then check its end; any key or a close\n"
     "                     then exits: 0 when the check holds, 3 when not, 5 when stopped\n"
     "                     (Esc or a close) before the end, 2 when FILE is refused",
     [](ProgramOptions& o, const std::string& v) { return !(o.sPlayPath = v).empty(); }},
    {"--vsync", nullptr, "present each frame in step with the display",
     [](ProgramOptions& o, const std::string&) { return o.bVsync = true; }},
    {"--fps", "N", "at most N frames a second (1 to 1000), waiting between them",
     [](ProgramOptions& o, const std::string& value) {
       // The range starts at 1, so "--fps 0" is refused; 0 stays the field's default, for no cap.
       return ParseWholeNumber(value, kMinFpsCap, kMaxFpsCap, &o.nFpsCap);
     }},
    {"--fullscreen", nullptr, "start in full screen (F11 or Alt+Enter toggles it)",
     [](ProgramOptions& o, const std::string&) { return o.bFullScreen = true; }},
    {"--windowed", nullptr, "start in a window, whatever the last run chose",
     [](ProgramOptions& o, const std::string&) { return o.bWindowed = true; }},
    {"--sound", nullptr, "start with the sound on, whatever the last run chose",
     [](ProgramOptions& o, const std::string&) { return o.bSound = true; }},
    {"--new", nullptr, "start afresh, not from the progress kept (which play then replaces)",
     [](ProgramOptions& o, const std::string&) { return o.bNew = true; }},
    {"--timer", nullptr, "the run timer and its splits; the fastest run is kept as best.replay",
     [](ProgramOptions& o, const std::string&) { return o.bTimer = true; }},
    {"--ghost", nullptr, "race the ghost of the best run (with the timer)",
     [](ProgramOptions& o, const std::string&) { return o.bTimer = o.bGhost = true; }},
    {"--submit", "URL", "send the best run kept to the board at URL and say its rank, then exit",
     [](ProgramOptions& o, const std::string& v) { return !(o.sSubmitUrl = v).empty(); }},
    {"--name", "NAME", "the name --submit sends it under (remembered for the next time)",
     [](ProgramOptions& o, const std::string& v) { return !(o.sBoardName = v).empty(); }},
    {"--lang", "fr|en", "the game in French (the default) or in English",
     [](ProgramOptions& o, const std::string& v) {
       // The assignment is also the result: a code ParseLanguage refuses leaves bLanguageGiven
       // false and makes the parse fail.
       return o.bLanguageGiven = ParseLanguage(v, &o.language);
     }},
};

}  // namespace

// Applies the words from left to right and stops at the first error, with the options before it
// already stored. A repeated option overwrites its earlier value: "--fps 30 --fps 60" leaves 60.
// --help does not end the parse, so a bad word after it is still an error, and callers must test
// ok before they use the options.
ParsedOptions ParseProgramOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    const OptionRow* row = nullptr;
    for (const OptionRow& r : kOptionRows) {
      // The whole word must match, so a joined form such as "--fps=60" is an unknown option; the
      // value has to be the next word.
      if (word == r.name) row = &r;
    }
    if (row == nullptr) {
      parsed.ok = false;
      parsed.error = "unknown option '" + word + "'";
      return parsed;
    }
    std::string value;
    if (row->argument != nullptr) {
      if (i + 1 >= args.size()) {
        parsed.ok = false;
        parsed.error = std::string(row->name) + " needs a value " + row->argument;
        return parsed;
      }
      // Moving i on here keeps the loop from reading the value as an option. The word is taken
      // whatever it looks like, even when it starts with dashes.
      value = args[++i];
    }
    if (!row->apply(parsed.options, value)) {
      parsed.ok = false;
      parsed.error = "bad value '" + value + "' for " + row->name;
      return parsed;
    }
  }
  // Pairs that exclude each other are checked after the loop, so their order on the command line
  // does not matter. Only the first clash found is reported, which keeps error to one line.
  if (!parsed.options.sRecordPath.empty() && !parsed.options.sPlayPath.empty()) {
    parsed.ok = false;
    parsed.error = "--record and --play cannot be used together";
  } else if (parsed.options.bMute && parsed.options.bSound) {
    parsed.ok = false;
    parsed.error = "--mute and --sound cannot be used together";
  } else if (parsed.options.bFullScreen && parsed.options.bWindowed) {
    parsed.ok = false;
    parsed.error = "--fullscreen and --windowed cannot be used together";
  } else if (parsed.options.bLanguageGiven && !parsed.options.sPlayPath.empty()) {
    parsed.ok = false;
    parsed.error =
        "--lang and --play cannot be used together: a recording plays in its own language";
  }
  return parsed;
}

std::string ProgramUsage(const std::string& program) {
  std::string usage = "usage: " + program + " [options]\n";
  for (const OptionRow& r : kOptionRows) {
    std::string left = std::string("  ") + r.name;
    if (r.argument != nullptr) left += std::string(" ") + r.argument;
    // Pads the left part to 20 characters, so that with the space added below each help text
    // starts after 21; the continued lines in the table's --play row are indented to match. A
    // longer left part would not be cut, only push its help to the right.
    if (left.size() < 20) left.resize(20, ' ');
    usage += left + " " + r.help + "\n";
  }
  return usage;
}
