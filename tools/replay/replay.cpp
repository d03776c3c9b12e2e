// The replay's commands (one table gives both their parsing and the usage text), the script
// reader and the run.
#include "replay.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "game/controls.h"
#include "game/program_keys.h"
#include "game/recording.h"
#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "game/trail.h"
#include "olc/headless.h"
#include "sound/director.h"
#include "sound/track.h"
#include "sound/wav.h"
#include "world/level.h"

namespace replay {

// Quotes bytes of the script or a path for a message: printable ASCII as it is, the rest as \xNN,
// so a control byte cannot act on the terminal. The backslash is escaped too, which keeps an
// escape in the output distinct from the same four characters in the input. The limit counts input
// bytes, not output: five bytes "abcde" with a limit of 3 give 'abc'... (5 bytes).
std::string Shown(std::string_view word, size_t nMostBytes) {
  std::string out = "'";
  for (size_t i = 0; i < word.size() && i < nMostBytes; ++i) {
    // Through unsigned char, since a byte from 0x80 up may be negative as a plain char and %02X
    // would then print it widened, with leading Fs.
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      // An escape takes five bytes with its terminator, so eight are enough.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  out += word.size() > nMostBytes ? "'... (" + std::to_string(word.size()) + " bytes)" : "'";
  return out;
}

namespace {

// ParseClick stores no button, so Run's press and AfterFrame's release both take it from here;
// they must name the same one.
constexpr uint32_t kLeftButton = 0;

// A map character as one byte of output. Everything from 0x80 up becomes '?', so two cells that
// hold different characters of that range print alike.
std::string Narrow(char16_t c) {
  return std::string(1, c < 0x80 ? static_cast<char>(c) : '?');
}

std::string TileName(int32_t x, int32_t y) {
  return "tile(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// Splits on white space of any length, tabs and a carriage return included, so a line that ends in
// CR LF gives the same words. Spacing inside the line is lost, which the title comparison has to
// live with.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool IsComment(const std::string& word) {
  return !word.empty() && word[0] == '#';
}

// Drops a trailing comment: every word from the first one that starts with '#', except at
// positions that take a map character (where '#' is stone).
void DropComment(std::vector<std::string>& words, size_t nFirstFree) {
  // nFirstFree is the index of the first word that may open a comment. When the line is shorter
  // than that nothing is dropped, and the caller's Arity reports what is lacking.
  for (size_t i = nFirstFree; i < words.size(); ++i) {
    if (IsComment(words[i])) {
      words.resize(i);
      return;
    }
  }
}

// Reads tile(X,Y) written as one word, since Words has already split at spaces. The outputs are
// written only when both numbers are good. The shortest form, tile(1,2), has nine characters: the
// five of the opening and four more.
bool ParseTileItem(const std::string& word, int32_t* x, int32_t* y) {
  const std::string kOpen = "tile(";
  if (word.size() < kOpen.size() + 4 || word.compare(0, kOpen.size(), kOpen) != 0 ||
      word.back() != ')') {
    return false;
  }
  // For tile(12,-3), eleven characters, the inner part is 11 - 5 - 1 = 5 characters, "12,-3", and
  // its comma is at 2. A second comma stays in the second number for ParseInt to judge.
  const std::string inner = word.substr(kOpen.size(), word.size() - kOpen.size() - 1);
  const size_t comma = inner.find(',');
  if (comma == std::string::npos) return false;
  int64_t vx = 0;
  int64_t vy = 0;
  if (!ParseInt(inner.substr(0, comma), &vx) || !ParseInt(inner.substr(comma + 1), &vy)) {
    return false;
  }
  // Tested while still 64 bits wide: after the cast a value out of range would pass for some other
  // cell.
  if (vx < INT32_MIN || vx > INT32_MAX || vy < INT32_MIN || vy > INT32_MAX) return false;
  *x = static_cast<int32_t>(vx);
  *y = static_cast<int32_t>(vy);
  return true;
}

bool ParseInt32(const std::string& word, int32_t* v) {
  int64_t n = 0;
  if (!ParseInt(word, &n) || n < INT32_MIN || n > INT32_MAX) return false;
  *v = static_cast<int32_t>(n);
  return true;
}

// Takes exactly one byte from '!' to '~'. A byte from 0x80 up fails whether char is signed (it is
// then below 0x21) or unsigned (above 0x7E), so the cast to char16_t sees only ASCII.
bool ParseMapChar(const std::string& word, char16_t* c) {
  if (word.size() != 1 || word[0] < 0x21 || word[0] > 0x7E) return false;
  *c = static_cast<char16_t>(word[0]);
  return true;
}

// Parses one line of the script. words_[0] is the command's name, so the words must not be empty;
// Parse finds the row and calls its function, which fills cmd_ and sets the op last, through Done.
// command() therefore means something only once Parse has returned true; after false, the message
// in *why is what counts.
class LineParser {
 public:
  // bFrameRan says whether the lines before this one run at least one frame. Only ParseFile asks.
  LineParser(int line, std::vector<std::string> words, bool bFrameRan)
      : words_(std::move(words)), bFrameRan_(bFrameRan) {
    cmd_.line = line;
  }

  bool Parse(std::string* why);

  const Command& command() const { return cmd_; }

 private:
  // Returns true so that a parse function can end with it, or chain it after a check with &&.
  bool Done(Op op) {
    cmd_.op = op;
    return true;
  }

  // Counts the words after the name, so a comment must be dropped before the call or its words
  // count as arguments. For "dt 1 2" with n = 1, got is 2 and the message names words_[2], the
  // first word too many.
  bool Arity(size_t n, std::string* why) {
    const size_t got = words_.size() - 1;
    if (got == n) return true;
    if (got < n) {
      *why = words_[0] + " needs " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    } else {
      *why = "unexpected " + Shown(words_[n + 1]) + " after " + words_[0];
    }
    return false;
  }

 public:
  // One per row of the command table: each reads the words after the command's name.
  bool ParseDown(std::string* why) { return ParseKey(Op::kDown, why); }
  bool ParseUp(std::string* why) { return ParseKey(Op::kUp, why); }
  bool ParseTap(std::string* why) { return ParseKey(Op::kTap, why); }
  bool ParseClick(std::string* why) { return Arity(0, why) && Done(Op::kClick); }
  bool ParseShot(std::string* why) { return ParseFile(Op::kShot, why); }
  bool ParseScreen(std::string* why) { return ParseFile(Op::kScreen, why); }
  // Also before any frame: the sound of no frames is an empty file.
  bool ParseSound(std::string* why) {
    if (!Arity(1, why)) return false;
    cmd_.text = words_[1];
    return Done(Op::kSound);
  }
  bool ParseEnd(std::string* why) { return Arity(0, why) && Done(Op::kEnd); }

  bool ParseDt(std::string* why) {
    if (!Arity(1, why)) return false;
    if (!ParseFloat(words_[1], &cmd_.seconds) || cmd_.seconds < 0.0f) {
      *why = "dt needs a number of seconds, 0 or more, not " + Shown(words_[1]);
      return false;
    }
    return Done(Op::kDt);
  }

  // Each word is the time of one frame: "frame 0.01 0.02" runs two. One bad word refuses the whole
  // line, and the check for at least one word is what lets ParseScript count this command as a
  // frame run without looking at its times.
  bool ParseFrameTimes(std::string* why) {
    if (words_.size() < 2) {
      *why = "frame needs at least one time in seconds";
      return false;
    }
    for (size_t i = 1; i < words_.size(); ++i) {
      float t = 0.0f;
      if (!ParseFloat(words_[i], &t) || t < 0.0f) {
        *why = "frame needs times in seconds, 0 or more, not " + Shown(words_[i]);
        return false;
      }
      cmd_.times.push_back(t);
    }
    return Done(Op::kFrameTimes);
  }

  // 0 is accepted and runs nothing: NextFrame goes straight on to the next command, and
  // ParseScript does not count it as a frame. The limit is per line, so a longer run takes several
  // lines.
  bool ParseFrames(std::string* why) {
    if (!Arity(1, why)) return false;
    if (!ParseInt(words_[1], &cmd_.count) || cmd_.count < 0) {
      *why = "frames needs a whole number, 0 or more, not " + Shown(words_[1]);
      return false;
    }
    if (cmd_.count > kMostFrames) {
      *why = "frames takes at most " + std::to_string(kMostFrames) + " at a time, not " +
             std::to_string(cmd_.count);
      return false;
    }
    return Done(Op::kFrames);
  }

  bool ParseRecording(std::string* why) {
    if (!Arity(1, why)) return false;
    // Compared as text, not as a number, so another spelling with a leading zero or a sign is
    // refused.
    if (words_[1] != std::to_string(kRecordingVersion)) {
      *why = "a recording of version " + Shown(words_[1]) +
             ", which this replay does not know (it knows " + std::to_string(kRecordingVersion) +
             ")";
      return false;
    }
    return Done(Op::kRecording);
  }

  // Mouse buttons are tried first and leave cmd_.key untouched; Run takes a key of NONE to mean
  // that cmd_.button holds the target. That is why the name of NONE itself is refused below. A tap
  // takes no mouse button, because the list of releases after the frame holds keys only; click
  // does that for the left button.
  bool ParseKey(Op op, std::string* why) {
    if (!Arity(1, why)) return false;
    if (op != Op::kTap && MouseButtonFromName(words_[1], &cmd_.button)) return Done(op);
    if (!olc::KeyFromName(words_[1], &cmd_.key) || cmd_.key == olc::Key::NONE) {
      *why = "unknown key " + Shown(words_[1]);
      return false;
    }
    return Done(op);
  }

  bool ParseMouse(std::string* why) {
    if (!Arity(2, why)) return false;
    if (!ParseInt32(words_[1], &cmd_.x) || !ParseInt32(words_[2], &cmd_.y)) {
      *why = "mouse needs two whole numbers of screen pixels";
      return false;
    }
    return Done(Op::kMouse);
  }

  bool ParsePad(std::string* why) {
    if (!Arity(2, why)) return false;
    if (!olc::PadButtonFromName(words_[1], &cmd_.pad)) {
      *why = "unknown pad button " + Shown(words_[1]);
      return false;
    }
    if (words_[2] != "down" && words_[2] != "up") {
      *why = "pad needs down or up, not " + Shown(words_[2]);
      return false;
    }
    cmd_.padDown = words_[2] == "down";
    return Done(Op::kPad);
  }

  bool ParseStick(std::string* why) {
    if (!Arity(2, why)) return false;
    if (!ParseFloat(words_[1], &cmd_.stickX) || !ParseFloat(words_[2], &cmd_.stickY) ||
        cmd_.stickX < -1.0f || cmd_.stickX > 1.0f || cmd_.stickY < -1.0f || cmd_.stickY > 1.0f) {
      *why = "stick needs two numbers from -1 to 1";
      return false;
    }
    return Done(Op::kStick);
  }

  bool ParseFocus(std::string* why) {
    if (!Arity(1, why)) return false;
    if (words_[1] != "0" && words_[1] != "1") {
      *why = "focus needs 0 or 1, not " + Shown(words_[1]);
      return false;
    }
    cmd_.focus = words_[1] == "1";
    return Done(Op::kFocus);
  }

  bool ParseLang(std::string* why) {
    if (!Arity(1, why)) return false;
    if (!ParseLanguage(words_[1], &cmd_.language)) {
      *why = "lang needs fr or en, not " + Shown(words_[1]);
      return false;
    }
    return Done(Op::kLang);
  }

  // Each step relies on the one before: the field must exist, be settable, take a value of its
  // kind, and have it in range. All of it is checked while parsing, so Run can store the value
  // with no check of its own. The command keeps the field's pointer, which must stay valid for as
  // long as the command does.
  bool ParseSet(std::string* why) {
    if (!Arity(2, why)) return false;
    cmd_.field = FindStateField(words_[1]);
    if (cmd_.field == nullptr) {
      *why = "unknown field " + Shown(words_[1]);
      return false;
    }
    if (!IsSettable(*cmd_.field)) {
      *why = std::string(cmd_.field->name) + " is not settable";
      return false;
    }
    if (!ParseFieldValue(*cmd_.field, words_[2], &cmd_.value, why)) return false;
    if (!FieldValueInRange(*cmd_.field, cmd_.value, why)) return false;
    return Done(Op::kSet);
  }

  bool ParseTile(std::string* why) {
    // The character is word 3, so a comment can start at word 4 at the earliest: "tile 3 4 # #
    // wall" keeps the first '#' as the map character and drops the rest.
    DropComment(words_, 4);
    if (!Arity(3, why)) return false;
    if (!ParseInt32(words_[1], &cmd_.x) || !ParseInt32(words_[2], &cmd_.y)) {
      *why = "tile needs two whole numbers of cells";
      return false;
    }
    if (!ParseMapChar(words_[3], &cmd_.c)) {
      *why = "tile needs one printable character, not " + Shown(words_[3]);
      return false;
    }
    return Done(Op::kTile);
  }

  // Reads what print and expect can name. The fixed words come first and state fields last, so a
  // field called state, text, title or trail could not be reached from a script.
  bool ParseItem(const std::string& word, Item* item, std::string* why) {
    if (word == "state") {
      item->kind = Item::Kind::kState;
    } else if (word == "text") {
      item->kind = Item::Kind::kText;
    } else if (word == "title") {
      item->kind = Item::Kind::kTitle;
    } else if (word == "trail") {
      item->kind = Item::Kind::kTrail;
    } else if (word.compare(0, 5, "tile(") == 0) {
      item->kind = Item::Kind::kTile;
      // The prefix alone decides that a tile is meant, so "tile(3" is reported as malformed and
      // not as an unknown field.
      if (!ParseTileItem(word, &item->x, &item->y)) {
        *why = "malformed " + Shown(word) + ": write tile(X,Y)";
        return false;
      }
    } else {
      item->kind = Item::Kind::kField;
      item->field = FindStateField(word);
      if (item->field == nullptr) {
        *why = "unknown field " + Shown(word);
        return false;
      }
    }
    return true;
  }

  // Every item is checked before the command stands, so a wrong name in the last place refuses the
  // line and nothing of it prints.
  bool ParsePrint(std::string* why) {
    if (words_.size() < 2) {
      *why = "print needs at least one field";
      return false;
    }
    for (size_t i = 1; i < words_.size(); ++i) {
      Item item;
      if (!ParseItem(words_[i], &item, why)) return false;
      cmd_.items.push_back(item);
    }
    return Done(Op::kPrint);
  }

  // Its row keeps comments in, so each case drops them itself, from the first position where '#'
  // cannot be the value, and before Arity counts. What is stored depends on the item: the text for
  // a title, a tile or a field that is not settable, the number for a trail, the parsed value for
  // a settable field. ExpectHolds and ExpectedText choose by the same rule, so the three must
  // change together.
  bool ParseExpect(std::string* why) {
    if (words_.size() < 2) {
      *why = "expect needs a field and a value";
      return false;
    }
    Item item;
    if (!ParseItem(words_[1], &item, why)) return false;
    cmd_.items.push_back(item);
    switch (item.kind) {
      case Item::Kind::kTitle:  // the rest of the line, which may be empty
        // The words are joined again with single spaces, so several spaces in a row in the script
        // count as one. With nothing after "title" the text stays empty and matches an empty
        // title.
        DropComment(words_, 2);
        for (size_t i = 2; i < words_.size(); ++i) {
          cmd_.text += (i > 2 ? " " : "") + words_[i];
        }
        return Done(Op::kExpect);
      case Item::Kind::kTile: {
        DropComment(words_, 3);
        if (!Arity(2, why)) return false;
        char16_t c = 0;
        // c only serves the check. ExpectHolds compares the word itself with the cell as it
        // prints.
        if (!ParseMapChar(words_[2], &c)) {
          *why = "expect " + TileName(item.x, item.y) + " needs one printable character";
          return false;
        }
        cmd_.text = words_[2];
        return Done(Op::kExpect);
      }
      case Item::Kind::kTrail:
        DropComment(words_, 2);
        if (!Arity(2, why)) return false;
        // The number is what gets compared; the word is kept beside it only so that a failure can
        // show what the script asked for.
        if (!ParseTrail(words_[2], &cmd_.trail)) {
          *why = "expect trail needs 16 hexadecimal digits, not " + Shown(words_[2]);
          return false;
        }
        cmd_.text = words_[2];
        return Done(Op::kExpect);
      case Item::Kind::kField:
        // The map's characters are its own, '#' (stone) among them: no comment after them.
        DropComment(words_, item.field->kind == FieldKind::kLevel ? 3 : 2);
        if (!Arity(2, why)) return false;
        if (!IsSettable(*item.field)) {
          cmd_.text = words_[2];  // compared as printed
          return Done(Op::kExpect);
        }
        // No range check here, unlike in set: a value the field could not be given is still a
        // valid expectation, which simply does not hold.
        if (!ParseFieldValue(*item.field, words_[2], &cmd_.value, why)) return false;
        return Done(Op::kExpect);
      // These two stand for many lines of output, with no single value to compare, so they end in
      // the message below.
      case Item::Kind::kState:
      case Item::Kind::kText:
        break;
    }
    *why = "expect cannot compare " + Shown(words_[1]);
    return false;
  }

  // For the commands that write the last frame's picture, which must exist. ParseScript knows from
  // the earlier lines whether a frame will have run, so the mistake is found before the game
  // starts. The file name is one word and cannot hold a space.
  bool ParseFile(Op op, std::string* why) {
    if (!Arity(1, why)) return false;
    if (!bFrameRan_) {
      *why = words_[0] + " before any frame has run";
      return false;
    }
    cmd_.text = words_[1];
    return Done(op);
  }

 private:
  // The name and its arguments. DropComment shortens it, but never below the name.
  std::vector<std::string> words_;
  bool bFrameRan_;
  Command cmd_;
};

// A size as the usage shows it, such as "2 x 3"; it has nothing to do with frame times.
std::string Times(int32_t a, int32_t b) {
  return std::to_string(a) + " x " + std::to_string(b);
}

// One row per command, in the order the usage lists them. A new command is a row here, its
// parse function above, its Op and its case in RunReplay.
struct CommandRow {
  // Parse takes the first row with the name, so a name given twice would hide the later row.
  std::string name;
  std::string synopsis;  // the usage's left column; empty: described on the row before
  std::string help;      // each '\n' continues it on a new line under itself
  // The pointers are taken outside the class, which is why the parse functions are public.
  bool (LineParser::*parse)(std::string* why);
  bool bTakesMapCharacter;  // '#' may be an argument: the command drops its own comment
};

// Built on the first call, since some texts take in constants, and kept until the program ends, so
// the reference stays good. Parse, CommandNames and Usage all read it, and the order of the rows
// matters only to the last two.
const std::vector<CommandRow>& Commands() {
  static const std::vector<CommandRow> rows = {
      {"dt", "dt S", "frame time in seconds for the frames that follow (default 1/60)",
       &LineParser::ParseDt, false},
      {"frames", "frames N", "run N frames with the current input", &LineParser::ParseFrames,
       false},
      {"frame", "frame S ...", "one frame of each time S in seconds, in order, with the current input;\n"
       "the last stays the dt (recordings write their frames so)",
       &LineParser::ParseFrameTimes, false},
      {"down", "down KEY, up KEY",
       "the key goes down / up before the next frame (A..Z, LEFT, SPACE, ESCAPE...);\n"
       "also the mouse buttons MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE, MOUSE_X1, MOUSE_X2.\n"
       "Several before one frame all count in it, as the engine latches them",
       &LineParser::ParseDown, false},
      {"up", "", "", &LineParser::ParseUp, false},
      {"tap", "tap KEY", "down before the next frame and up after it", &LineParser::ParseTap,
       false},
      {"mouse", "mouse X Y", "pointer position in screen pixels", &LineParser::ParseMouse, false},
      {"click", "click", "left button down before the next frame and up after it",
       &LineParser::ParseClick, false},
      {"focus", "focus 0|1", "the window loses / gains the focus", &LineParser::ParseFocus, false},
      {"pad", "pad BUTTON down|up",
       "a gamepad button goes down / up before the next frame (A, B, X, Y, BACK,\n"
       "RIGHTSHOULDER, DPAD_LEFT, LSTICK_RIGHT...), standing for what the pad table says",
       &LineParser::ParsePad, false},
      {"stick", "stick X Y",
       "the right stick leans X, Y (-1 to 1, y down) from the next frame on; it moves the pointer",
       &LineParser::ParseStick, false},
      {"lang", "lang fr|en",
       "the texts and worded pictures from the next frame on in French / English;\n"
       "the state record is untouched (default fr; recordings made in English start so)",
       &LineParser::ParseLang, false},
      {"set", "set FIELD VALUE", "set a field of the state record or a timer by its code name",
       &LineParser::ParseSet, false},
      {"tile", "tile X Y C", "SetTile(X, Y, C)", &LineParser::ParseTile, true},
      {"print", "print FIELD ...",
       "FIELD=VALUE a line: fields, timers, title, tile(X,Y), trail;\n"
       "print state: every field and timer; print text: the last frame's text calls\n"
       "as text=X,Y,R,G,B,A,SX,SY,TEXT",
       &LineParser::ParsePrint, false},
      {"expect", "expect FIELD VALUE",
       "stop with status " + std::to_string(kExpectFailed) +
           " when the value differs (also title TEXT, tile(X,Y) C,\n"
           "trail HEX: the digest of every frame's time and state so far)",
       &LineParser::ParseExpect, true},
      {"shot", "shot FILE",
       "write the last frame's " + Times(kScreenWidth * kPixelScale, kScreenHeight * kPixelScale) +
           " picture as PNG",
       &LineParser::ParseShot, false},
      {"screen", "screen FILE",
       "write the last frame's " + Times(kScreenWidth, kScreenHeight) + " screen as PNG",
       &LineParser::ParseScreen, false},
      {"sound", "sound FILE",
       "write the sound of the frames so far, and of what still rings after them,\n"
       "as a 16-bit mono WAV (M in the script mutes it as in the game)",
       &LineParser::ParseSound, false},
      {"recording", "recording 1",
       "first command of a recording (skarrow-cave --record): the script must reach\n"
       "its end line; a file cut before it plays up to the cut, then stops with status " +
           std::to_string(kExpectFailed),
       &LineParser::ParseRecording, false},
      {"end", "end", "the last line of a recording", &LineParser::ParseEnd, false},
  };
  return rows;
}

// The name must match exactly, capitals included. Comments go before the row's function runs, or
// their words would count as arguments. The reference to words_[0] survives that, because dropping
// starts at word 1 or later and only shortens the list.
bool LineParser::Parse(std::string* why) {
  const std::string& name = words_[0];
  for (const CommandRow& row : Commands()) {
    if (row.name != name) continue;
    if (!row.bTakesMapCharacter) DropComment(words_, 1);
    return (this->*row.parse)(why);
  }
  *why = "unknown command " + Shown(name);
  return false;
}

// Writes NAME=VALUE lines. The trail is passed in because it belongs to the run and not to the
// game; it covers the frames already finished.
void PrintItem(const Item& item, const SkarrowCave& game, const olc::Headless& h,
               uint64_t trail, std::ostream& out) {
  switch (item.kind) {
    case Item::Kind::kTrail:
      out << "trail=" << FormatTrail(trail) << "\n";
      break;
    case Item::Kind::kField:
      out << item.field->name << "=" << FormatField(game, *item.field) << "\n";
      break;
    case Item::Kind::kTitle:
      out << "title=" << h.Title() << "\n";
      break;
    case Item::Kind::kTile:
      out << TileName(item.x, item.y) << "=" << Narrow(game.GetTile(item.x, item.y)) << "\n";
      break;
    case Item::Kind::kState:
      for (const StateField& f : StateFields()) {
        out << f.name << "=" << FormatField(game, f) << "\n";
      }
      break;
    case Item::Kind::kText:
      for (const olc::DecalText& t : h.Texts()) {
        // The colour's parts are bytes, which a stream would write as characters; int makes them
        // numbers.
        out << "text=" << FormatFloat(t.pos.x) << "," << FormatFloat(t.pos.y) << ","
            << int(t.colour.r) << "," << int(t.colour.g) << "," << int(t.colour.b) << ","
            << int(t.colour.a) << "," << FormatFloat(t.scale.x) << "," << FormatFloat(t.scale.y)
            << "," << t.text << "\n";
      }
      break;
  }
}

// Whether the expectation holds; got is the value found, as print shows it.
bool ExpectHolds(const Command& cmd, const SkarrowCave& game, const olc::Headless& h,
                 uint64_t trail, std::string* got) {
  // ParseExpect stores exactly one item, so front() is there.
  const Item& item = cmd.items.front();
  switch (item.kind) {
    case Item::Kind::kTrail:
      *got = FormatTrail(trail);
      return trail == cmd.trail;
    case Item::Kind::kTitle:
      *got = h.Title();
      return *got == cmd.text;
    case Item::Kind::kTile:
      *got = Narrow(game.GetTile(item.x, item.y));
      return *got == cmd.text;
    case Item::Kind::kField:
      *got = FormatField(game, *item.field);
      // Settable fields are compared by value, so 1.5 and 1.50 are the same expectation; the
      // others have to match their printed form exactly. *got is filled before either test, for
      // the message.
      if (!IsSettable(*item.field)) return *got == cmd.text;
      return FieldHolds(game, *item.field, cmd.value);
    case Item::Kind::kState:
    case Item::Kind::kText:
      break;
  }
  // Reached only for state and text, which ParseExpect has already refused.
  return false;
}

std::string ItemName(const Item& item) {
  switch (item.kind) {
    case Item::Kind::kField:
      return std::string(item.field->name);
    case Item::Kind::kTitle:
      return "title";
    case Item::Kind::kTile:
      return TileName(item.x, item.y);
    case Item::Kind::kState:
      return "state";
    case Item::Kind::kText:
      return "text";
    case Item::Kind::kTrail:
      return "trail";
  }
  return {};
}

// The expected side of the failure message. cmd.value is filled only for settable fields, and
// cmd.text only for the rest, so the first test has to agree with ParseExpect. Floats go through
// the format that print uses: 0.1 in the script shows as 0.100000001, which can be compared digit
// by digit with the value found.
std::string ExpectedText(const Command& cmd) {
  const Item& item = cmd.items.front();
  if (item.kind != Item::Kind::kField || !IsSettable(*item.field)) return Shown(cmd.text);
  if (item.field->kind == FieldKind::kFloat) return FormatFloat(cmd.value.f);
  return std::to_string(cmd.value.n);
}

// The next line without its newline, reading at most one byte past the longest line, so that a
// script without newlines cannot fill the memory; bytes counts what was read. False at the end.
bool NextLine(std::istream& in, std::string& text, size_t& bytes, bool* bEnded) {
  text.clear();
  *bEnded = false;
  // Reads the buffer directly, so the stream's own end and fail flags are not set; the return
  // value and bEnded are all a caller has.
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr) return false;
  for (;;) {
    const int c = buf->sbumpc();
    // A last line without a newline is still a line, returned with *bEnded false. After a final
    // newline there is nothing left, so "a\n" gives one line and not two.
    if (c == std::char_traits<char>::eof()) return !text.empty();
    ++bytes;
    *bEnded = c == '\n';
    if (*bEnded) return true;
    text += static_cast<char>(c);
    // Returns true for a line that is too long as well: the caller must test both sizes before it
    // uses the text. Only the larger picture of a recording's limit is applied here, because this
    // function cannot tell which kind of script it reads.
    if (text.size() > kMostLineBytes || bytes > kMostRecordingBytes) return true;
  }
}

std::string Limits() {
  return "A line is at most " + std::to_string(kMostLineBytes) + " bytes, the script at most " +
         std::to_string(kMostScriptBytes) + " bytes (a recording " +
         std::to_string(kMostRecordingBytes) + ") and\n" + std::to_string(kMostCommands) +
         " commands; frames runs at most " + std::to_string(kMostFrames) +
         " at a time; set takes each field's own range\n"
         "(a position inside the map, a speed up to 1000 cells/s, a row of the picture's sheet...),\n"
         "which its message names.\n";
}

std::string Statuses() {
  struct Row {
    int status;
    const char* meaning;  // each '\n' continues it under itself
  };
  const Row rows[] = {
      {kRunOk, "done"},
      {kBadScript,
       "a bad command line, or a script that cannot be read or has a bad line (found\n"
       "before any frame runs; the message says which line and why)"},
      {kExpectFailed, "an expect found another value, or a recording was cut before its end"},
      {kCannotWrite, "a shot, screen or sound could not be written"},
  };
  std::string out = "Status:\n";
  for (const Row& row : rows) {
    out += "  " + std::to_string(row.status) + "  ";
    // The five spaces match what stands before the meaning: two, the status and two more. They
    // line up as long as a status has one digit.
    for (const char* c = row.meaning; *c != '\0'; ++c)
      out += *c == '\n' ? "\n     " : std::string(1, *c);
    out += "\n";
  }
  return out +
         "Any other status is not the tool's own: 1 is a sanitizer's report (their default),\n"
         "128 + N the signal N.\n";
}

}  // namespace

// Holds every row, "up" included, although the usage describes that one together with "down".
std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const CommandRow& row : Commands()) names.push_back(row.name);
  return names;
}

std::string Usage() {
  constexpr size_t kSynopsisWidth = 18;  // characters
  // Two spaces before the synopsis, its 18 characters and one space after: continued help lines
  // start at column 21, counted from 0.
  const std::string indent(2 + kSynopsisWidth + 1, ' ');
  std::string commands;
  for (const CommandRow& row : Commands()) {
    if (row.synopsis.empty()) continue;
    std::string synopsis = row.synopsis;
    // The maximum keeps resize from cutting a synopsis longer than the column; such a row would
    // only push its own first help line to the right. "pad BUTTON down|up" fills the 18 exactly.
    synopsis.resize(std::max(synopsis.size(), kSynopsisWidth), ' ');
    std::string help;
    for (const char c : row.help) help += c == '\n' ? "\n" + indent : std::string(1, c);
    commands += "  " + synopsis + " " + help + "\n";
  }
  return "usage: skarrow-replay SCRIPT\n"
         "\n"
         "Runs the game on the headless engine in the working directory (./Sprite is read as by "
         "the "
         "game):\n"
         "constructs it at " +
         Times(kScreenWidth, kScreenHeight) + " (" + Times(kPixelScale, kPixelScale) +
         "), runs OnUserCreate, then the script, one command a line.\n"
         "'#' starts a comment (as a map character after tile, or after expect tile(X,Y), it is "
         "stone).\n"
         "\n" +
         commands +
         "\n"
         "Floats print as %.9g, flags and the boolean as 0 or 1, map characters as themselves. "
         "Image\n"
         "handles are read only and print as the picture's size, WxH (0x0 when its file is "
         "missing); sLevel\n"
         "is read only and prints as its " +
         std::to_string(kLevelWidth * kLevelHeight) +
         " characters.\n"
         "\n" +
         Limits() + "\n" + Statuses();
}

// Checks the whole script before anything runs. On false, *commands may hold the lines before the
// bad one and must not be run. A recording that was cut still returns true: its list ends in a
// kCut command, so the run plays what is there and then stops with a failure status.
bool ParseScript(std::istream& in, std::vector<Command>* commands, std::string* error) {
  commands->clear();
  bool bFrameRan = false;
  bool bRecording = false;  // a "recording" line came first: the script must reach its "end"
  bool bEnded = false;
  // Counts blank and comment lines too, from 1, so a message gives the number an editor shows.
  int line = 0;
  size_t scriptBytes = 0;
  auto fail = [&](int at, const std::string& why) {
    *error = "line " + std::to_string(at) + ": " + why;
    return false;
  };
  bool bEndedLine = true;
  for (std::string text; NextLine(in, text, scriptBytes, &bEndedLine);) {
    ++line;
    // The larger limit applies only once the recording line has been parsed; that line and any
    // comments before it are held to the script's limit.
    const size_t mostBytes = bRecording ? kMostRecordingBytes : kMostScriptBytes;
    const char* tooLong = text.size() > kMostLineBytes ? "the line is longer than "
                          : scriptBytes > mostBytes    ? "the script is longer than "
                                                       : nullptr;
    if (tooLong != nullptr) {
      *error = "line " + std::to_string(line) + ": " + tooLong +
               std::to_string(text.size() > kMostLineBytes ? kMostLineBytes : mostBytes) +
               " bytes";
      return false;
    }
    if (commands->size() >= kMostCommands) {
      return fail(line, "the script has more than " + std::to_string(kMostCommands) + " commands");
    }
    std::vector<std::string> words = Words(text);
    // The recorder ends every line: one without its newline was cut in the middle (unless it is
    // the whole end mark).
    if (bRecording && !bEndedLine && !(words.size() == 1 && words[0] == "end")) {
      // The words are not parsed, because a broken line can still look right: "frame 0.016" cut to
      // "frame 0.0" would run a frame of the wrong length.
      Command cut;
      cut.line = line;
      cut.op = Op::kCut;
      cut.text = "the recording is cut in the middle of this line, before its end";
      commands->push_back(cut);
      return true;
    }
    if (words.empty() || IsComment(words[0])) continue;
    // Blank lines and comments have been passed over by now, so those may still follow the end
    // line.
    if (bEnded) return fail(line, "nothing may follow the end of a recording");
    // The words move into the parser and must not be used here afterwards. bFrameRan still
    // describes the lines before this one.
    LineParser parser(line, std::move(words), bFrameRan);
    std::string why;
    if (!parser.Parse(&why)) return fail(line, why);
    const Command& cmd = parser.command();
    if (cmd.op == Op::kRecording) {
      // Comments are not in the list, so they may come before it. A second recording line is
      // refused here as well.
      if (!commands->empty()) return fail(line, "recording must be the first command");
      bRecording = true;
    }
    if (cmd.op == Op::kEnd) {
      if (!bRecording) return fail(line, "end closes a recording, and this script is none");
      bEnded = true;
    }
    // "frames 0" runs nothing and must not count, or a shot after it would have no picture to
    // write. A frame line has at least one time, and a time of 0 is still a frame.
    if ((cmd.op == Op::kFrames && cmd.count > 0) || cmd.op == Op::kFrameTimes) bFrameRan = true;
    commands->push_back(cmd);
  }
  // The cut fell exactly between two lines: the last one read was whole, but no end line came.
  if (bRecording && !bEnded) {
    Command cut;
    cut.line = line;
    cut.op = Op::kCut;
    cut.text = "the recording is cut after this line, before its end";
    commands->push_back(cut);
  }
  return true;
}

// The observer added to the game holds this object's address, so the object must neither move nor
// go away while the game can still run frames. h_ is a second Headless on the same game as
// RunReplay's: that one creates, steps and destroys, this one feeds input and reads results.
ScriptRun::ScriptRun(const std::vector<Command>& commands, SkarrowCave& game, std::ostream& out,
                     std::ostream& err)
    : commands_(commands), game_(game), h_(game), out_(out), err_(err), director_(game, false) {
  // The sound of the run, heard as the program hears it: after each frame.
  game.AddFrameObserver([this](olc::PixelGameEngine&, float fElapsedTime,
                               const olc::InputSnapshot&) {
    track_.AddFrame(fElapsedTime, director_.Frame(game_));
  });
}

// Closes the frame that the caller has just stepped; NextFrame calls it before it reads more
// commands. The trail comes first, while dt_ is still that frame's time and the script has not
// touched the state again. The releases follow and are seen by the next frame: after "tap SPACE"
// and "frames 3", the key is down in the first frame and up from the second.
void ScriptRun::AfterFrame() {
  trail_ = AdvanceTrail(trail_, dt_, game_);
  for (const olc::Key k : upAfterFrame_) h_.KeyUp(k);
  // Without this, every later frame would release the key again, even one that a "down" holds by
  // then.
  upAfterFrame_.clear();
  if (bReleaseClick_) h_.MouseUp(kLeftButton);
  bReleaseClick_ = false;
}

// Returns false whatever the status, kRunOk included, so that Run and NextFrame can return it
// directly: false means that no frame follows.
bool ScriptRun::Stop(int status) {
  status_ = status;
  bDone_ = true;
  return false;
}

// Runs commands until one of them asks for frames, then hands out one frame's time per call; the
// caller must step that frame before it calls again. For "frames 2" then "print trail", the first
// call leaves one frame, the second none, and the third closes the second frame, prints a trail of
// both and stops with kRunOk at the end of the list.
bool ScriptRun::NextFrame(float* fElapsedTime) {
  if (bDone_) return false;
  if (bFrameRan_) AfterFrame();
  bFrameRan_ = false;
  // A loop and not a single test, because most commands ask for no frame, and "frames 0" leaves
  // the count at 0.
  while (framesLeft_ == 0) {
    if (next_ >= commands_.size()) return Stop(kRunOk);
    const Command& cmd = commands_[next_++];
    line_ = cmd.line;
    if (!Run(cmd)) return false;
  }
  --framesLeft_;
  // A frame line sets dt_ anew for each frame and its last time stays in force; after a frames
  // line times_ is null and dt_ repeats. framesLeft_ started as the number of times, so the index
  // stays inside the list.
  if (times_ != nullptr) dt_ = (*times_)[nextTime_++];
  bFrameRan_ = true;
  *fElapsedTime = dt_;
  return true;
}

// Carries out one command at once; input set here is what the next frame sees. It returns false
// only through Stop. NextFrame calls it only when framesLeft_ is 0, so a new count never
// overwrites frames still owed.
bool ScriptRun::Run(const Command& cmd) {
  olc::Headless& h = h_;
  switch (cmd.op) {
    case Op::kDt:
      dt_ = cmd.seconds;
      break;
    case Op::kFrames:
      framesLeft_ = cmd.count;
      // Cleared so that these frames use dt_ and do not read on past the end of an earlier frame
      // line's list.
      times_ = nullptr;
      break;
    case Op::kFrameTimes:
      framesLeft_ = int64_t(cmd.times.size());
      // Points into the command list, which must therefore not change while the run lasts.
      times_ = &cmd.times;
      nextTime_ = 0;
      break;
    case Op::kDown:
      // NONE is ParseKey's sign for a mouse button.
      if (cmd.key == olc::Key::NONE) {
        h.MouseDown(cmd.button);
      } else {
        h.KeyDown(cmd.key);
      }
      break;
    case Op::kUp:
      if (cmd.key == olc::Key::NONE) {
        h.MouseUp(cmd.button);
      } else {
        h.KeyUp(cmd.key);
      }
      break;
    case Op::kTap:
      h.KeyDown(cmd.key);
      // The release waits for AfterFrame, so the key stays down for the whole of the next frame.
      // Two taps before one frame put two keys in the list.
      upAfterFrame_.push_back(cmd.key);
      break;
    case Op::kMouse:
      h.MouseMove(cmd.x, cmd.y);
      break;
    case Op::kClick:
      h.MouseDown(kLeftButton);
      bReleaseClick_ = true;
      break;
    case Op::kPad:
      if (cmd.padDown) {
        game_.Input().PadDown(cmd.pad);
      } else {
        game_.Input().PadUp(cmd.pad);
      }
      break;
    case Op::kStick:
      game_.Input().PadRightStick(cmd.stickX, cmd.stickY);
      break;
    case Op::kFocus:
      h.SetFocus(cmd.focus);
      break;
    case Op::kLang:
      game_.SetLanguage(cmd.language);
      break;
    case Op::kSet:
      StoreFieldValue(game_, *cmd.field, cmd.value);
      director_.Rebase(game_);  // the script's own writes make no sound
      break;
    case Op::kTile:
      game_.SetTile(cmd.x, cmd.y, cmd.c);
      director_.Rebase(game_);
      break;
    case Op::kPrint:
      for (const Item& item : cmd.items) PrintItem(item, game_, h, trail_, out_);
      break;
    case Op::kExpect: {
      std::string got;
      if (!ExpectHolds(cmd, game_, h, trail_, &got)) {
        // What the script printed must come out before the error when both streams go to the same
        // place.
        out_.flush();
        const Item& item = cmd.items.front();
        // The same choice as in ExpectedText, so that the two values in the message are either
        // both bare or both quoted.
        const bool bNumber = item.kind == Item::Kind::kField && IsSettable(*item.field);
        err_ << "line " << cmd.line << ": expected " << ItemName(item) << " " << ExpectedText(cmd)
             << ", got " << (bNumber ? got : Shown(got)) << "\n";
        return Stop(kExpectFailed);
      }
      break;
    }
    case Op::kShot:
      if (h.WritePicturePng(cmd.text) != olc::OK) {
        err_ << "line " << cmd.line << ": cannot write " << Shown(cmd.text, kShownPathBytes)
             << "\n";
        return Stop(kCannotWrite);
      }
      break;
    case Op::kScreen:
      if (h.WriteScreenPng(cmd.text) != olc::OK) {
        err_ << "line " << cmd.line << ": cannot write " << Shown(cmd.text, kShownPathBytes)
             << "\n";
        return Stop(kCannotWrite);
      }
      break;
    case Op::kSound:
      if (!sound::WriteWav(cmd.text, track_.Render(), track_.Rate())) {
        err_ << "line " << cmd.line << ": cannot write " << Shown(cmd.text, kShownPathBytes)
             << "\n";
        return Stop(kCannotWrite);
      }
      break;
    case Op::kRecording:
      bRecording_ = true;
      break;
    // Nothing to do: ParseScript lets no command follow it, so NextFrame finds the list used up
    // and stops with kRunOk.
    case Op::kEnd:
      break;
    // No word of the script gives this op; ParseScript adds it at the end of a cut recording. The
    // frames before it have run by now, and the status says that the recording is not whole.
    case Op::kCut:
      out_.flush();
      err_ << "line " << cmd.line << ": " << cmd.text << "\n";
      return Stop(kExpectFailed);
  }
  return true;
}

// Builds a new game for each run, so nothing carries over from one to the next. The order counts:
// the constructed hook sees the game before Create, the pad table and restart control are in place
// before the first command, and the ended hook sees the final state before Destroy. If
// construction fails, neither hook is called.
int RunReplay(const std::vector<Command>& commands, std::ostream& out, std::ostream& err,
              const ReplayHooks& hooks) {
  SkarrowCave game;
  if (ConstructGameScreen(game) != olc::OK) {
    err << "the game could not be constructed\n";
    return kBadScript;
  }
  if (hooks.constructed) hooks.constructed(game);
  olc::Headless h(game);
  h.Create();
  // As the program has them: the pad's table, and F5 starting the game again.
  game.Input().SetPadSettings(GamePadSettings());
  AddRestartControl(game);
  ScriptRun run(commands, game, out, err);
  // NextFrame has set dt whenever it returns true, so the 0 it starts from is never stepped.
  for (float dt = 0.0f; run.NextFrame(&dt);) h.Step(dt);
  const int status = run.Status();
  if (hooks.ended) hooks.ended(game);
  h.Destroy();
  return status;
}

int RunReplayScript(std::istream& script, std::ostream& out, std::ostream& err) {
  std::vector<Command> commands;
  std::string error;
  // A bad line anywhere ends here, before a game exists, so no output file is written by the lines
  // above it.
  if (!ParseScript(script, &commands, &error)) {
    err << error << "\n";
    return kBadScript;
  }
  return RunReplay(commands, out, err);
}

int RunReplayFile(const std::string& path, std::ostream& out, std::ostream& err) {
  struct stat info;
  // May point into strerror's own buffer, which another call could overwrite. Once it is set no
  // further call is made before the message is written.
  const char* why = nullptr;
  // Asked before opening, because opening a directory for reading can succeed and fail only at the
  // first read, too late for a clear message.
  if (::stat(path.c_str(), &info) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    why = std::strerror(EISDIR);
  }
  std::ifstream script;
  if (why == nullptr) {
    // Binary, so that the byte counts and limits are those of the file itself; a carriage return
    // left at a line's end is dropped as white space by Words.
    script.open(path, std::ios::binary);
    if (!script) why = std::strerror(errno);
  }
  if (why != nullptr) {
    err << "cannot read the script " << Shown(path, kShownPathBytes) << ": " << why << "\n";
    return kBadScript;
  }
  return RunReplayScript(script, out, err);
}

}  // namespace replay
