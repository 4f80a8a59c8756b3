#pragma once
// The scripted player's level 6: hold the arrow until the luggage car has reached the plane, then drag
// each bag from the car onto the belt loader.

#include "player/scripts/player_kit.h"

// Starts with the apron running and taking touches (the router's fade over); true once the level-end
// popup stands open, false (with a failure note saying where) when the level did not answer in time.
bool play_level_6(player::Player& p);
