/* Key-to-pixel latency of a window, from outside it: presses keys through XTest at random
 * moments and grabs a region of the screen (XShm, in a tight loop) until it differs from what it
 * showed just before the key; prints one line per press, the milliseconds from the key's sending
 * to the end of the first grab that showed the change, or "miss" when nothing changed in time.
 * Each key is held until its response shows (or the limit passes), then let go.
 *
 *   key_probe WINDOW X Y W H PRESSES KEY...
 *     WINDOW: the program's top-level window (decimal or 0x hex); X Y W H: the region, in the
 *     window's pixels; KEY: key names (e.g. a d), used in turn.
 *   KEY_PROBE_GAP_MS="MIN MAX": the random wait before each press (default 150 350);
 *   KEY_PROBE_LIMIT_MS: how long a press waits for its response (default 400);
 *   KEY_PROBE_FACING="MARK BACKGROUND" (two RRGGBB colours): the response is a figure turning
 *     round, not any change: the figure is every pixel of the region but the background, and it
 *     faces the side of its middle on which the mean of its MARK pixels (a face) lies. A figure
 *     that slides or steps while it turns no longer counts as a response. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec * 1e-6;
}

static void SleepMs(double ms) {
  struct timespec t;
  t.tv_sec = (time_t)(ms / 1000.0);
  t.tv_nsec = (long)((ms - (double)t.tv_sec * 1000.0) * 1e6);
  nanosleep(&t, NULL);
}

static double EnvMs(const char* name, int which, double fallback) {
  const char* v = getenv(name);
  double a = fallback;
  double b = fallback;
  if (v == NULL || *v == '\0') return fallback;
  if (sscanf(v, "%lf %lf", &a, &b) < 1) return fallback;
  return which == 0 ? a : b;
}

// -1 facing left, 1 right, 0 no figure or no mark in the region.
static int Facing(const XImage* image, unsigned long mark, unsigned long background) {
  double all = 0.0;
  double marks = 0.0;
  long nAll = 0;
  long nMarks = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      // 32-bit pixels read straight (the usual case); XGetPixel, slower, for any other.
      const unsigned long p =
          (image->bits_per_pixel == 32
               ? (unsigned long)((const unsigned int*)(image->data + (long)y * image->bytes_per_line))[x]
               : XGetPixel((XImage*)image, x, y)) &
          0xFFFFFFul;
      if (p == background) continue;
      all += x;
      ++nAll;
      if (p == mark) {
        marks += x;
        ++nMarks;
      }
    }
  }
  if (nAll == 0 || nMarks == 0) return 0;
  return marks / (double)nMarks < all / (double)nAll ? -1 : 1;
}

int main(int argc, char** argv) {
  if (argc < 8) {
    fprintf(stderr, "usage: key_probe WINDOW X Y W H PRESSES KEY...\n");
    return 2;
  }
  const Window window = (Window)strtoul(argv[1], NULL, 0);
  const int rx = atoi(argv[2]);
  const int ry = atoi(argv[3]);
  const unsigned rw = (unsigned)atoi(argv[4]);
  const unsigned rh = (unsigned)atoi(argv[5]);
  const int presses = atoi(argv[6]);
  const double gapMin = EnvMs("KEY_PROBE_GAP_MS", 0, 150.0);
  const double gapMax = EnvMs("KEY_PROBE_GAP_MS", 1, 350.0);
  const double limitMs = EnvMs("KEY_PROBE_LIMIT_MS", 0, 400.0);
  unsigned long mark = 0;
  unsigned long background = 0;
  const char* facingColours = getenv("KEY_PROBE_FACING");
  const int byFacing =
      facingColours != NULL && sscanf(facingColours, "%lx %lx", &mark, &background) == 2;

  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "key_probe: cannot open the display\n");
    return 1;
  }
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor) || !XShmQueryExtension(display)) {
    fprintf(stderr, "key_probe: the X server lacks XTest or XShm\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  int ax = 0;
  int ay = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display, window, root, rx, ry, &ax, &ay, &child)) {
    fprintf(stderr, "key_probe: no window %s\n", argv[1]);
    return 1;
  }

  XShmSegmentInfo shm;
  memset(&shm, 0, sizeof shm);
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  (unsigned)DefaultDepth(display, screen), ZPixmap, NULL, &shm, rw,
                                  rh);
  if (image == NULL) {
    fprintf(stderr, "key_probe: cannot make a shared image\n");
    return 1;
  }
  const size_t bytes = (size_t)image->bytes_per_line * rh;
  shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  shm.shmaddr = image->data = shmat(shm.shmid, NULL, 0);
  shm.readOnly = False;
  if (shm.shmid < 0 || shm.shmaddr == (char*)-1 || !XShmAttach(display, &shm)) {
    fprintf(stderr, "key_probe: cannot share memory with the X server\n");
    return 1;
  }
  XSync(display, False);
  shmctl(shm.shmid, IPC_RMID, NULL);  // gone once both sides let go
  unsigned char* before = malloc(bytes);

  // The keys' own window takes them: the window manager may not have focused it.
  XRaiseWindow(display, window);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  SleepMs(100.0);

  srand((unsigned)(NowMs() * 1000.0));
  const int keys = argc - 7;
  for (int i = 0; i < presses; ++i) {
    const KeySym sym = XStringToKeysym(argv[7 + i % keys]);
    const KeyCode code = XKeysymToKeycode(display, sym);
    SleepMs(gapMin + (gapMax - gapMin) * ((double)rand() / RAND_MAX));
    XShmGetImage(display, root, image, ax, ay, AllPlanes);
    memcpy(before, image->data, bytes);
    const int facing = byFacing ? Facing(image, mark, background) : 0;
    const double sent = NowMs();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
    double shown = -1.0;
    for (;;) {
      XShmGetImage(display, root, image, ax, ay, AllPlanes);
      const double now = NowMs();
      const int changed = byFacing ? facing != 0 && Facing(image, mark, background) == -facing
                                   : memcmp(before, image->data, bytes) != 0;
      if (changed) {
        shown = now - sent;
        break;
      }
      if (now - sent > limitMs) break;
    }
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    if (shown >= 0.0) {
      printf("%.3f\n", shown);
    } else {
      printf("miss\n");
    }
    fflush(stdout);
  }
  XShmDetach(display, &shm);
  shmdt(shm.shmaddr);
  image->data = NULL;  // the segment's, not Xlib's to free
  XDestroyImage(image);
  free(before);
  XCloseDisplay(display);
  return 0;
}
