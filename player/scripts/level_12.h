#pragma once
// The scripted player's level 12: five times, a bag of the kind the bubble shows is dragged off the
// belt into the bubble, as a finger would.

#include "player/scripts/player_kit.h"

// Starts with the baggage claim running and taking touches (the router's fade over); true once the
// level-end popup stands open and touches are back, false (with a failure note saying where) when the
// level did not answer in time.
bool play_level_12(player::Player& p);
