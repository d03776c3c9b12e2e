// The program's icon for the desktop's menus, at the sizes the desktop asks for.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace spritegen {

// 16 to 256 pixels.
const std::vector<int32_t>& IconSizes();
// A square icon of that many pixels, on transparency; empty for a size that is not a multiple of
// 16.
Canvas DrawIcon(int32_t size);

}  // namespace spritegen
