#pragma once
// The scripted player's level 4: in a hangar, the tools are taken from the shelf where a child sees
// them (the nozzle and the pump stand half off the screen).

#include "player/scripts/player_kit.h"

class Hangar_base;
class Hangar_1;
class Hangar_2;
class Wire_popup;

namespace level4 {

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

// Hangar 1's job, once the tyre is pumped: the lens dragged over to where the fuel cap is drawn, then
// the three wires joined; true once the level-end popup stands open.
bool look_inside(player::Player& p, Hangar_1* scene);
// In an open wire popup: each wire joined by a drag from its left end to its right end, found by
// picture; true when all three are joined.
bool join_wires(player::Player& p, Wire_popup* popup);

// Hangar 2's job, once the tyre is pumped: a tap on the engine, then each part at full opacity dragged
// to where the hint ends for it (its place, found by picture, and a little above); true once the
// level-end popup stands open.
bool fix_the_engine(player::Player& p, Hangar_2* scene);

}  // namespace level4
