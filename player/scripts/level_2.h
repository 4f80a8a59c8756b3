#pragma once
// The scripted player's level 2: scan the passenger's pass, print, stamp and hand the pass back.

#include "player/scripts/player_kit.h"

// Starts with the boarding-pass desk running and taking touches (the router's fade over). Finds what
// to touch in the scene graph and follows the hint ring, never the scene's own coordinates; true once
// the level-end popup stands open, false (with a failure note) when the level did not answer in time.
bool play_level_2(player::Player& p);
