// LD_PRELOAD shim: counts a program's SDL_RenderPresent calls and passes each one on to SDL.
// Counting starts PRESENT_COUNTER_WARMUP seconds after the first present (so that start-up and
// the first frames do not count) and lasts PRESENT_COUNTER_SECONDS; then one line
//   presents N seconds S
// is written to the file PRESENT_COUNTER_LOG. The program itself is not changed.
//
// With PRESENT_COUNTER_TALLY set, the count of every present so far is also kept in that file
// (rewritten in place at each present), for a test that watches when a program presents.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

struct SDL_Renderer;

namespace {

using Clock = std::chrono::steady_clock;
using PresentFn = void (*)(SDL_Renderer*);

double EnvSeconds(const char* name, double fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::atof(v) : fallback;
}

struct Counter {
  std::mutex mutex;
  bool started = false;
  bool written = false;
  Clock::time_point first;
  Clock::time_point windowStart;
  long presents = 0;
  double warmup = EnvSeconds("PRESENT_COUNTER_WARMUP", 1.0);
  double span = EnvSeconds("PRESENT_COUNTER_SECONDS", 5.0);
  long total = 0;
  int tally = OpenTally();

  static int OpenTally() {
    const char* path = std::getenv("PRESENT_COUNTER_TALLY");
    return path != nullptr && *path != '\0' ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
  }

  void Count() {
    std::lock_guard<std::mutex> lock(mutex);
    const Clock::time_point now = Clock::now();
    ++total;
    if (tally >= 0) {
      char line[32];
      const int n = std::snprintf(line, sizeof line, "%20ld\n", total);
      if (n > 0 && pwrite(tally, line, size_t(n), 0) < 0) tally = -1;
    }
    if (!started) {
      started = true;
      first = now;
      windowStart = first + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(warmup));
    }
    if (written || now < windowStart) return;
    const double elapsed = std::chrono::duration<double>(now - windowStart).count();
    if (elapsed < span) {
      ++presents;
      return;
    }
    written = true;
    const char* path = std::getenv("PRESENT_COUNTER_LOG");
    std::FILE* log = path != nullptr ? std::fopen(path, "w") : stderr;
    if (log == nullptr) return;
    std::fprintf(log, "presents %ld seconds %.3f\n", presents, elapsed);
    if (log != stderr) std::fclose(log);
  }
};

Counter& TheCounter() {
  static Counter counter;
  return counter;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const PresentFn real = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  TheCounter().Count();
  if (real != nullptr) real(renderer);
}
