#include "player/scripts/level_8.h"

#include <string>

#include "levels/departure/ticket_view.h"
#include "player/scripts/game_flow.h"

namespace {

using player::Player;

bool takes_touches(Player& p) {
  return !p.h().in_transition() && p.h().dispatcher_enabled();
}

// The seat that takes the tap now: only the ticket's seat has an area, and it shows full once armed.
eng::Node* armed_seat(Player& p) {
  for (eng::Node* area : p.h().by_picture("Dumy_chair.png"))
    if (area->opacity() == 255) return area;
  return nullptr;
}

}  // namespace

bool play_level_8(Player& p) {
  auto* cabin = p.h().scene_as<ticket_view>();
  if (cabin == nullptr) {
    p.fail("the cabin is not showing");
    return false;
  }
  for (int k = 1; k <= 2; ++k) {
    const std::string traveller = "traveller " + std::to_string(k);
    p.note(traveller + " comes in with a ticket");
    if (!p.wait_for([&] { return armed_seat(p) != nullptr && takes_touches(p); }, 20,
                    "the seat on the ticket of " + traveller))
      return false;
    p.note("the ticket names seat " + std::to_string(cabin->traveller_seat[k]) + " for \"" +
           cabin->ticket_labels[1]->text() + "\"");
    eng::Node* seat = armed_seat(p);
    if (!p.tap_until(
            seat, [&] { return seat->opacity() == 254; }, "the seat on the ticket"))
      return false;
  }
  return p.wait_for([&] { return player::shown_end_popup(p) != nullptr; }, 15, "the level-end popup");
}
