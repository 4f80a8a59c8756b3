#include "player/scripts/level_6.h"

#include <string>

#include "engine/core/format.h"
#include "levels/departure/luggage_airport.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/road_drive.h"

namespace {

using player::Player;

// The drive while the arrow is up, then a bag still on the car onto the drop area.
bool next_step(Player& p, luggage_airport* apron) {
  if (hold_the_arrow(p, apron)) return true;
  if (!Player::parked(apron->arrow_button)) return false;  // the car is still pulling in
  for (int k = 1; k <= 5; ++k) {
    // Hidden while the car's slot draws it.
    eng::Node* bag = p.find(eng::format("ch_bag_%d.png", k), false);
    if (bag == nullptr || bag->tag() != 10 || bag->opacity() != 255 || bag->running_actions() != 0) continue;
    p.drag_onto(bag, p.h().touch_point(apron->drop_area), "bag " + std::to_string(k) + " onto the belt");
    return true;
  }
  return false;
}

}  // namespace

bool play_level_6(Player& p) {
  auto* apron = p.h().scene_as<luggage_airport>();
  if (apron == nullptr) {
    p.fail("the luggage apron is not showing");
    return false;
  }
  p.note("level 6: the luggage car on the apron");
  return player::play_by_state(
      p, 120, [&] { return next_step(p, apron); }, "level 6");
}
