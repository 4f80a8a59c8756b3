#pragma once
// What the scripts of levels 6, 7 and 11 share: holding the road's arrow.

#include "player/scripts/player_kit.h"

class hold_to_drive_road;

// When the arrow is up and nothing drives: finger 1 holds it until the vehicle has arrived or the drive
// was broken off (any lifted finger ends it), then lifts. True when it pressed.
bool hold_the_arrow(player::Player& p, hold_to_drive_road* road);
