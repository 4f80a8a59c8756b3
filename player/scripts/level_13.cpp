#include "player/scripts/level_13.h"

#include "engine/core/format.h"
#include "levels/arrival/found_view.h"
#include "player/scripts/game_flow.h"

namespace {

using player::Player;

bool takes_touches(Player& p) {
  return !p.h().in_transition() && p.h().dispatcher_enabled();
}

// Nothing moves on the counter or in the bubble, so an item can be taken.
bool counter_still(found_view* counter) {
  return counter->counter_table->running_actions() == 0 && counter->want_bubble->running_actions() == 0 &&
         counter->want_bubble->scale_x() == 1.0f;
}

bool give_item(Player& p, found_view* counter, int n) {
  const int found = counter->found_count;
  for (int tries = 0; tries < 4; ++tries) {
    if (!p.wait_for([&] { return takes_touches(p) && counter_still(counter); }, 15,
                    eng::format("the counter to be still (item %d)", n)))
      return false;
    const int wanted = counter->want_picture->tag();
    if (wanted < 1 || wanted > 12) {
      p.fail(eng::format("the bubble asks for item %d", wanted));
      return false;
    }
    p.drag_onto(counter->thumb[wanted], p.h().touch_point(counter->want_picture),
                eng::format("item %d into the bubble", wanted));
    if (counter->found_count == found + 1) return true;
    p.note("the item went back to the counter; try again");
  }
  p.fail(eng::format("item %d never reached its owner", n));
  return false;
}

}  // namespace

bool play_level_13(Player& p) {
  auto* counter = p.h().scene_as<found_view>();
  if (counter == nullptr) {
    p.fail("the lost-and-found counter is not showing");
    return false;
  }
  for (int n = 1; n <= 12; ++n) {
    if (n % 3 == 1) p.note(eng::format("owner %d at the counter", counter->next_character));
    if (!give_item(p, counter, n)) return false;
  }
  // Touches come back a while after the popup opens; the popup's buttons wait for them.
  return p.wait_for([&] { return player::shown_end_popup(p) != nullptr && takes_touches(p); }, 10,
                    "the level-end popup taking touches");
}
