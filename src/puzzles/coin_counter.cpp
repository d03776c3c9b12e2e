// Not built yet.
#include "game/skarrow_cave.h"

void SkarrowCave::DrawCoinCounter() {}
