#pragma once
// The scripted player's level 11: the plane door, the bus door (found through the mirrored bus), the
// drive back to the terminal, and the bus door again.

#include "player/scripts/player_kit.h"

// Starts with the apron running and taking touches (the router's fade over); true once the level-end
// popup stands open, false (with a failure note saying where) when the level did not answer in time.
bool play_level_11(player::Player& p);
