#pragma once
// The people who come to the arrival levels' belt and counter in turn. Until its turn each waits off
// stage, walking in place, with what it carries in the other levels hidden.

#include "engine/core/geometry.h"
#include "engine/scene/node.h"

namespace arrival {

// Passenger k (1..4) from the character cache (a stand-in when the cache lacks it), added to the parent
// at `start` with the scale and z-order: its first pose once, then the walk looping in place.
eng::Node* waiting_passenger(eng::Node* parent, int k, eng::Vec2f start, float scale, int z);
// The thank-you when the last thing it waited for arrives: one of the four dances, drawn 1 to 4.
void dance(eng::Node* p);

}  // namespace arrival
