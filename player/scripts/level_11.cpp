#include "player/scripts/level_11.h"

#include "levels/arrival/passonger_back_airport.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/road_drive.h"

namespace {

using player::Player;

// Whatever the way back asks for now: the plane door, the bus door or the drive.
bool next_step(Player& p, passonger_back_airport* apron) {
  if (apron->plane_door->opacity() == 255) {
    p.tap(apron->plane_door, "the plane door");
    return true;
  }
  if (hold_the_arrow(p, apron)) return true;
  // The door where it is drawn: the harness maps its box through the mirrored bus.
  eng::Sprite* door = apron->bus_door;
  if (door->opacity() == 255 || door->opacity() == 252) {
    p.tap(door, door->opacity() == 255 ? "the bus door to board" : "the bus door to get out");
    return true;
  }
  return false;
}

}  // namespace

bool play_level_11(Player& p) {
  auto* apron = p.h().scene_as<passonger_back_airport>();
  if (apron == nullptr) {
    p.fail("the way back to the terminal is not showing");
    return false;
  }
  p.note("level 11: the plane has landed");
  return player::play_by_state(
      p, 150, [&] { return next_step(p, apron); }, "level 11");
}
