/* Preloaded by the renderer-failure test: makes one of SDL's rendering calls fail, as a lost or
 * broken renderer would, and passes every other call on to SDL unchanged.
 *
 *   FAILING_RENDERER="SDL_RenderCopy 5"
 *
 * makes the 5th call of SDL_RenderCopy and every later one fail (a broken renderer stays broken),
 * with SDL's error set to "injected failure of SDL_RenderCopy". Unset, nothing fails. The calls
 * counted are the program's own: SDL's internal calls do not pass through these symbols. */
#include <SDL.h>
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char gFailing[64];     /* the name of the call made to fail; empty: none */
static long gFailFrom = 0;    /* the first call (counting from 1) that fails */
static atomic_long gCalls;    /* the failing call's calls so far */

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
PASS_ON(SDL_Texture*, SDL_CreateTexture, NULL,
        (SDL_Renderer * r, Uint32 format, int access, int w, int h), (r, format, access, w, h))
PASS_ON(int, SDL_GetRendererOutputSize, -1, (SDL_Renderer * r, int* w, int* h), (r, w, h))
PASS_ON(int, SDL_SetRenderDrawColor, -1, (SDL_Renderer * r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca),
        (r, cr, cg, cb, ca))
PASS_ON(int, SDL_SetRenderDrawBlendMode, -1, (SDL_Renderer * r, SDL_BlendMode m), (r, m))
PASS_ON(int, SDL_RenderClear, -1, (SDL_Renderer * r), (r))
PASS_ON(int, SDL_UpdateTexture, -1,
        (SDL_Texture * t, const SDL_Rect* rect, const void* pixels, int pitch),
        (t, rect, pixels, pitch))
PASS_ON(int, SDL_RenderCopy, -1,
        (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* from, const SDL_Rect* to),
        (r, t, from, to))
PASS_ON(int, SDL_RenderFillRects, -1, (SDL_Renderer * r, const SDL_Rect* rects, int count),
        (r, rects, count))
