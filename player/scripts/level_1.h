#pragma once
// The scripted player's level 1: the taxi ride, the fare and the bags, played as a finger would.

#include "player/scripts/player_kit.h"

// Starts with the taxi ride running and taking touches (the router's fade over). Finds what to touch
// in the scene graph and follows the hint ring, never the scenes' own coordinates; true once the
// level-end popup stands open, false (with a failure note saying where) when the level did not answer
// in time.
bool play_level_1(player::Player& p);
