// skarrow-keyguide OUT.json: the game's key table (controls.h) as the page's key guide reads it,
// written at build time, so that a key added to the table shows in the guide with no edit of the
// page. Each control once, in the order of its first key in the table, with its keys and the
// pad buttons bound to it; the page gives each control's id its words.
// skarrow-keyguide --touch OUT.json: the touch table as the page is handed it (each control's name
// and label, the screen areas no control may cover, the screen's size), for the page's unit tests.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/controls.h"
#include "game/screen.h"

namespace {

struct ControlName {
  ControlState Controls::*control;
  const char* id;
};

// The id of each control of Controls: the page's texts are keyed by it.
constexpr ControlName kControlNames[] = {
    {&Controls::left, "left"},       {&Controls::right, "right"},   {&Controls::jump, "jump"},
    {&Controls::use, "use"},         {&Controls::door, "door"},     {&Controls::menu, "menu"},
    {&Controls::back, "back"},       {&Controls::pointer, "pointer"}, {&Controls::mute, "mute"},
    {&Controls::restart, "restart"}, {&Controls::screenshot, "screenshot"},
    {&Controls::pause, "pause"},     {&Controls::resume, "resume"}, {&Controls::choose, "choose"},
    {&Controls::menuUp, "menuUp"},   {&Controls::menuDown, "menuDown"},
};

const char* IdOf(ControlState Controls::*control) {
  for (const ControlName& n : kControlNames) {
    if (n.control == control) return n.id;
  }
  return nullptr;
}

struct GuideRow {
  const char* id;
  std::vector<olc::Key> keys;
  std::vector<olc::PadButton> pad;
};

void AddPad(GuideRow& row, olc::PadButton button) {
  for (olc::PadButton b : row.pad) {
    if (b == button) return;
  }
  row.pad.push_back(button);
}

std::string Quoted(std::string_view word) {
  return "\"" + std::string(word) + "\"";  // engine names: capitals, digits and '_' only
}

bool Write(const char* path, const std::string& json) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json;
  out.close();
  if (!out) std::fprintf(stderr, "skarrow-keyguide: cannot write %s\n", path);
  return bool(out);
}

std::string TouchJson() {
  const olc::TouchSettings settings = GameTouchSettings();
  std::string json = "{\"controls\": [";
  for (size_t i = 0; i < settings.controls.size(); ++i) {
    json += (i == 0 ? "" : ", ") + std::string("{\"name\": ") + Quoted(settings.controls[i].name) +
            ", \"label\": " + Quoted(settings.controls[i].label) + "}";
  }
  json += "],\n\"keptClear\": [";
  for (size_t i = 0; i < settings.keptClear.size(); ++i) {
    const auto& a = settings.keptClear[i];
    json += (i == 0 ? "" : ", ") + std::string("{\"x\": ") + std::to_string(a[0]) +
            ", \"y\": " + std::to_string(a[1]) + ", \"w\": " + std::to_string(a[2]) +
            ", \"h\": " + std::to_string(a[3]) + "}";
  }
  return json + "],\n\"screen\": {\"w\": " + std::to_string(kScreenWidth) + ", \"h\": " +
         std::to_string(kScreenHeight) + "}}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--touch") return Write(argv[2], TouchJson()) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: skarrow-keyguide OUT.json | --touch OUT.json\n");
    return 2;
  }
  std::vector<GuideRow> rows;
  for (const KeyBinding& binding : kKeyBindings) {
    const char* id = IdOf(binding.control);
    if (id == nullptr) {
      std::fprintf(stderr, "skarrow-keyguide: key %s drives a control with no id here\n",
                   std::string(olc::KeyName(binding.key)).c_str());
      return 1;
    }
    GuideRow* row = nullptr;
    for (GuideRow& r : rows) {
      if (r.id == id) row = &r;
    }
    if (row == nullptr) row = &rows.emplace_back(GuideRow{id, {}, {}});
    row->keys.push_back(binding.key);
  }
  // Each pad button names its control; the pointer's button is a mouse button and a pad button,
  // never a key of the table, so its row comes after the keys'.
  for (const PadBinding& pad : kPadBindings) {
    const char* id = IdOf(pad.control);
    GuideRow* row = nullptr;
    for (GuideRow& r : rows) {
      if (r.id == id) row = &r;
    }
    if (row == nullptr) row = &rows.emplace_back(GuideRow{id, {}, {}});
    AddPad(*row, pad.button);
  }

  std::string json = "{\"controls\": [";
  for (size_t i = 0; i < rows.size(); ++i) {
    json += i == 0 ? "\n  " : ",\n  ";
    json += "{\"id\": " + Quoted(rows[i].id) + ", \"keys\": [";
    for (size_t k = 0; k < rows[i].keys.size(); ++k) {
      json += (k == 0 ? "" : ", ") + Quoted(olc::KeyName(rows[i].keys[k]));
    }
    json += "], \"pad\": [";
    for (size_t p = 0; p < rows[i].pad.size(); ++p) {
      json += (p == 0 ? "" : ", ") + Quoted(olc::PadButtonName(rows[i].pad[p]));
    }
    json += "]}";
  }
  json += "\n]}\n";
  return Write(argv[1], json) ? 0 : 1;
}
