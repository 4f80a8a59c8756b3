#pragma once
// The scripted player's level 10: eighteen times, drag the item that the thinking bubble wishes for
// onto the bubble.

#include "player/scripts/player_kit.h"

// Starts with the cabin running and taking touches (the router's fade over). Finds the shown bubble,
// its wish picture and the item with that picture in the scene graph, whatever the shuffles gave; true
// once the level-end popup stands open, false (with a failure note) when the level did not answer in
// time.
bool play_level_10(player::Player& p);
