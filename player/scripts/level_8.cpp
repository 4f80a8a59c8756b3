#include "player/scripts/level_8.h"

#include <string>

#include "levels/departure/ticket_view.h"
#include "player/scripts/game_flow.h"

namespace {

using player::Player;

// The seat that takes the tap now: only the ticket's seat has an area, and it shows full once armed.
eng::Node* armed_seat(Player& p) {
  for (eng::Node* area : p.h().by_picture("Dumy_chair.png"))
    if (area->opacity() == 255) return area;
  return nullptr;
}

// The cabin's next step: the seat on the ticket, once it is armed; between the travellers, nothing.
bool next_step(Player& p, ticket_view* cabin) {
  eng::Node* seat = armed_seat(p);
  if (seat == nullptr) return false;
  p.note(cabin->ticket->picture() + " for \"" + cabin->ticket_labels[1]->text() + "\"");
  p.tap(seat, "the seat on the ticket");
  return p.h().run_until([&] { return seat->opacity() == 254; }, 0.5);
}

}  // namespace

bool play_level_8(Player& p) {
  auto* cabin = p.h().scene_as<ticket_view>();
  if (cabin == nullptr) {
    p.fail("the cabin is not showing");
    return false;
  }
  p.note("level 8: the cabin");
  return player::play_by_state(
      p, 90, [&] { return next_step(p, cabin); }, "level 8");
}
