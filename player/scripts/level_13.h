#pragma once
// The scripted player's level 13: twelve times, the item the bubble shows is dragged from the counter
// into the bubble, as a finger would.

#include "player/scripts/player_kit.h"

// Starts with the lost-and-found counter running and taking touches (the router's fade over); true once
// the level-end popup stands open and touches are back, false (with a failure note saying where) when
// the level did not answer in time.
bool play_level_13(player::Player& p);
