#pragma once
// The scripted player's level 4: a plane picked on the plane choice, then in its hangar the shelf
// tools taken where a child sees them (the nozzle and the pump stand half off the screen), and the
// hangar's own job. Every step reads the scene first, so the script picks the level up wherever it
// stands.

#include <cstdint>

#include "player/scripts/player_kit.h"

class Hangar_base;
class Hangar_1;
class Hangar_2;
class Hangar_3;

// Starts with the plane choice running and taking touches (the router's fade over), or already in a
// hangar; picks the plane by a generator of the script's own, seeded from the run's seed. True once
// the level-end popup stands open.
bool play_level_4(player::Player& p);
// The same with the plane given (1 to 3).
bool play_level_4_on(player::Player& p, int plane);

namespace level4 {

// The plane the script picks in this run (1 to 3): drawn from the run's seed, without touching the
// game's own random sources.
int plane_for_run(std::uint64_t seed);

// The hangar that is running, or null.
Hangar_base* hangar(player::Player& p);
// The current tool (1 to 5): the one whose shelf icon shows at full opacity; 0 when none does.
int current_tool(const Hangar_base* scene);
// A window point on the part of the node's box that lies on the screen (the centre of that part).
eng::Vec2f on_screen(const eng::test::Harness& h, const eng::Node* node);
// Waits for a current tool resting on the shelf and puts finger 1 down on it; true once it is in
// the finger (the finger stays down).
bool take_current_tool(player::Player& p, Hangar_base* scene);

// Steps 1 to 6 of any hangar, from the shampoo on the shelf to the pumped tyre: true once the
// pump-done call has run (the flat tyre shows its pumped picture).
bool wash_and_service(player::Player& p, Hangar_base* scene);
// Each hangar's job, once the tyre is pumped, to the level-end popup. Hangar 1: the lens dragged to
// where the fuel cap is drawn, then the three wires joined. Hangar 2: a tap on the engine, then each
// part at full opacity dragged to where the hint ends for it (its place, found by picture, and a
// little above). Hangar 3: a tap on the spot, one on the fan, then the wires.
bool look_inside(player::Player& p, Hangar_1* scene);
bool fix_the_engine(player::Player& p, Hangar_2* scene);
bool mend_the_fan(player::Player& p, Hangar_3* scene);

}  // namespace level4
