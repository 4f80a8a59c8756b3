#pragma once
// The scripted player's level 8: for each of the two travellers, tap the seat that its ticket names.

#include "player/scripts/player_kit.h"

// Starts with the cabin running and taking touches (the router's fade over). Finds the armed seat by
// its picture, whatever seats were drawn; true once the level-end popup stands open, false (with a
// failure note saying where) when the level did not answer in time.
bool play_level_8(player::Player& p);
