// The one place where the frame's input is read.
#include "game/controls.h"

#include <algorithm>
#include <iterator>

#include "overlays/hint_menu.h"
#include "puzzles/lamp_coins.h"

namespace {
// Flags are only ever raised here, never cleared, so the order of the devices doesn't matter. With
// Space held, pressing Up raises bPressed for jump again although bHeld was already true.
void Merge(ControlState& control, const olc::HWButton& button) {
  control.bPressed = control.bPressed || button.bPressed;
  control.bHeld = control.bHeld || button.bHeld;
}
}  // namespace

// Starts from a Controls with nothing pressed. A key with several rows feeds each of its controls
// in the same frame: Enter raises both pause and choose, and the reader of the controls picks the
// one that applies.
Controls ReadControls(const olc::PixelGameEngine& engine, const KeyBindings& keys) {
  Controls c;
  // Each device through its own table, added to what the others hold.
  for (const KeyBinding& b : keys.rows) Merge(c.*b.control, engine.GetKey(b.key));
  for (const MouseBinding& b : kMouseBindings) Merge(c.*b.control, engine.GetMouse(b.button));
  for (const PadBinding& b : kPadBindings) Merge(c.*b.control, engine.GetPad(b.button));
  // The row index is the engine's touch number, so it must match the order in which
  // GameTouchSettings lists the controls. Row 7, pause, also raises resume.
  for (uint32_t i = 0; i < std::size(kTouchBindings); ++i) {
    Merge(c.*kTouchBindings[i].control, engine.GetTouch(i));
    if (kTouchBindings[i].also != nullptr) Merge(c.*kTouchBindings[i].also, engine.GetTouch(i));
  }
  c.nPointerX = engine.GetMouseX();
  c.nPointerY = engine.GetMouseY();
  c.bPadPointer = engine.PadMovedPointer();
  c.bFocused = engine.IsFocused();
  return c;
}

// On false, *control is left as it was.
bool ControlFromName(std::string_view name, ControlState Controls::** control) {
  for (const ControlName& n : kControlNames) {
    if (n.name == name) {
      *control = n.control;
      return true;
    }
  }
  return false;
}

// The whole new list goes where the control's first row stood, and its later rows are dropped:
// left on Q, A, Left rebound to J leaves a single J row in Q's place. An empty list removes the
// control's rows.
void KeyBindings::Rebind(ControlState Controls::*control, const std::vector<olc::Key>& keys) {
  std::vector<KeyBinding> next;
  bool bPlaced = false;
  for (const KeyBinding& b : rows) {
    if (b.control != control) {
      next.push_back(b);
    } else if (!bPlaced) {
      for (const olc::Key k : keys) next.push_back({k, control});
      bPlaced = true;
    }
  }
  // A control without rows has no place to keep, so its keys go at the end.
  if (!bPlaced) {
    for (const olc::Key k : keys) next.push_back({k, control});
  }
  rows = std::move(next);
}

std::vector<olc::Key> KeyBindings::KeysOf(ControlState Controls::*control) const {
  std::vector<olc::Key> keys;
  for (const KeyBinding& b : rows) {
    if (b.control == control) keys.push_back(b.key);
  }
  return keys;
}

// Row order counts: the same pairs in another order compare unequal, even where BindLines, which
// compares control by control, finds nothing to write.
bool KeyBindings::operator==(const KeyBindings& o) const {
  if (rows.size() != o.rows.size()) return false;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].key != o.rows[i].key || rows[i].control != o.rows[i].control) return false;
  }
  return true;
}

std::vector<std::string> BindLines(const KeyBindings& from, const KeyBindings& to) {
  std::vector<std::string> lines;
  for (const ControlName& n : kControlNames) {
    const std::vector<olc::Key> now = to.KeysOf(n.control);
    // Key order within a control counts as a difference. A control that lost its keys gives a line
    // that ends after its name.
    if (now == from.KeysOf(n.control)) continue;
    std::string line = "bind " + std::string(n.name);
    for (const olc::Key k : now) line += " " + std::string(olc::KeyName(k));
    lines.push_back(line);
  }
  return lines;
}

bool PlayerActionFromName(std::string_view name, ControlState Controls::** control) {
  for (const PlayerAction& a : kPlayerActions) {
    if (a.name == name) {
      *control = a.control;
      return true;
    }
  }
  return false;
}

void RebindAction(KeyBindings& bindings, ControlState Controls::*control,
                  const std::vector<olc::Key>& keys) {
  bindings.Rebind(control, keys);
  if (control != &Controls::pause) return;
  // With pause on P and Enter, and choose on Enter, E and Space, resume gets P alone; otherwise
  // one press of Enter would raise choose and resume together.
  const std::vector<olc::Key> choose = bindings.KeysOf(&Controls::choose);
  std::vector<olc::Key> resume;
  for (const olc::Key k : keys) {
    if (std::find(choose.begin(), choose.end(), k) == choose.end()) resume.push_back(k);
  }
  bindings.Rebind(&Controls::resume, resume);
}

// Only the owners listed here are compared, so keys shared with resume, choose or the menu's
// arrows pass, as the key table needs. The first clash in owner order is returned.
std::string BindingClash(const KeyBindings& bindings) {
  struct Owner {
    std::string_view name;
    ControlState Controls::*control;
  };
  std::vector<Owner> owners;
  for (const PlayerAction& a : kPlayerActions) owners.push_back({a.name, a.control});
  owners.push_back({"restart (F5)", &Controls::restart});
  owners.push_back({"screenshot (F12)", &Controls::screenshot});
  for (size_t i = 0; i < owners.size(); ++i) {
    for (const olc::Key k : bindings.KeysOf(owners[i].control)) {
      for (size_t j = i + 1; j < owners.size(); ++j) {
        const std::vector<olc::Key> other = bindings.KeysOf(owners[j].control);
        if (std::find(other.begin(), other.end(), k) != other.end()) {
          return std::string(olc::KeyName(k)) + " is bound to both " + std::string(owners[i].name) +
                 " and " + std::string(owners[j].name);
        }
      }
    }
  }
  return {};
}

const olc::PadSettings& GamePadSettings() {
  static const olc::PadSettings settings{kPadPointerSpeed};
  return settings;
}

bool TouchControlFromName(std::string_view name, uint32_t* number) {
  for (uint32_t i = 0; i < std::size(kTouchBindings); ++i) {
    if (name == kTouchBindings[i].name) {
      *number = i;
      return true;
    }
  }
  return false;
}

olc::TouchSettings GameTouchSettings() {
  olc::TouchSettings settings;
  // Rows with an empty label are listed too, which keeps each position equal to its touch number.
  for (const TouchBinding& b : kTouchBindings) settings.controls.push_back({b.name, b.label});
  // A HitBox includes its right and bottom edges, hence the + 1: left 10 and right 19 make a width
  // of 10.
  const auto Box = [&settings](const overlays::HitBox& box) {
    settings.keptClear.push_back(
        {box.nLeft, box.nTop, box.nRight - box.nLeft + 1, box.nBottom - box.nTop + 1});
  };
  settings.keptClear.push_back(
      {puzzles::kCoinIconPos.x, puzzles::kCoinIconPos.y, puzzles::kCoinIconSize.x,
       puzzles::kCoinIconSize.y});
  for (const overlays::HitBox& tab : overlays::kTabBoxes) Box(tab);
  Box(overlays::kOuiBox);
  Box(overlays::kNonBox);
  return settings;
}
