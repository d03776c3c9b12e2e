// The race in the page: ?timer (or ?ghost, which takes the timer) in the page's address, else the
// one its Chrono / Fantome buttons remember (index.html hands it over as the setting "race"). The
// best run lives in the page's local storage; F8 offers it as a file.
#pragma once

#include "overlays/pause_state.h"

class SkarrowCave;

// The race the page chose: none, the timer, or the ghost with the timer.
RaceChoices PageRaceChoice();
// The page's word for a race, as its storage and address keep it: "", "timer" or "ghost".
const char* PageRaceWord(const RaceChoices& race);

// Sets the race up on the game when the address asks for it; the page's play of a dropped
// recording never races.
void StartPageRace(SkarrowCave& game);
