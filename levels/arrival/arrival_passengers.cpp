/*
 * Prepares a passenger for its wait off stage and later plays its thanks. Both steps clear the
 * running clips before setting new ones on track 0, so the dance replaces the endless walk.
 */
#include "levels/arrival/arrival_passengers.h"

#include "engine/services/rng.h"
#include "shell/passengers.h"

namespace arrival {
namespace {

constexpr const char* kHiddenSlots[] = {"Bag_1", "Bag_2", "Tolls_1", "Side_1", "bubble"};
// Passenger 1 carries more in the other levels.
constexpr const char* kFirstHiddenSlots[] = {"Bag_3", "Bag_4", "side_2"};
// The draw runs from 1 to 4, so the empty entry at 0 is not picked; a new dance needs a wider draw
// as well.
constexpr const char* kDanceClips[5] = {"", "Tap_1_jump", "Tap_5_Dance", "Tap_11_Clap", "Tap_9_Dance"};

}  // namespace

eng::Node* waiting_passenger(eng::Node* parent, int k, eng::Vec2f start, float scale, int z) {
  eng::Node* p = passenger::from_cache(k);
  p->set_position(start);
  p->set_scale(scale);
  passenger::reset_pose(p);
  parent->add_child(p, z);
  passenger::clear(p);
  passenger::set(p, 0, "Side_Idle", false);
  passenger::add(p, 0, "Side_Walk_2", true);
  for (const char* slot : kHiddenSlots) passenger::slot_alpha(p, slot, 0);
  if (k == 1)
    for (const char* slot : kFirstHiddenSlots) passenger::slot_alpha(p, slot, 0);
  return p;
}

void dance(eng::Node* p) {
  passenger::clear(p);
  passenger::set(p, 0, kDanceClips[eng::Rng::get().int_in(1, 4)], false);
}

}  // namespace arrival
