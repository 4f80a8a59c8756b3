#pragma once
// The scripted player's level 14: twenty times, a plane of kind 1 to 4 is taken off the runway and
// dragged onto the apron of its house, as a finger would, to the level-end popup with the rate request.

#include "player/scripts/player_kit.h"

// Starts with the parking running and taking touches (the router's fade over); true once the level-end
// popup stands open, false (with a failure note saying where) when the level did not answer in time.
bool play_level_14(player::Player& p);
