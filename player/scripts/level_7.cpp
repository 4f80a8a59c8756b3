#include "player/scripts/level_7.h"

#include "levels/departure/passonger_airport.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/road_drive.h"

namespace {

using player::Player;

// Whatever the bus level asks for now: the drive, the door, the thought or the passenger.
bool next_step(Player& p, passonger_airport* apron) {
  if (hold_the_arrow(p, apron)) return true;
  eng::Sprite* door = apron->bus_door;
  // Waiting to board (255) or arrived at the plane (253).
  if (door->opacity() == 255 || door->opacity() == 253) {
    p.tap(door, door->opacity() == 255 ? "the bus door to board" : "the bus door to get out");
    return true;
  }
  if (apron->pass_picture->tag() == 10 && !apron->pass_picture->visible()) {
    p.tap(apron->thinking_popup, "the thought of the boarding pass");
    return true;
  }
  if (apron->passengers[1]->tag() == 50) {
    p.tap(apron->passengers[1], "the passenger, into the plane");
    return true;
  }
  return false;
}

}  // namespace

bool play_level_7(Player& p) {
  auto* apron = p.h().scene_as<passonger_airport>();
  if (apron == nullptr) {
    p.fail("the bus apron is not showing");
    return false;
  }
  p.note("level 7: the passenger walks up to the bus");
  return player::play_by_state(
      p, 150, [&] { return next_step(p, apron); }, "level 7");
}
