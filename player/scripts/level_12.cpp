#include "player/scripts/level_12.h"

#include "engine/core/format.h"
#include "levels/arrival/luggage_collect_view.h"
#include "player/scripts/game_flow.h"

namespace {

using player::Player;

bool takes_touches(Player& p) {
  return !p.h().in_transition() && p.h().dispatcher_enabled();
}

bool within_reach(Player& p, const eng::Node* node) {
  const eng::Vec2f at = p.h().touch_point(node);
  return at.x >= 40 && at.x <= 984 && at.y >= 40 && at.y <= 728;
}

// A bag on the belt of the kind the bubble shows, where a finger reaches it; the newest first, since it
// stays on screen the longest.
eng::Sprite* wanted_on_belt(Player& p, luggage_collect_view* claim) {
  for (int tag = claim->spawn_count; tag >= 1; --tag) {
    auto* bag = dynamic_cast<eng::Sprite*>(claim->child_by_tag(tag));
    if (bag == nullptr || bag->name() != claim->want_picture->name() || bag->scale_x() <= 0 ||
        bag->running_actions() == 0 || !Player::seen(bag) || !within_reach(p, bag))
      continue;
    return bag;
  }
  return nullptr;
}

bool bubble_open(luggage_collect_view* claim) {
  return claim->want_bubble->visible() && claim->want_bubble->scale_x() == 1.0f &&
         claim->want_bubble->running_actions() == 0;
}

// The claim's next step: once the bubble shows a bag and one like it rides the belt, that bag into the
// bubble. A bag that missed falls off; the next one like it is taken then.
bool next_step(Player& p, luggage_collect_view* claim) {
  if (claim->wanted_bag > 5 || claim->is_dragging || !bubble_open(claim)) return false;
  eng::Sprite* bag = wanted_on_belt(p, claim);
  if (bag == nullptr) return false;
  const int n = claim->wanted_bag;
  p.note(eng::format("traveller %d waits for bag %d", claim->next_character, n));
  p.drag_onto(bag, p.h().touch_point(claim->want_picture), eng::format("bag %d into the bubble", n));
  if (!p.h().run_until([&] { return claim->wanted_bag == n + 1; }, 1.5)) p.note("the bag fell off");
  return true;
}

}  // namespace

bool play_level_12(Player& p) {
  auto* claim = p.h().scene_as<luggage_collect_view>();
  if (claim == nullptr) {
    p.fail("the baggage claim is not showing");
    return false;
  }
  p.note("level 12: the baggage claim");
  if (!player::play_by_state(
          p, 180, [&] { return next_step(p, claim); }, "level 12"))
    return false;
  // Touches come back a while after the popup opens; the popup's buttons wait for them.
  return p.wait_for([&] { return takes_touches(p); }, 10, "touches after the level end");
}
