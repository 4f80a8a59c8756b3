#pragma once
// The scripted player's level 3: the passport desk (four names typed, four photos matched) and the
// security scanner (four scans, eight items into the basket), played as a finger would.

#include "player/scripts/player_kit.h"

// The names the script types for passengers 1 to 4 (index 0 unused).
extern const char* const kLevel3Names[5];

// Starts with the passport desk running and taking touches (the router's fade over); returns true once
// the level-end popup stands open, false (with a failure note saying where) when the level did not
// answer in time.
bool play_level_3(player::Player& p);
