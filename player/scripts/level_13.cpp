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

// The counter's next step: once it is still, the item the bubble shows into the bubble.
bool next_step(Player& p, found_view* counter) {
  if (counter->found_count >= 12 || counter->held_thumb != 0 || !counter_still(counter)) return false;
  const int wanted = counter->want_picture->tag();
  if (wanted < 1 || wanted > 12) return false;
  if (counter->found_count % 3 == 0) p.note(eng::format("owner %d at the counter", counter->next_character));
  p.drag_onto(counter->thumb[wanted], p.h().touch_point(counter->want_picture),
              eng::format("item %d into the bubble", wanted));
  return true;
}

}  // namespace

bool play_level_13(Player& p) {
  auto* counter = p.h().scene_as<found_view>();
  if (counter == nullptr) {
    p.fail("the lost-and-found counter is not showing");
    return false;
  }
  p.note("level 13: the lost-and-found counter");
  if (!player::play_by_state(
          p, 150, [&] { return next_step(p, counter); }, "level 13"))
    return false;
  // Touches come back a while after the popup opens; the popup's buttons wait for them.
  return p.wait_for([&] { return takes_touches(p); }, 10, "touches after the level end");
}
