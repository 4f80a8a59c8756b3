#pragma once
// The scripted player's level 5: the two cloths into the basket and the seven pieces of litter into the
// dustbin, each the one the hint hand points at; then for each tool on the panel its hint popup and the
// tool rubbed over its dirt until the check mark shows.

#include "player/scripts/player_kit.h"

// Starts with the cabin cleaning running and taking touches (its entry fade over). Finds what to drag
// by its picture and follows the hint hand; true once the level-end popup stands open, false (with a
// failure note) when the cabin did not answer in time.
bool play_level_5(player::Player& p);
