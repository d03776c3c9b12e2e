// The pictures as the game ships them: a palette PNG where a picture has at most 256 colours
// (each colour with its alpha), which is a third of the size of the same pixels in RGBA; the
// same pixels for every reader.
#pragma once

#include <string>

#include "canvas.h"

namespace spritegen {

// Writes `c` to `path`; false (with a line on stderr) when it cannot.
bool SavePicture(const std::string& path, const Canvas& c);

}  // namespace spritegen
