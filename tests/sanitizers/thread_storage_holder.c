/* A library with 24 bytes of thread storage, opened at run time: glibc mallocs its block for a
 * thread on that thread's first use, as it does for Mesa's libLLVM in the window programs. */
static __thread void* held[3];

void HolderKeep(void* p) { held[0] = p; }
void* HolderBlock(void) { return held; }
