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
  if (!scanned) p.note("the scanner took no pass");
  return scanned;
}

bool press_the_printer(Player& p, boarding_pass* desk) {
  const bool printed = try_until(p, [&] {
    p.tap(desk->printer_button, "the printer button");
    return desk->printer_button->opacity() == 253;
  });
  if (!printed) p.note("the printer printed nothing");
  return printed;
}

bool stamp_the_pass(Player& p, boarding_pass* desk) {
  eng::Node* stamp = desk->stamp;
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
  if (!stamped) p.note("the stamp never came down on the pass");
  return stamped;
}

bool hand_back(Player& p, boarding_pass* desk) {
  if (!p.tap(desk->counter_pass, "the stamped pass")) return false;
  return p.h().run_until([&] { return player::shown_end_popup(p) != nullptr; }, 8);
}

// The desk's next step, latest first: hand the stamped pass back, stamp it, print it, scan it.
bool next_step(Player& p, boarding_pass* desk) {
  eng::Node* mark = desk->stamp_icon;
  if (Player::seen(mark) && mark->opacity() == 255) return hand_back(p, desk);
  if (Player::seen(mark)) return false;  // handed back: the traveller leaves
  // The printer button shows its step: 255 waiting, 254 armed by the scan, 253 pressed.
  const int printer = desk->printer_button->opacity();
  if (printer == 253) return Player::seen(desk->counter_pass) && stamp_the_pass(p, desk);
  if (printer == 254) return press_the_printer(p, desk);
  eng::Node* pass = desk->passenger_pass;
  if (Player::seen(pass) && pass->scale_x() >= 1.0f && pass->running_actions() == 0)
    return scan_the_pass(p, desk);
  return false;
}

}  // namespace

bool play_level_2(Player& p) {
  boarding_pass* desk = p.h().scene_as<boarding_pass>();
  if (desk == nullptr) {
    p.fail("the boarding-pass desk is not running");
    return false;
  }
  p.note("level 2: the boarding-pass desk");
  // The desk is looked up again at every step: noise may have taken the player elsewhere.
  return player::play_by_state(
      p, 90,
      [&] {
        desk = p.h().scene_as<boarding_pass>();
        return desk != nullptr && next_step(p, desk);
      },
      "level 2");
}
