/*
 * Compares SDL's driver names without regard to case and reads the environment afresh on each
 * call, keeping no state. DriversToTry lists what IsStandInDriver turns down, in the
 * comma-separated form that DriverRequested splits.
 */
#include "video_driver.h"

#include <SDL.h>

#include <cstdlib>

namespace olc {

bool IsStandInDriver(const char* driver) {
  return driver != nullptr &&
         (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
          SDL_strcasecmp(driver, "evdev") == 0);
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

std::string DriversToTry() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (driver == nullptr || IsStandInDriver(driver)) continue;
    if (SDL_strcasecmp(driver, "wayland") == 0 && !EnvSet("WAYLAND_DISPLAY") &&
        !EnvSet("XDG_RUNTIME_DIR"))
      continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

// The caller must pass a non-null name; SdlWindow::Run asks only after IsStandInDriver, which is
// false for null.
bool DriverRequested(const char* driver) {
  const char* env = std::getenv("SDL_VIDEODRIVER");
  if (env == nullptr) return false;
  // SDL accepts a comma-separated list of drivers to try.
  std::string list(env);
  size_t start = 0;
  // With "x11,dummy" start goes 0, 4, then 10, past the size of 9, which ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace olc
