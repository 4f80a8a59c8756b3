#include "player/scripts/level_14.h"

#include <string>

#include "engine/core/format.h"
#include "levels/arrival/parking_view.h"
#include "player/scripts/game_flow.h"

namespace {

using player::Player;

bool within_reach(Player& p, const eng::Node* node) {
  const eng::Vec2f at = p.h().touch_point(node);
  return at.x >= 40 && at.x <= 984 && at.y >= 40 && at.y <= 728;
}

// The house a plane belongs to by its picture (1 to 4), 0 for the decoy.
int house_of(const eng::Node* plane) {
  for (int k = 1; k <= 4; ++k)
    if (plane->name() == eng::format("level_14_plane_%d.png", k)) return k;
  return 0;
}

// A plane taxiing where a finger reaches it, with no newer plane over its middle (the newer one would be
// taken instead); the newest first.
eng::Sprite* plane_to_take(Player& p, parking_view* field, int& house) {
  for (int tag = field->spawn_count; tag >= 1; --tag) {
    auto* plane = dynamic_cast<eng::Sprite*>(field->child_by_tag(tag));
    if (plane == nullptr || plane->running_actions() == 0 || !Player::seen(plane) || !within_reach(p, plane))
      continue;
    house = house_of(plane);
    if (house == 0) continue;
    bool covered = false;
    for (int newer = tag + 1; newer <= field->spawn_count && !covered; ++newer) {
      const eng::Node* other = field->child_by_tag(newer);
      covered = other != nullptr && other->box().contains(plane->box().centre());
    }
    if (!covered) return plane;
  }
  return nullptr;
}

// The field's next step: once the last park has settled, a plane onto its house's apron.
bool next_step(Player& p, parking_view* field) {
  if (field->planes_left <= 0 || field->is_dragging || field->background->running_actions() > 0) return false;
  int house = 0;
  eng::Sprite* plane = plane_to_take(p, field, house);
  if (plane == nullptr) return false;
  const int left = field->planes_left;
  p.drag_onto(plane, p.h().touch_point(field->apron[house]),
              eng::format("a plane to house %d (%d to park)", house, left));
  if (field->planes_left == left) p.note("the plane taxied off; take another");
  return true;
}

}  // namespace

bool play_level_14(Player& p) {
  auto* field = p.h().scene_as<parking_view>();
  if (field == nullptr) {
    p.fail("the parking is not showing");
    return false;
  }
  p.note("level 14: the parking");
  return player::play_by_state(
      p, 240, [&] { return next_step(p, field); }, "level 14");
}
