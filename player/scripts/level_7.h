#pragma once
// The scripted player's level 7: the bus door, the drive to the plane, the door again, the thought of
// the boarding pass and the passenger.

#include "player/scripts/player_kit.h"

// Starts with the apron running and taking touches (the router's fade over); true once the level-end
// popup stands open, false (with a failure note saying where) when the level did not answer in time.
bool play_level_7(player::Player& p);
