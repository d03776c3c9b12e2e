// The window that the renderer draws on. On X11 it is a child of the program's window, sized by
// the program alone: another client may resize the program's window to any size (no window
// manager need enforce its maximum), and the X server does that before the program hears of it.
// A renderer that drew on the program's window itself would find its drawing surface that large
// at once; Mesa's OpenGL crashes on one of 32767 x 32767. Elsewhere it is the program's window.
#pragma once

#include <SDL.h>

namespace olc {

struct DrawingWindow {
  SDL_Window* window = nullptr;  // what the renderer draws on
  bool child = false;            // a child window of our own, else the program's window itself
  void* display = nullptr;       // X11: SDL's connection, which made the child
  unsigned long xwindow = 0;     // X11: the child
};

// The drawing window inside `top`, w x h window pixels at its top left corner: on X11 a child
// that takes OpenGL, or `top` itself when this system has no OpenGL.
DrawingWindow MakeDrawingWindow(SDL_Window* top, int w, int h);

// The child's size (no-op for the program's window itself, which its owner sizes).
void SizeDrawingWindow(const DrawingWindow& drawing, int w, int h);

void DestroyDrawingWindow(DrawingWindow* drawing);

}  // namespace olc
