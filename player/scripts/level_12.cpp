#include "player/scripts/level_12.h"

#include <string>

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

bool give_bag(Player& p, luggage_collect_view* claim, int n) {
  const int delivered = claim->wanted_bag;
  for (int tries = 0; tries < 6; ++tries) {
    eng::Sprite* bag = nullptr;
    if (!p.wait_for(
            [&] {
              bag = takes_touches(p) && bubble_open(claim) ? wanted_on_belt(p, claim) : nullptr;
              return bag != nullptr;
            },
            30, eng::format("a bag like the one in the bubble (bag %d)", n)))
      return false;
    p.drag_onto(bag, p.h().touch_point(claim->want_picture), eng::format("bag %d into the bubble", n));
    if (p.h().run_until([&] { return claim->wanted_bag == delivered + 1; }, 2)) return true;
    p.note("the bag fell off the belt; try another");
  }
  p.fail(eng::format("bag %d never reached the traveller", n));
  return false;
}

}  // namespace

bool play_level_12(Player& p) {
  auto* claim = p.h().scene_as<luggage_collect_view>();
  if (claim == nullptr) {
    p.fail("the baggage claim is not showing");
    return false;
  }
  for (int n = 1; n <= 5; ++n) {
    p.note(eng::format("bag %d for traveller %d", n, claim->next_character));
    if (!give_bag(p, claim, n)) return false;
  }
  // Touches come back a while after the popup opens; the popup's buttons wait for them.
  return p.wait_for([&] { return player::shown_end_popup(p) != nullptr && takes_touches(p); }, 10,
                    "the level-end popup taking touches");
}
