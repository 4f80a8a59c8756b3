#pragma once
// The scripted player's level 9: the sponge over the cockpit's dirt spots, the four cockpit buttons
// with their popups (switches, temperature and latitude symbols, throttles) and the gear lever at the
// take-off, played as a finger would.

#include "player/scripts/player_kit.h"

// Starts with the cockpit running and taking touches (the router's fade over). Follows the hints (the
// arrow over the next spot, the hand on the next button) and finds the popups' items in the scene
// graph; true once the level-end popup stands open, false (with a failure note saying where) when the
// level did not answer in time.
bool play_level_9(player::Player& p);
