// Where the program writes its files (screenshots, recordings). An installed launcher starts
// the game inside its data folder, so that ./Sprite is found, and names the player's own
// directory in SKARROW_CALLER_DIR: relative output paths go there, never into the data folder.
#pragma once

#include <string>

std::string ResolveOutputPath(const std::string& path);
