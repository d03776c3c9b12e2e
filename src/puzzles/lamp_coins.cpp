// Not built yet.
#include "game/skarrow_cave.h"

void SkarrowCave::UpdateFirstLampAndPopup(float) {}
void SkarrowCave::UpdateOtherLamps() {}
