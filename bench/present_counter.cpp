// LD_PRELOAD shim: counts a program's SDL_RenderPresent calls and passes each one on to SDL.
// Counting starts PRESENT_COUNTER_WARMUP seconds after the first present (so that start-up and
// the first frames do not count) and lasts PRESENT_COUNTER_SECONDS; then one line
//   presents N seconds S cpu C rss_kb R second_present_ms F
// is written to the file PRESENT_COUNTER_LOG: C is the process's CPU time (all threads) over the
// same span, R its resident memory at the end, F the time from the program's start (this
// library's loading) to its second present, which is a game's first frame (its first present is
// the black window shown while it loads). The program itself is not changed.
//
// With PRESENT_COUNTER_TALLY set, the count of every present so far is also kept in that file
// (rewritten in place at each present), for a test that watches when a program presents.
//
// With PRESENT_COUNTER_INTERVALS set, the intervals between the presents counted are written to
// that file too, one a line in milliseconds, for the frame pacing's percentiles.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

struct SDL_Renderer;

namespace {

using Clock = std::chrono::steady_clock;
using PresentFn = void (*)(SDL_Renderer*);

const Clock::time_point gLoaded = Clock::now();  // at the program's start, before its main

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// VmRSS from /proc/self/status, in kB; -1 when it cannot be read.
long ResidentKb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
  }
  std::fclose(f);
  return kb;
}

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
  double cpuStart = 0.0;
  double secondPresentMs = -1.0;
  int tally = OpenTally();
  const char* intervalsPath = std::getenv("PRESENT_COUNTER_INTERVALS");
  std::vector<double> intervals;  // ms, within the span
  Clock::time_point last;

  void WriteIntervals() {
    if (intervalsPath == nullptr || *intervalsPath == '\0') return;
    std::FILE* f = std::fopen(intervalsPath, "w");
    if (f == nullptr) return;
    for (double ms : intervals) std::fprintf(f, "%.3f\n", ms);
    std::fclose(f);
  }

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
    if (total == 2) secondPresentMs = std::chrono::duration<double, std::milli>(now - gLoaded).count();
    if (written || now < windowStart) return;
    const double elapsed = std::chrono::duration<double>(now - windowStart).count();
    if (elapsed < span) {
      if (presents == 0) {
        cpuStart = ProcessCpuSeconds();
        if (intervalsPath != nullptr) intervals.reserve(1 << 16);
      } else if (intervalsPath != nullptr) {
        intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      }
      last = now;
      ++presents;
      return;
    }
    WriteIntervals();
    written = true;
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const char* path = std::getenv("PRESENT_COUNTER_LOG");
    std::FILE* log = path != nullptr ? std::fopen(path, "w") : stderr;
    if (log == nullptr) return;
    std::fprintf(log, "presents %ld seconds %.3f cpu %.3f rss_kb %ld second_present_ms %.1f\n",
                 presents, elapsed, cpu, ResidentKb(), secondPresentMs);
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
