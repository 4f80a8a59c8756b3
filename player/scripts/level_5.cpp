#include "player/scripts/level_5.h"

#include <limits>
#include <string>

#include "engine/core/format.h"
#include "levels/hangar/plane_cleaning.h"
#include "player/scripts/game_flow.h"

namespace {

using player::Player;

// What lies where it belongs carries this tag.
constexpr int kPutAway = 10;
// Without a hint for this many looks, any piece still lying about is taken.
constexpr int kLooksWithoutHint = 8;

bool takes_touches(Player& p) {
  return !p.h().in_transition() && p.h().dispatcher_enabled();
}

// Where the hint hand's fingertip is on screen, if it shows.
bool hint_point(Player& p, eng::Vec2f& at) {
  eng::Node* hand = p.shown_hand();
  if (hand == nullptr || hand->parent() == nullptr) return false;
  at = hand->parent()->to_world(hand->position());
  return true;
}

// Of the pieces numbered 1 to count (the picture names their number) not yet put away, the one nearest
// the hint's fingertip: the hand starts each stroke at the piece it means.
eng::Node* waiting_piece(Player& p, const char* picture, int count, const eng::Vec2f* hint) {
  eng::Node* best = nullptr;
  float best_distance = std::numeric_limits<float>::max();
  for (int k = 1; k <= count; ++k) {
    eng::Node* piece = p.find(eng::format(picture, k));
    if (piece == nullptr || piece->tag() == kPutAway) continue;
    if (hint == nullptr) return piece;
    const eng::Vec2f d = p.h().touch_point(piece) - *hint;
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < best_distance) {
      best = piece;
      best_distance = distance;
    }
  }
  return best;
}

class CabinPlayer {
 public:
  CabinPlayer(Player& p, plane_cleaning* cabin) : p_(p), cabin_(cabin) {}

  // One step of the cloths' or the litter's phase; false when there was nothing to do yet.
  bool collect_step() {
    const bool cloths = !cabin_->cloth_phase_done;
    eng::Node* container = p_.find(cloths ? "washing_back_Part.png" : "ZU_bin.png");
    if (container == nullptr || container->running_actions() > 0 ||
        p_.h().world_box(container).centre().y < 0)
      return false;
    eng::Vec2f hint;
    const bool guided = hint_point(p_, hint);
    if (!guided && ++looks_without_hint_ < kLooksWithoutHint) return false;
    looks_without_hint_ = 0;
    eng::Node* piece = cloths ? waiting_piece(p_, "bucket_dust_%d.png", 2, guided ? &hint : nullptr)
                              : waiting_piece(p_, "dustbin_obj_%d.png", 7, guided ? &hint : nullptr);
    if (piece == nullptr) return false;
    p_.drag_onto(piece, p_.h().touch_point(container),
                 cloths ? "a cloth into the basket" : "a piece of litter into the dustbin");
    return p_.h().run_until([&] { return piece->tag() == kPutAway; }, 0.5);
  }

  bool panel_in() const {
    return cabin_->bin_phase_done && cabin_->tool_panel->running_actions() == 0 &&
           cabin_->tool_panel->position() == cabin_->tool_panel_home;
  }

 private:
  Player& p_;
  plane_cleaning* cabin_;
  int looks_without_hint_ = 0;
};

}  // namespace

bool play_level_5(Player& p) {
  auto* cabin = p.h().scene_as<plane_cleaning>();
  if (cabin == nullptr) {
    p.fail("the cabin cleaning is not showing");
    return false;
  }
  p.note("level 5: the cabin cleaning");
  CabinPlayer player(p, cabin);
  const double limit = p.h().now() + 120;
  while (!player.panel_in()) {
    if (p.h().now() > limit || p.past_deadline()) {
      p.fail("gave up on the cloths and the litter");
      return false;
    }
    if (!takes_touches(p) || !player.collect_step()) p.wait(0.25);
  }
  return true;
}
