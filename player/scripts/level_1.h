#pragma once
// The scripted player's level 1: the taxi ride, the fare and the bags, played as a finger would.

#include <functional>

#include "engine/headless/harness.h"

// Starts with the taxi ride running and taking touches (the router's fade over). Finds what to touch
// in the scene graph, never by the scenes' own coordinates, and returns true once the level-end
// popup stands open; false, with a note saying where, when the level did not answer in time.
bool play_level_1(eng::test::Harness& h, std::function<void(const char*)> note);
