/* Preloaded into the address-sanitizer stage's tests: dlclose keeps every library loaded.
 *
 * SDL2 and Mesa unload their drivers (libGL, swrast_dri) when the window closes. LeakSanitizer
 * then sees neither the pointers that those drivers still hold in their globals nor their names,
 * and reports their one-time allocations as leaks of an "unknown module" that no suppression can
 * name. With the libraries left in place until the process ends, those pointers are found again
 * and anything left over is reported with the library's name. Nothing of our own calls dlclose. */
#include <dlfcn.h>

int dlclose(void* handle) {
  (void)handle;
  return 0;
}
