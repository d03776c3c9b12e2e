// skarrow-replay SCRIPT: runs the game headless, frame by frame, from a script.
#include <fstream>
#include <iostream>

#include "replay.h"

namespace {
constexpr const char* kUsage = R"(usage: skarrow-replay SCRIPT

Runs the game on the headless engine in the working directory (./Sprite is read as by the game):
constructs it at 256 x 240 (4 x 4), runs OnUserCreate, then the script, one command a line.
'#' starts a comment (as a map character after tile, or after expect tile(X,Y), it is stone).

  dt S               frame time in seconds for the frames that follow (default 1/60)
  frames N           run N frames with the current input
  down KEY, up KEY   the key goes down / up before the next frame (A..Z, LEFT, SPACE, ESCAPE...)
  tap KEY            down before the next frame and up after it
  mouse X Y          pointer position in screen pixels
  click              left button down before the next frame and up after it
  focus 0|1          the window loses / gains the focus
  set FIELD VALUE    set a field of the state record or a timer by its code name
  tile X Y C         SetTile(X, Y, C)
  print FIELD ...    FIELD=VALUE a line: fields, timers, title, tile(X,Y);
                     print state: every field and timer; print text: the last frame's text calls
                     as text=X,Y,R,G,B,A,SX,SY,TEXT
  expect FIELD VALUE stop with status 1 when the value differs (also title TEXT, tile(X,Y) C)
  shot FILE          write the last frame's 1024 x 960 picture as PNG
  screen FILE        write the last frame's 256 x 240 screen as PNG

Floats print as %.9g, flags and the boolean as 0 or 1, map characters as themselves. Image
handles are read only and print as the picture's size, WxH (0x0 when its file is missing); sLevel
is read only and prints as its 1020 characters.

Status: 0 done; 1 an expect failed (or a picture could not be written); 2 a bad script line,
found before any frame runs.
)";
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << kUsage;
    return replay::kBadScript;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return replay::kBadScript;
  }
  return replay::RunReplayScript(script, std::cout, std::cerr);
}
