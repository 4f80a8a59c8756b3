#include "player/scripts/level_2.h"

#include <functional>

#include "levels/checkin/boarding_pass.h"
#include "player/scripts/game_flow.h"
#include "shell/Hand_Indication.h"

namespace {

using player::Player;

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
  if (!p.wait_for([&] { return Player::seen(pass) && pass->scale_x() >= 1.0f; }, 10, "the passenger's pass"))
    return false;
  p.note("drag: the pass into the scanner");
  const bool scanned = try_until(p, [&] {
    const eng::Vec2f from = p.h().touch_point(pass);
    p.h().touch_down(1, from);
    p.h().step();
    eng::Node* ring = p.shown_ring();
    if (ring == nullptr) {
      p.h().touch_up(1, from);
      p.h().step();
      return false;
    }
    p.slide_held(pass, from, p.h().touch_point(ring));
    // A scanned pass sinks into the scanner; a missed one is back in the passenger's hand.
    return pass->running_actions() > 0 || !pass->visible();
  });
  if (!scanned) p.fail("the scanner took no pass");
  return scanned;
}

bool press_the_printer(Player& p, boarding_pass* desk) {
  if (!p.wait_for([&] { return p.shown_hand() != nullptr; }, 6, "the hint at the printer")) return false;
  const bool printed = try_until(p, [&] {
    p.tap(desk->printer_button, "the printer button");
    return desk->printed_pass->visible();
  });
  if (!printed) p.fail("the printer printed nothing");
  return printed;
}

bool stamp_the_pass(Player& p, boarding_pass* desk) {
  eng::Node* stamp = desk->stamp;
  if (!p.wait_for([&] { return p.shown_hand() != nullptr && Player::seen(desk->counter_pass); }, 8,
                  "the hint from the stamp"))
    return false;
  p.note("drag: the stamp onto the printed pass");
  const bool stamped = try_until(p, [&] {
    // A stamp still resting on its pad does not come away; wait for the next try then.
    const eng::Vec2f from = p.h().touch_point(stamp);
    p.h().touch_down(1, from);
    p.h().step();
    p.slide_held(stamp, from, p.h().touch_point(desk->counter_pass));
    // Stamped: the stamp bounces on the pass; missed or refused: it rests on its pad.
    return stamp->running_actions() > 0;
  });
  if (!stamped) p.fail("the stamp never came down on the pass");
  return stamped;
}

bool hand_back(Player& p, boarding_pass* desk) {
  eng::Node* mark = desk->stamp_icon;
  if (!p.wait_for([&] { return Player::seen(mark) && mark->opacity() == 255; }, 5, "the stamp mark"))
    return false;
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
