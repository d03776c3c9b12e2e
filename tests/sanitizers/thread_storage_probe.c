/* Opens HOLDER (thread_storage_holder.c) and makes its thread-storage block start 16 bytes past a
 * page, where the address sanitizer's runtime misreads the block's extent; keeps a pointer only
 * there, then ends, leaving LeakSanitizer to scan it.
 *
 *   thread_storage_probe HOLDER keep|leak    # leak: a block of 77 bytes is lost as well
 *
 * Status 0, or 3 when the block did not land at the place (the layout of this allocator differs),
 * so that a run that misses the case never passes for one that survived it. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kPage = 4096, kWhere = 16, kMaxWalk = 100000, kHolderBytes = 24, kLostBytes = 77 };

static void* walked[kMaxWalk];
void* volatile lost;

int main(int argc, char** argv) {
  if (argc != 3 || (strcmp(argv[2], "keep") != 0 && strcmp(argv[2], "leak") != 0)) {
    fprintf(stderr, "usage: %s HOLDER keep|leak\n", argv[0]);
    return 2;
  }
  void* holder = dlopen(argv[1], RTLD_NOW);
  if (holder == NULL) {
    fprintf(stderr, "cannot open %s: %s\n", argv[1], dlerror());
    return 2;
  }
  void (*keep)(void*) = (void (*)(void*))(uintptr_t)dlsym(holder, "HolderKeep");
  void* (*block)(void) = (void* (*)(void))(uintptr_t)dlsym(holder, "HolderBlock");
  if (keep == NULL || block == NULL) {
    fprintf(stderr, "%s lacks HolderKeep or HolderBlock\n", argv[1]);
    return 2;
  }
  /* The allocator hands out blocks of one size one after another: walk them until the next one,
   * which glibc takes for the thread storage, is the one 16 bytes past a page. */
  int n = 0;
  walked[n++] = malloc(kHolderBytes);
  for (; n < kMaxWalk; ++n) {
    walked[n] = malloc(kHolderBytes);
    const intptr_t step = (intptr_t)walked[n] - (intptr_t)walked[n - 1];
    if (((intptr_t)walked[n] + step) % kPage == kWhere) {
      ++n;
      break;
    }
  }
  keep(malloc(100));  /* the first use of the thread storage; only it holds this block */
  for (int i = 0; i < n; ++i) free(walked[i]);
  const uintptr_t at = (uintptr_t)block();
  printf("thread storage at %#lx\n", (unsigned long)at);
  fflush(stdout);  /* a sanitizer's stop at exit skips the flush */
  if (at % kPage != kWhere) {
    fprintf(stderr, "the thread storage is at %#lx, not %d past a page\n", (unsigned long)at,
            kWhere);
    return 3;
  }
  if (strcmp(argv[2], "leak") == 0) {
    lost = malloc(kLostBytes);
    lost = NULL;
  }
  return 0;
}
