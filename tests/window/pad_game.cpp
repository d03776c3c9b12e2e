// The game as the program sets it up, in a real window, with a virtual gamepad the test works
// from outside and lines on stdout that say what the game saw.
//
//   pad_game [options]          the program's own options
//
// PAD_GAME_COMMANDS names a file the test appends lines to, read as they come:
//   plug | unplug               the virtual pad plugged in or pulled out
//   button NAME 0|1             an SDL controller button by SDL's name ("a", "dpleft", ...)
//   axis NAME VALUE             an SDL controller axis ("leftx", "righty", ...), -32768 to 32767
// PAD_GAME_COINS gives the explorer that many coins in the first frame, so that a hint can be
// bought at once.
//
// Prints "control NAME down|up" for the controls the pad drives, "pointer X Y", "menu 0|1",
// "hints N" and "x N" (the explorer's column) whenever one changes.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/skarrow_cave.h"
#include "olc/sdl_window.h"
#include "program/options.h"
#include "program/set_up.h"

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(20);

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Set by the first frame, which runs only once the window has started SDL.
std::atomic<bool> gFramesRun{false};

// Runs beside the window: waits for the first frame, then follows the command file.
void DrivePad(std::string commands) {
  while (!gFramesRun.load(std::memory_order_acquire)) std::this_thread::sleep_for(kPollStep);
  int index = -1;
  SDL_Joystick* joystick = nullptr;
  std::ifstream in;
  std::string pending;
  for (;;) {
    if (!in.is_open()) {
      in.open(commands);
      if (!in.is_open()) {
        std::this_thread::sleep_for(kPollStep);
        continue;
      }
    }
    std::string line;
    if (!std::getline(in, line) || in.eof()) {
      // A line still being written: keep its start and wait for the rest.
      pending += line;
      in.clear();
      std::this_thread::sleep_for(kPollStep);
      continue;
    }
    line = pending + line;
    pending.clear();
    std::istringstream words(line);
    std::string what;
    std::string name;
    int value = 0;
    words >> what >> name >> value;
    if (what == "plug" && joystick == nullptr) {
      SDL_VirtualJoystickDesc desc;
      SDL_zero(desc);
      desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      desc.name = "pad_game virtual pad";
      index = SDL_JoystickAttachVirtualEx(&desc);
      joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
      Say(joystick != nullptr ? "plugged" : std::string("cannot plug: ") + SDL_GetError());
    } else if (what == "unplug" && joystick != nullptr) {
      SDL_JoystickClose(joystick);
      joystick = nullptr;
      SDL_JoystickDetachVirtual(index);
      Say("unplugged");
    } else if (what == "button" && joystick != nullptr) {
      const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
      SDL_JoystickSetVirtualButton(joystick, b, Uint8(value));
    } else if (what == "axis" && joystick != nullptr) {
      const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
      SDL_JoystickSetVirtualAxis(joystick, a, Sint16(value));
    }
  }
}

// What the game saw, one line per change.
void Report(SkarrowCave& game) {
  struct Seen {
    std::vector<bool> controls;
    int32_t x = -1, y = -1, menu = -1, hints = -1, cell = -1;
    bool coinsGiven = false;
  };
  auto seen = std::make_shared<Seen>();
  struct Named {
    const char* name;
    ControlState Controls::*control;
  };
  static constexpr Named kNamed[] = {{"left", &Controls::left}, {"right", &Controls::right},
                                     {"jump", &Controls::jump}, {"use", &Controls::use},
                                     {"menu", &Controls::menu}, {"back", &Controls::back},
                                     {"door", &Controls::door}};
  seen->controls.assign(std::size(kNamed), false);
  game.AddFrameObserver([&game, seen](olc::PixelGameEngine&, float, const olc::InputSnapshot& in) {
    if (!seen->coinsGiven) {
      seen->coinsGiven = true;
      gFramesRun.store(true, std::memory_order_release);
      if (const char* coins = std::getenv("PAD_GAME_COINS")) game.nCoins = std::atoi(coins);
    }
    for (size_t i = 0; i < std::size(kNamed); ++i) {
      const bool down = (game.controls.*kNamed[i].control).bHeld;
      if (down != seen->controls[i]) {
        seen->controls[i] = down;
        Say(std::string("control ") + kNamed[i].name + (down ? " down" : " up"));
      }
    }
    if (in.mouseX != seen->x || in.mouseY != seen->y) {
      seen->x = in.mouseX;
      seen->y = in.mouseY;
      Say("pointer " + std::to_string(seen->x) + " " + std::to_string(seen->y));
    }
    const auto Track = [](int32_t now, int32_t& last, const char* name) {
      if (now == last) return;
      last = now;
      Say(std::string(name) + " " + std::to_string(now));
    };
    Track(game.bMenuOpen, seen->menu, "menu");
    Track(game.nHintsUnlocked, seen->hints, "hints");
    Track(int32_t(game.fPlayerPosX), seen->cell, "x");
  });
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed =
      ParseProgramOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (!parsed.ok) {
    std::fprintf(stderr, "pad_game: %s\n", parsed.error.c_str());
    return kBadUsageStatus;
  }
  SkarrowCave game;
  ProgramSide side;
  game.program = &side;
  if (SetUpProgram(game, parsed.options) != olc::OK) return 1;
  Report(game);
  if (const char* commands = std::getenv("PAD_GAME_COMMANDS")) {
    std::thread(DrivePad, std::string(commands)).detach();
  }
  olc::SetBackend(game, olc::MakeSdlWindow());
  return game.Start() == olc::OK ? 0 : 1;
}
