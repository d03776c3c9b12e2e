/* Preloaded by the renderer-failure test: makes one of SDL's rendering calls fail, as a lost or
 * broken renderer would, and passes every other call on to SDL unchanged.
 *
 *   FAILING_RENDERER="SDL_RenderCopy 5"
 *
 * makes the 5th call of SDL_RenderCopy and every later one fail (a broken renderer stays broken),
 * with SDL's error set to "injected failure of SDL_RenderCopy". Unset, nothing fails. The calls
 * counted are the program's own: SDL's internal calls do not pass through these symbols.
 *
 *   LOST_DEVICE_AT=20
 *
 * loses the device after the program's 20th SDL_RenderPresent, as a driver reset does: an
 * SDL_RENDER_DEVICE_RESET event is pushed, and every texture made before it fails from then on
 * (SDL's error "texture lost in a device reset"); textures made after it work. */
#include <SDL.h>
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char gFailing[64];     /* the name of the call made to fail; empty: none */
static long gFailFrom = 0;    /* the first call (counting from 1) that fails */
static atomic_long gCalls;    /* the failing call's calls so far */
static long gLoseAt = 0;      /* the present after which the device is lost; 0: never */
static long gPresents = 0;    /* rendering happens on one thread, the window's */
enum { kMaxTextures = 64 };
static SDL_Texture* gLive[kMaxTextures];  /* made since the last loss */
static int gLiveCount = 0;
static SDL_Texture* gLost[kMaxTextures];  /* made before it */
static int gLostCount = 0;

__attribute__((constructor)) static void ReadFailurePoint(void) {
  const char* setting = getenv("FAILING_RENDERER");
  if (setting == NULL || *setting == '\0') return;
  char name[sizeof gFailing];
  long from = 0;
  if (sscanf(setting, "%63s %ld", name, &from) != 2 || from < 1) {
    fprintf(stderr, "failing_renderer: FAILING_RENDERER is 'NAME CALL', got '%s'\n", setting);
    exit(2);
  }
  memcpy(gFailing, name, sizeof name);
  gFailFrom = from;
}

__attribute__((constructor)) static void ReadLossPoint(void) {
  const char* setting = getenv("LOST_DEVICE_AT");
  if (setting == NULL || *setting == '\0') return;
  char* end = NULL;
  gLoseAt = strtol(setting, &end, 10);
  if (*end != '\0' || gLoseAt < 1) {
    fprintf(stderr, "failing_renderer: LOST_DEVICE_AT is a present's number, got '%s'\n", setting);
    exit(2);
  }
}

static int Find(SDL_Texture* const* list, int count, const SDL_Texture* t) {
  for (int i = 0; i < count; ++i) {
    if (list[i] == t) return i;
  }
  return -1;
}

/* True, with SDL's error set, for a texture that the device took with it. */
static int Lost(const SDL_Texture* t) {
  if (Find(gLost, gLostCount, t) < 0) return 0;
  SDL_SetError("texture lost in a device reset");
  return 1;
}

static void Made(SDL_Texture* t) {
  const int lost = Find(gLost, gLostCount, t);  /* the address of a destroyed one, used again */
  if (lost >= 0) gLost[lost] = gLost[--gLostCount];
  if (gLiveCount < kMaxTextures) gLive[gLiveCount++] = t;
}

static void LoseDevice(void) {
  for (int i = 0; i < gLiveCount && gLostCount < kMaxTextures; ++i) gLost[gLostCount++] = gLive[i];
  gLiveCount = 0;
  SDL_Event event;
  SDL_zero(event);
  event.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&event);
}

/* True when this call of NAME is to fail; sets SDL's error then. */
static int Fails(const char* name) {
  if (gFailing[0] == '\0' || strcmp(name, gFailing) != 0) return 0;
  if (atomic_fetch_add(&gCalls, 1) + 1 < gFailFrom) return 0;
  SDL_SetError("injected failure of %s", name);
  return 1;
}

static void* Real(const char* name) {
  void* fn = dlsym(RTLD_NEXT, name);
  if (fn == NULL) {
    fprintf(stderr, "failing_renderer: no %s to pass on to\n", name);
    abort();
  }
  return fn;
}

/* One call: returns FAILED when it is to fail, else passes it on to SDL (looked up once). */
#define PASS_ON(type, name, failed, params, args)                   \
  type name params {                                                 \
    static type(*real) params = NULL;                                \
    if (Fails(#name)) return failed;                                 \
    if (real == NULL) real = (type(*) params)Real(#name);            \
    return real args;                                                \
  }

PASS_ON(SDL_Renderer*, SDL_CreateRenderer, NULL, (SDL_Window * w, int i, Uint32 f), (w, i, f))
/* The same, and also failing for a texture lost with the device. */
#define PASS_ON_TEXTURE(type, name, failed, texture, params, args)   \
  type name params {                                                 \
    static type(*real) params = NULL;                                \
    if (Fails(#name) || Lost(texture)) return failed;                \
    if (real == NULL) real = (type(*) params)Real(#name);            \
    return real args;                                                \
  }

SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
  static SDL_Texture* (*real)(SDL_Renderer*, Uint32, int, int, int) = NULL;
  if (Fails("SDL_CreateTexture")) return NULL;
  if (real == NULL) real = (SDL_Texture * (*)(SDL_Renderer*, Uint32, int, int, int))
                               Real("SDL_CreateTexture");
  SDL_Texture* t = real(r, format, access, w, h);
  if (t != NULL) Made(t);
  return t;
}

void SDL_RenderPresent(SDL_Renderer* r) {
  static void (*real)(SDL_Renderer*) = NULL;
  if (real == NULL) real = (void (*)(SDL_Renderer*))Real("SDL_RenderPresent");
  real(r);
  if (gLoseAt > 0 && ++gPresents == gLoseAt) LoseDevice();
}
PASS_ON(int, SDL_GetRendererOutputSize, -1, (SDL_Renderer * r, int* w, int* h), (r, w, h))
PASS_ON(int, SDL_SetRenderDrawColor, -1, (SDL_Renderer * r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca),
        (r, cr, cg, cb, ca))
PASS_ON(int, SDL_SetRenderDrawBlendMode, -1, (SDL_Renderer * r, SDL_BlendMode m), (r, m))
PASS_ON(int, SDL_RenderClear, -1, (SDL_Renderer * r), (r))
PASS_ON_TEXTURE(int, SDL_UpdateTexture, -1, t,
                (SDL_Texture * t, const SDL_Rect* rect, const void* pixels, int pitch),
                (t, rect, pixels, pitch))
PASS_ON_TEXTURE(int, SDL_RenderCopy, -1, t,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* from, const SDL_Rect* to),
                (r, t, from, to))
PASS_ON(int, SDL_RenderFillRects, -1, (SDL_Renderer * r, const SDL_Rect* rects, int count),
        (r, rects, count))
