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

bool takes_touches(Player& p) {
  return !p.h().in_transition() && p.h().dispatcher_enabled();
}

// Where a hint sprite points, on screen: the arrow's foot and the hand's fingertip are its position.
eng::Vec2f pointed_at(const eng::Node* hint) {
  return hint->parent()->to_world(hint->position());
}

// The sponge rides above the finger: rub it to and fro over the spot the arrow hops on, and follow the
// arrow when it moves on, until the sponge leaves on its own.
bool wipe_the_cockpit(Player& p, start_flight* flight) {
  eng::Sprite* sponge = flight->sponge;
  if (!p.wait_for([&] { return sponge->running_actions() == 0 && Player::seen(sponge) && takes_touches(p); },
                  5, "the sponge"))
    return false;
  p.note("drag: the sponge over the dirt");
  const eng::Node* arrow = start_flight_hand->arrow;
  for (int grip = 0; grip < 4; ++grip) {
    eng::Vec2f finger = p.h().touch_point(sponge);
    p.h().touch_down(1, finger);
    p.h().step();
    if (Player::parked(arrow)) {
      p.h().touch_up(1, finger);
      p.h().step();
      p.wait(0.3);
      continue;
    }
    eng::Vec2f spot = pointed_at(arrow);
    for (int move = 0; move < 1500; ++move) {
      if (!Player::parked(arrow)) spot = pointed_at(arrow);
      // The sponge's centre onto the spot, a little to and fro.
      const eng::Vec2f wiggle{float(move % 2) * 2, 0};
      finger = finger - (p.h().touch_point(sponge) - spot) + wiggle;
      p.h().touch_move(1, finger);
      p.h().step();
      if (sponge->running_actions() > 0) {
        p.h().touch_up(1, finger);
        p.h().step();
        return true;
      }
    }
    p.h().touch_up(1, finger);
    p.h().step();
  }
  p.fail("the sponge never finished the cockpit");
  return false;
}

eng::Layer* popup_of(start_flight* flight, int k) {
  eng::Layer* popups[5] = {nullptr, flight->switch_popup, flight->temperature_popup, flight->latitude_popup,
                           flight->throttle_popup};
  return popups[k];
}

bool open_button(Player& p, start_flight* flight, int k) {
  eng::Node* button = flight->cockpit_button[k];
  eng::Layer* popup = popup_of(flight, k);
  // The hand blinks on the button once it may be pressed.
  if (!p.wait_for(
          [&] {
            eng::Node* hand = p.shown_hand();
            return hand != nullptr && takes_touches(p) && !flight->popup_busy() &&
                   p.h().world_box(button).contains(pointed_at(hand));
          },
          10, "the hint on cockpit button " + std::to_string(k)))
    return false;
  if (!p.tap_until(
          button, [&] { return popup->position() == eng::Vec2f(0, 0); },
          "cockpit button " + std::to_string(k)))
    return false;
  return p.wait_for(
      [&] { return popup->scale_x() >= 1.0f && popup->running_actions() == 0 && takes_touches(p); }, 3,
      "popup " + std::to_string(k) + " to open");
}

bool turn_on_switches(Player& p, start_flight* flight) {
  for (int tries = 0; tries < 20; ++tries) {
    eng::Node* off = p.find_under(flight->switch_popup, "switch_off.png");
    if (off == nullptr) return true;
    p.tap(off, "a switch");
  }
  p.fail("the switches stayed off");
  return false;
}

// Each symbol on the shelf goes onto the map's symbol of the same picture.
bool place_symbols(Player& p, eng::Layer* popup, const char* picture_format) {
  for (int k = 1; k <= 5; ++k) {
    const std::string picture = eng::format(picture_format, k);
    const std::vector<eng::Node*> both = p.h().by_picture(picture, popup);
    if (both.size() != 2) {
      p.fail("no pair of " + picture);
      return false;
    }
    eng::Node* icon = both[0];
    eng::Node* target = both[1];
    const eng::Vec2f spot = p.h().touch_point(target);
    bool placed = false;
    for (int tries = 0; tries < 4 && !placed; ++tries) {
      p.drag_onto(icon, spot, "a symbol onto the map: " + picture);
      placed = !target->visible();
    }
    if (!placed) {
      p.fail("the map did not take " + picture);
      return false;
    }
  }
  return true;
}

// Each throttle pushed from its foot to above its stop.
bool push_throttles(Player& p, start_flight* flight) {
  for (int k = 1; k <= 4; ++k) {
    // Its lamp lights once it is up.
    const eng::Sprite* lamp = flight->throttle_lamp[k];
    auto up = [&] { return lamp->picture() == "on_switch_slider.png"; };
    const eng::Rect2f track = p.h().world_box(flight->throttle_slider[k]);
    const eng::Vec2f foot{track.centre().x, track.min_y() + 20};
    const eng::Vec2f top{track.centre().x, track.max_y() + 30};
    for (int tries = 0; tries < 4 && !up(); ++tries) {
      p.note("drag: throttle " + std::to_string(k) + " up");
      p.h().drag(foot, top, 10);
      p.h().step();
    }
    if (!up()) {
      p.fail("throttle " + std::to_string(k) + " did not go up");
      return false;
    }
  }
  return true;
}

bool pull_the_lever(Player& p, start_flight* flight) {
  eng::Sprite* lever = flight->gear_lever;
  if (!p.wait_for([&] { return p.shown_hand() != nullptr && lever->opacity() == 250 && takes_touches(p); },
                  10, "the gear lever"))
    return false;
  if (!p.tap_until(
          lever, [&] { return lever->running_actions() > 0; }, "the gear lever"))
    return false;
  return p.wait_for([&] { return player::shown_end_popup(p) != nullptr; }, 10, "the level-end popup");
}

}  // namespace

bool play_level_9(Player& p) {
  auto* flight = p.h().scene_as<start_flight>();
  if (flight == nullptr) {
    p.fail("the cockpit is not showing");
    return false;
  }
  p.note("level 9: the cockpit");
  return wipe_the_cockpit(p, flight) && open_button(p, flight, 1) && turn_on_switches(p, flight) &&
         open_button(p, flight, 2) && place_symbols(p, flight->temperature_popup, "use_tempreture_%d.png") &&
         open_button(p, flight, 3) && place_symbols(p, flight->latitude_popup, "use_latitude_%d.png") &&
         open_button(p, flight, 4) && push_throttles(p, flight) && pull_the_lever(p, flight);
}
