#include "player/scripts/level_9.h"

#include <string>
#include <vector>

#include "engine/core/format.h"
#include "levels/departure/start_flight.h"
#include "player/scripts/game_flow.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"

namespace {

using player::Player;

// Where a hint sprite points, on screen: the arrow's foot and the hand's fingertip are its position.
eng::Vec2f pointed_at(const eng::Node* hint) {
  return hint->parent()->to_world(hint->position());
}

// Noise beside the script may leave the level: a step stops as soon as its scene starts to go.
bool still_here(Player& p, const start_flight* flight) {
  return !p.h().in_transition() && p.h().scene_as<start_flight>() == flight;
}

// The sponge rides above the finger: rub it to and fro over the spot the arrow hops on, and follow the
// arrow when it moves on, until the sponge leaves on its own.
bool wipe_the_cockpit(Player& p, start_flight* flight) {
  eng::Sprite* sponge = flight->sponge;
  const eng::Node* arrow = start_flight_hand->arrow;
  p.note("drag: the sponge over the dirt");
  eng::Vec2f finger = p.h().touch_point(sponge);
  p.h().touch_down(1, finger);
  p.h().step();
  // The arrow shows the first spot left once the sponge is held.
  if (!still_here(p, flight) || Player::parked(arrow)) {
    p.h().touch_up(1, finger);
    p.h().step();
    return false;
  }
  eng::Vec2f spot = pointed_at(arrow);
  for (int move = 0; move < 1000 && still_here(p, flight) && sponge->running_actions() == 0; ++move) {
    if (!Player::parked(arrow)) spot = pointed_at(arrow);
    // The sponge's centre onto the spot, a little to and fro.
    const eng::Vec2f wiggle{float(move % 2) * 2, 0};
    finger = finger - (p.h().touch_point(sponge) - spot) + wiggle;
    p.h().touch_move(1, finger);
    p.h().step();
  }
  p.h().touch_up(1, finger);
  p.h().step();
  return true;
}

eng::Layer* popup_of(start_flight* flight, int k) {
  eng::Layer* popups[5] = {nullptr, flight->switch_popup, flight->temperature_popup, flight->latitude_popup,
                           flight->throttle_popup};
  return popups[k];
}

bool press_button(Player& p, start_flight* flight, int k) {
  eng::Layer* popup = popup_of(flight, k);
  return p.tap_until(
      flight->cockpit_button[k],
      [&] { return !still_here(p, flight) || popup->position() == eng::Vec2f(0, 0); },
      "cockpit button " + std::to_string(k), 3);
}

bool turn_on_a_switch(Player& p, start_flight* flight) {
  eng::Node* off = p.find_under(flight->switch_popup, "switch_off.png");
  return off != nullptr && p.tap(off, "a switch");
}

// A symbol still on the shelf goes onto the map's symbol of the same picture (which goes when the
// symbol is placed on it).
bool place_a_symbol(Player& p, eng::Sprite* const* icons, eng::Sprite* const* targets) {
  for (int k = 1; k <= 5; ++k) {
    if (!targets[k]->visible()) continue;
    p.drag_onto(icons[k], p.h().touch_point(targets[k]), "a symbol onto the map: " + icons[k]->picture());
    return true;
  }
  return false;
}

// A throttle whose lamp is still off, pushed from its foot to above its stop.
bool push_a_throttle(Player& p, start_flight* flight) {
  for (int k = 1; k <= 4; ++k) {
    if (flight->throttle_lamp[k]->picture() == "on_switch_slider.png") continue;
    const eng::Rect2f track = p.h().world_box(flight->throttle_slider[k]);
    p.note("drag: throttle " + std::to_string(k) + " up");
    p.h().drag({track.centre().x, track.min_y() + 20}, {track.centre().x, track.max_y() + 30}, 10);
    p.h().step();
    return true;
  }
  return false;
}

bool work_popup(Player& p, start_flight* flight, int k) {
  eng::Layer* popup = popup_of(flight, k);
  if (popup->scale_x() < 1.0f || popup->position() != eng::Vec2f(0, 0)) return false;
  switch (k) {
    case 1:
      return turn_on_a_switch(p, flight);
    case 2:
      return place_a_symbol(p, flight->temperature_icon, flight->temperature_target);
    case 3:
      return place_a_symbol(p, flight->latitude_icon, flight->latitude_target);
    default:
      return push_a_throttle(p, flight);
  }
}

// The cockpit's next step, latest first: the lever, an open popup's task, an enabled button, the sponge.
// The buttons' hidden twins carry the steps: 255 enabled, 254 open, 252 done.
bool next_step(Player& p, start_flight* flight) {
  eng::Sprite* lever = flight->gear_lever;
  if (lever->opacity() == 251) return false;  // the plane climbs
  if (lever->opacity() == 250)
    return p.tap_until(
        lever, [&] { return !still_here(p, flight) || lever->opacity() == 251; }, "the gear lever", 3);
  if (flight->popup_busy()) return false;
  for (int k = 4; k >= 1; --k) {
    const int stage = flight->button_stage[k]->opacity();
    if (stage == 252) return false;  // the later buttons are idle or handled above
    if (stage == 254) return work_popup(p, flight, k);
    if (stage == 255) return press_button(p, flight, k);
  }
  eng::Sprite* sponge = flight->sponge;
  if (sponge->running_actions() == 0 && sponge->position() == flight->sponge_home)
    return wipe_the_cockpit(p, flight);
  return false;
}

}  // namespace

bool play_level_9(Player& p) {
  auto* flight = p.h().scene_as<start_flight>();
  if (flight == nullptr) {
    p.fail("the cockpit is not showing");
    return false;
  }
  p.note("level 9: the cockpit");
  return player::play_by_state(
      p, 120,
      [&] {
        auto* here = p.h().scene_as<start_flight>();
        return here != nullptr && next_step(p, here);
      },
      "level 9");
}
