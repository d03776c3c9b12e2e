// Which of SDL's video drivers the window may open on.
#pragma once

#include <string>

namespace olc {

// SDL's stand-in drivers show nothing ("evdev" is the dummy one reading input devices). SDL picks
// them by itself when there is no display, and a window nobody can see is a failure unless the
// user asked for one.
bool IsStandInDriver(const char* driver);

// True when the environment variable is set and not empty.
bool EnvSet(const char* name);

// The drivers SDL may try when the user names none: the real ones, in SDL's order, comma
// separated. Wayland is left out when it cannot connect anyway, because its library then prints
// a line of its own.
std::string DriversToTry();

// True when SDL_VIDEODRIVER names `driver`.
bool DriverRequested(const char* driver);

}  // namespace olc
