#include "drawing_window.h"

#include <SDL_syswm.h>

namespace olc {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(SKARROW_HAVE_X11)

bool MakeDrawingWindow(SDL_Window* top, int w, int h, DrawingWindow* out, std::string* why) {
  *out = DrawingWindow{};
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(top, &info) || info.subsystem != SDL_SYSWM_X11) {
    out->window = top;  // another video driver: the client sizes its own buffers
    return true;
  }
  Display* display = info.info.x11.display;
  // Same depth, visual and colour map as the parent, so that whatever renderer the parent could
  // take the child takes too; black under the bars while nothing is drawn.
  const Window child = XCreateSimpleWindow(display, info.info.x11.window, 0, 0, unsigned(w),
                                           unsigned(h), 0, 0, BlackPixel(display,
                                           DefaultScreen(display)));
  if (child == 0) {
    *why = "cannot make the drawing window";
    return false;
  }
  // Events go on to the parent, where SDL reads them; only the child's exposures are its own.
  XSelectInput(display, child, ExposureMask);
  XMapWindow(display, child);
  SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
  SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(child));
  if (window == nullptr) {
    *why = std::string("cannot adopt the drawing window: ") + SDL_GetError();
    XDestroyWindow(display, child);
    return false;
  }
  out->window = window;
  out->child = true;
  out->display = display;
  out->xwindow = child;
  return true;
}

void SizeDrawingWindow(const DrawingWindow& drawing, int w, int h) {
  if (!drawing.child) return;
  int oldW = 0;
  int oldH = 0;
  SDL_GetWindowSize(drawing.window, &oldW, &oldH);
  if (oldW != w || oldH != h) SDL_SetWindowSize(drawing.window, w, h);
}

void DestroyDrawingWindow(DrawingWindow* drawing) {
  if (drawing->child) {
    SDL_DestroyWindow(drawing->window);  // SDL leaves an adopted window to its maker
    XDestroyWindow(static_cast<Display*>(drawing->display), Window(drawing->xwindow));
  }
  *drawing = DrawingWindow{};
}

#else

bool MakeDrawingWindow(SDL_Window* top, int, int, DrawingWindow* out, std::string*) {
  *out = DrawingWindow{};
  out->window = top;
  return true;
}

void SizeDrawingWindow(const DrawingWindow&, int, int) {}

void DestroyDrawingWindow(DrawingWindow* drawing) { *drawing = DrawingWindow{}; }

#endif

}  // namespace olc
