#include "drawing_window.h"

#include <SDL_syswm.h>

namespace olc {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(SKARROW_HAVE_X11)

DrawingWindow MakeDrawingWindow(SDL_Window* top, int w, int h) {
  DrawingWindow drawing;
  drawing.window = top;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(top, &info) || info.subsystem != SDL_SYSWM_X11) {
    return drawing;  // another video driver: the client sizes its own buffers
  }
  Display* display = info.info.x11.display;
  // Same depth, visual and colour map as the parent, so that whatever renderer the parent could
  // take the child takes too; black under the bars while nothing is drawn.
  const Window child =
      XCreateSimpleWindow(display, info.info.x11.window, 0, 0, unsigned(w), unsigned(h), 0, 0,
                          BlackPixel(display, DefaultScreen(display)));
  // Events go on to the parent, where SDL reads them; only the child's exposures are its own.
  XSelectInput(display, child, ExposureMask);
  XMapWindow(display, child);
  // Adopted for OpenGL, which is what crashed on a huge drawing surface. Without OpenGL on this
  // system SDL refuses, and the renderers that remain draw on the program's window as before:
  // SDL would try OpenGL again on an adopted window and fail on it in the X server.
  SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
  SDL_Window* adopted = SDL_CreateWindowFrom(reinterpret_cast<const void*>(child));
  SDL_ResetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL);
  if (adopted == nullptr) {
    XDestroyWindow(display, child);
    return drawing;
  }
  drawing.window = adopted;
  drawing.child = true;
  drawing.display = display;
  drawing.xwindow = child;
  return drawing;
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

DrawingWindow MakeDrawingWindow(SDL_Window* top, int, int) {
  DrawingWindow drawing;
  drawing.window = top;
  return drawing;
}

void SizeDrawingWindow(const DrawingWindow&, int, int) {}

void DestroyDrawingWindow(DrawingWindow* drawing) { *drawing = DrawingWindow{}; }

#endif

}  // namespace olc
