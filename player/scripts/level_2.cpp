#include "player/scripts/level_2.h"

#include <functional>

#include "levels/checkin/boarding_pass.h"
#include "player/scripts/game_flow.h"
#include "shell/Hand_Indication.h"

namespace {

using player::Player;

bool parked(const eng::Node* node) {
  return node->position() == kParked;
}

// What a player can see: shown all the way up, in place and not transparent.
bool seen(const eng::Node* node) {
  return node != nullptr && node->visible_in_tree() && !parked(node) && node->opacity() > 0;
}

// The hint ring while it is out: it marks where the held pass goes.
eng::Node* shown_ring(Player& p) {
  for (eng::Node* ring : p.h().by_picture("Round_indication.png"))
    if (!parked(ring)) return ring;
  return nullptr;
}

eng::Node* shown_hand(Player& p) {
  for (eng::Node* hand : p.h().by_picture("Hand_Indication.png"))
    if (seen(hand)) return hand;
  return nullptr;
}

// With the finger down on a held thing at `from`: the finger slides towards the spot, then makes up
// for how far the thing rides above the finger, so the thing itself comes onto the spot; then it lifts.
void slide_onto(Player& p, const eng::Node* held, eng::Vec2f from, eng::Vec2f spot) {
  constexpr int kSteps = 8;
  eng::Vec2f finger = from;
  for (int s = 1; s <= kSteps; ++s) {
    finger = from + (spot - from) * (float(s) / kSteps);
    p.h().touch_move(1, finger);
    p.h().step();
  }
  finger = finger - (p.h().touch_point(held) - spot);
  p.h().touch_move(1, finger);
  p.h().step();
  p.h().touch_up(1, finger);
  p.h().step();
}

// Tries a few times, a moment apart, as a child would when the desk did not answer yet.
bool try_until(Player& p, const std::function<bool()>& attempt, int tries = 6) {
  for (int i = 0; i < tries; ++i) {
    if (attempt()) return true;
    p.wait(0.3);
  }
  return false;
}

bool scan_the_pass(Player& p, boarding_pass* desk) {
  eng::Node* pass = desk->passenger_pass;
  if (!p.wait_for([&] { return seen(pass) && pass->scale_x() >= 1.0f; }, 10, "the passenger's pass"))
    return false;
  p.note("drag: the pass into the scanner");
  const bool scanned = try_until(p, [&] {
    const eng::Vec2f from = p.h().touch_point(pass);
    p.h().touch_down(1, from);
    p.h().step();
    eng::Node* ring = shown_ring(p);
    if (ring == nullptr) {
      p.h().touch_up(1, from);
      p.h().step();
      return false;
    }
    slide_onto(p, pass, from, p.h().touch_point(ring));
    // A scanned pass sinks into the scanner; a missed one is back in the passenger's hand.
    return pass->running_actions() > 0 || !pass->visible();
  });
  if (!scanned) p.fail("the scanner took no pass");
  return scanned;
}

bool press_the_printer(Player& p, boarding_pass* desk) {
  if (!p.wait_for([&] { return shown_hand(p) != nullptr; }, 6, "the hint at the printer")) return false;
  const bool printed = try_until(p, [&] {
    p.tap(desk->printer_button, "the printer button");
    return desk->printed_pass->visible();
  });
  if (!printed) p.fail("the printer printed nothing");
  return printed;
}

bool stamp_the_pass(Player& p, boarding_pass* desk) {
  eng::Node* stamp = desk->stamp;
  if (!p.wait_for([&] { return shown_hand(p) != nullptr && seen(desk->counter_pass); }, 8,
                  "the hint from the stamp"))
    return false;
  p.note("drag: the stamp onto the printed pass");
  const bool stamped = try_until(p, [&] {
    // A stamp still resting on its pad does not come away; wait for the next try then.
    const eng::Vec2f from = p.h().touch_point(stamp);
    p.h().touch_down(1, from);
    p.h().step();
    slide_onto(p, stamp, from, p.h().touch_point(desk->counter_pass));
    // Stamped: the stamp bounces on the pass; missed or refused: it rests on its pad.
    return stamp->running_actions() > 0;
  });
  if (!stamped) p.fail("the stamp never came down on the pass");
  return stamped;
}

bool hand_back(Player& p, boarding_pass* desk) {
  eng::Node* mark = desk->stamp_icon;
  if (!p.wait_for([&] { return seen(mark) && mark->opacity() == 255; }, 5, "the stamp mark")) return false;
  if (!p.tap(desk->counter_pass, "the stamped pass")) return false;
  return p.wait_for([&] { return player::shown_end_popup(p) != nullptr; }, 8, "the level-end popup");
}

}  // namespace

bool play_level_2(Player& p) {
  boarding_pass* desk = p.h().scene_as<boarding_pass>();
  if (desk == nullptr) {
    p.fail("the boarding-pass desk is not running");
    return false;
  }
  p.note("level 2: the boarding-pass desk");
  return scan_the_pass(p, desk) && press_the_printer(p, desk) && stamp_the_pass(p, desk) &&
         hand_back(p, desk);
}
