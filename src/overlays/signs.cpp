// Not built yet.
#include "game/skarrow_cave.h"

void SkarrowCave::UpdateSigns(float) {}
