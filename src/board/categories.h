// The board's categories are the proved run's own (replay/category.h).
#pragma once

#include "replay/category.h"

namespace board {

using replay::kAllCoinsCategory;
using replay::kAnyCategory;
using replay::kCategories;

}  // namespace board
