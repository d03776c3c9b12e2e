// The replay's commands: each one's parse function, and the table that gives both their parsing
// and the usage text.
#include <string>
#include <utility>
#include <vector>

#include "game/controls.h"
#include "game/screen.h"
#include "game/state_fields.h"
#include "replay/command_table.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "replay/script_words.h"
#include "replay/trail.h"

namespace replay {

class LineParser {
 public:
  LineParser(int line, std::vector<std::string> words, bool bFrameRan)
      : words_(std::move(words)), bFrameRan_(bFrameRan) {
    cmd_.line = line;
  }

  bool Parse(std::string* why);

  const Command& command() const { return cmd_; }

 private:
  // The last step of a successful parse; it returns true so that a command without arguments can
  // be written as Arity(0, why) && Done(op).
  bool Done(Op op) {
    cmd_.op = op;
    return true;
  }

  // Demands exactly n arguments, the name not counted, so the functions may index words_ up to n
  // afterwards. For "dt 0.1 5" n is 1 and got is 2: the message names words_[2], the "5", as the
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
  bool ParseTimer(std::string* why) { return Arity(0, why) && Done(Op::kTimer); }

  bool ParseDt(std::string* why) {
    if (!Arity(1, why)) return false;
    // Zero is accepted, a frame in which no time passes; a negative time is refused.
    if (!ParseFloat(words_[1], &cmd_.seconds) || cmd_.seconds < 0.0f) {
      *why = "dt needs a number of seconds, 0 or more, not " + Shown(words_[1]);
      return false;
    }
    return Done(Op::kDt);
  }

  // Takes as many times as the line holds, so it checks for at least one instead of calling Arity.
  // "frame 0.016 0.017" becomes one command with two times, in that order.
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

  bool ParseFrames(std::string* why) {
    if (!Arity(1, why)) return false;
    if (!ParseInt(words_[1], &cmd_.count) || cmd_.count < 0) {
      *why = "frames needs a whole number, 0 or more, not " + Shown(words_[1]);
      return false;
    }
    // The limit is per line; the count is known to be 0 or more by now.
    if (cmd_.count > kMostFrames) {
      *why = "frames takes at most " + std::to_string(kMostFrames) + " at a time, not " +
             std::to_string(cmd_.count);
      return false;
    }
    return Done(Op::kFrames);
  }

  bool ParseRecording(std::string* why) {
    if (!Arity(1, why)) return false;
    // Compared as text, not as a number, so another spelling such as "01" is refused too.
    if (words_[1] != std::to_string(kRecordingVersion)) {
      *why = "a recording of version " + Shown(words_[1]) +
             ", which this replay does not know (it knows " + std::to_string(kRecordingVersion) +
             ")";
      return false;
    }
    return Done(Op::kRecording);
  }

  // Shared by down, up and tap, which differ in the op alone.
  bool ParseKey(Op op, std::string* why) {
    if (!Arity(1, why)) return false;
    // Mouse button names are tried first, and for down and up alone: tap goes straight to the
    // keys, and click is the command that presses and lets go of the left button. A button leaves
    // cmd_.key unset, and a key leaves cmd_.button.
    if (op != Op::kTap && MouseButtonFromName(words_[1], &cmd_.button)) return Done(op);
    // A name that stands for no key is refused like an unknown one, since pressing it could do
    // nothing.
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
    // Checked against both words first, so that the comparison below can take whatever is not
    // "down" as "up".
    if (words_[2] != "down" && words_[2] != "up") {
      *why = "pad needs down or up, not " + Shown(words_[2]);
      return false;
    }
    cmd_.padDown = words_[2] == "down";
    return Done(Op::kPad);
  }

  bool ParseTouch(std::string* why) {
    if (!Arity(2, why)) return false;
    if (!TouchControlFromName(words_[1], &cmd_.touch)) {
      *why = "unknown on-screen control " + Shown(words_[1]);
      return false;
    }
    if (words_[2] != "down" && words_[2] != "up") {
      *why = "touch needs down or up, not " + Shown(words_[2]);
      return false;
    }
    cmd_.touchDown = words_[2] == "down";
    return Done(Op::kTouch);
  }

  bool ParseStick(std::string* why) {
    if (!Arity(2, why)) return false;
    // Both ends of the range are allowed: "stick -1 1" passes, "stick 0 1.5" does not.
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

  bool ParseBind(std::string* why) {
    if (words_.size() < 2) {
      *why = "bind needs a control and its keys";
      return false;
    }
    if (!ControlFromName(words_[1], &cmd_.control)) {
      *why = "unknown control " + Shown(words_[1]);
      return false;
    }
    for (size_t i = 2; i < words_.size(); ++i) {
      olc::Key key = olc::Key::NONE;
      if (!olc::KeyFromName(words_[i], &key) || key == olc::Key::NONE) {
        *why = "unknown key " + Shown(words_[i]);
        return false;
      }
      cmd_.keys.push_back(key);
    }
    return Done(Op::kBind);
  }

  // The checks build on each other: the field must be found before it is asked whether it can be
  // set, and its kind decides how the value is read before the range is tested. A bad line is thus
  // refused while parsing, with the first reason that applies.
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
    // Comments are looked for from word 4 on, because word 3 is the tile's character and may
    // itself be '#'. This must come before Arity, which would count the comment's words as
    // arguments.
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

  // Reads one thing to print or to compare, for both print and expect. The fixed words and the
  // tile( form are tried before the state fields, so a field with one of those names could not be
  // reached.
  bool ParseItem(const std::string& word, Item* item, std::string* why) {
    if (word == "state") {
      item->kind = Item::Kind::kState;
    } else if (word == "text") {
      item->kind = Item::Kind::kText;
    } else if (word == "title") {
      item->kind = Item::Kind::kTitle;
    } else if (word == "trail") {
      // The prefix alone settles that a tile is meant; a mistake after it is reported as a
      // malformed tile, not as an unknown field.
      item->kind = Item::Kind::kTrail;
    } else if (word.compare(0, 5, "tile(") == 0) {
      item->kind = Item::Kind::kTile;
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

  bool ParsePrint(std::string* why) {
    if (words_.size() < 2) {
      *why = "print needs at least one field";
      return false;
    }
    // One bad item refuses the whole line, so print never gives part of what was asked.
    for (size_t i = 1; i < words_.size(); ++i) {
      Item item;
      if (!ParseItem(words_[i], &item, why)) return false;
      cmd_.items.push_back(item);
    }
    return Done(Op::kPrint);
  }

  // The item is read first, because its kind decides where a comment may start, how many words
  // follow and whether the value is kept as text or parsed.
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
        // The title is rebuilt with one space between words: "expect title A B" gives "A" at 2 and
        // " B" at 3. With no word after "title" the text stays empty, and an empty title is
        // expected.
        DropComment(words_, 2);
        for (size_t i = 2; i < words_.size(); ++i) {
          cmd_.text += (i > 2 ? " " : "") + words_[i];
        }
        return Done(Op::kExpect);
      case Item::Kind::kTile: {
        // Word 2 is the character, which may be '#', so a comment can start at word 3 at the
        // earliest.
        DropComment(words_, 3);
        if (!Arity(2, why)) return false;
        // Parsed for the check alone; what the command carries is the word as written.
        char16_t c = 0;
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
        // The digest is kept twice, parsed in trail and as written in text.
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
        // Fields that a script cannot set have no parsed value here. The others go through the
        // same value parser as set, but without its range check, so a value that set would refuse
        // can still be expected.
        if (!IsSettable(*item.field)) {
          cmd_.text = words_[2];  // compared as printed
          return Done(Op::kExpect);
        }
        if (!ParseFieldValue(*item.field, words_[2], &cmd_.value, why)) return false;
        return Done(Op::kExpect);
      // These two stand for many lines, not one value, so they fall out of the switch to the
      // refusal below.
      case Item::Kind::kState:
      case Item::Kind::kText:
        break;
    }
    *why = "expect cannot compare " + Shown(words_[1]);
    return false;
  }

  // For shot and screen, which write the last frame and so need one to have run. The message takes
  // the command's name from words_[0], as both share this function.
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
  std::vector<std::string> words_;
  bool bFrameRan_;
  Command cmd_;
};

const std::vector<CommandRow>& Commands() {
  static const std::vector<CommandRow> rows = {
      {"dt", "dt S", "frame time in seconds for the frames that follow (default 1/60)",
       &LineParser::ParseDt, false},
      {"frames", "frames N", "run N frames with the current input", &LineParser::ParseFrames,
       false},
      {"frame", "frame S ...",
       "one frame of each time S in seconds, in order, with the current input;\n"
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
      {"touch", "touch NAME down|up",
       "an on-screen control of a touch screen goes down / up before the next frame (left,\n"
       "right, jump, use, door, menu, back; pause and mute: the page's own buttons),\n"
       "standing for what the touch table says",
       &LineParser::ParseTouch, false},
      {"stick", "stick X Y",
       "the right stick leans X, Y (-1 to 1, y down) from the next frame on; it moves the pointer",
       &LineParser::ParseStick, false},
      {"lang", "lang fr|en",
       "the texts and worded pictures from the next frame on in French / English;\n"
       "the state record is untouched (default fr; recordings made in English start so)",
       &LineParser::ParseLang, false},
      {"bind", "bind CONTROL KEY ...",
       "the control's keys from the next frame on (none: no key); every other control\n"
       "keeps its own. Recordings made with keys other than the key table's start so, and\n"
       "replay the same whatever keys the player has bound (left, right, jump, use, door,\n"
       "menu, back, mute, restart, screenshot, pause, resume, choose, menuUp, menuDown)",
       &LineParser::ParseBind, false},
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
      {"timer", "timer", "the run timer on from here, as skarrow-cave --timer shows it",
       &LineParser::ParseTimer, false},
  };
  return rows;
}

bool LineParser::Parse(std::string* why) {
  const std::string& name = words_[0];
  for (const CommandRow& row : Commands()) {
    if (row.name != name) continue;
    // Dropped before the parse function counts its arguments: "frames 10 # wait" must arrive as
    // two words. Rows that may take '#' as an argument do this themselves, at the index where it
    // can no longer be one.
    if (!row.bTakesMapCharacter) DropComment(words_, 1);
    // Calls the row's function on this very parser, which holds the words and the command being
    // filled.
    return (this->*row.parse)(why);
  }
  *why = "unknown command " + Shown(name);
  return false;
}

// Read from the same table as the parsing, so a new row appears here without further work, in the
// table's order.
std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const CommandRow& row : Commands()) names.push_back(row.name);
  return names;
}

// The words are taken over by a parser that lives for this one line, so nothing carries over from
// line to line but what the caller passes in bFrameRan.
bool ParseLine(int line, std::vector<std::string> words, bool bFrameRan, Command* cmd,
               std::string* why) {
  LineParser parser(line, std::move(words), bFrameRan);
  // On a bad line *cmd is left untouched, and why holds the reason.
  if (!parser.Parse(why)) return false;
  *cmd = parser.command();
  return true;
}

}  // namespace replay
