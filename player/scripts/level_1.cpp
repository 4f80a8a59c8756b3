#include "player/scripts/level_1.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/format.h"
#include "levels/checkin/car_beg_view.h"
#include "levels/checkin/coin_view.h"
#include "levels/checkin/taxi_airport_road.h"
#include "player/scripts/game_flow.h"

namespace {

using player::Player;

template <class T>
bool showing(Player& p) {
  return p.h().scene_as<T>() != nullptr && !p.h().in_transition();
}

bool near(eng::Vec2f a, eng::Vec2f b) {
  return std::fabs(a.x - b.x) < 2 && std::fabs(a.y - b.y) < 2;
}

bool fail(Player& p, const std::string& why) {
  p.fail(why);
  return false;
}

// Takes the thing under finger 1; true, with the spot the hint ring marks, when the scene let it be
// taken. Otherwise the finger is lifted again.
bool take(Player& p, const eng::Node* thing, eng::Vec2f& from, eng::Vec2f& spot) {
  eng::test::Harness& h = p.h();
  from = h.touch_point(thing);
  h.touch_down(1, from);
  h.step();
  if (const eng::Node* ring = p.shown_ring()) {
    spot = h.touch_point(ring);
    return true;
  }
  h.touch_up(1, from);
  h.step();
  return false;
}

bool ride_to_the_airport(Player& p, taxi_airport_road* road) {
  eng::Node* arrow = road->arrow_button;
  p.note("level 1: waiting for the traveller to get in");
  if (!p.wait_for([&] { return Player::seen(arrow) && arrow->opacity() == 255; }, 12, "the arrow button"))
    return false;

  p.note("level 1: holding the arrow until the taxi stops");
  const eng::Vec2f press = p.h().touch_point(arrow);
  p.h().touch_down(1, press);
  const bool arrived = p.wait_for([&] { return !Player::seen(arrow); }, 15, "the taxi to reach the airport");
  p.h().touch_up(1, press);
  p.h().step();
  return arrived;
}

bool pay_the_fare(Player& p) {
  for (int i = 1; i <= 4; ++i) {
    eng::Node* coin = p.find(eng::format("coin_name_%d.png", i), false);
    if (coin == nullptr) return fail(p, "level 1: coin " + std::to_string(i) + " is missing");
    // A falling coin cannot be taken: wait until it lies still in the basket.
    if (!p.wait_for([&] { return Player::seen(coin) && coin->running_actions() == 0; }, 5,
                    "a coin to settle"))
      return false;
    p.note("level 1: a coin into the slot");
    bool paid = false;
    for (int attempt = 0; attempt < 3 && !paid; ++attempt) {
      eng::Vec2f from, spot;
      if (!take(p, coin, from, spot)) {
        p.wait(0.3);
        continue;
      }
      p.slide_held(coin, from, spot);
      // A paid coin slides into the slot and goes; a missed one is back in the basket.
      paid = coin->running_actions() > 0 || !coin->visible();
    }
    if (!paid) return fail(p, "level 1: the slot took no coin");
  }
  return p.wait_for([&] { return showing<taxi_airport_road>(p); }, 6, "the fare scene to close");
}

bool unload_the_boot(Player& p) {
  eng::Node* boot = p.find("dummy_for_plane.png", false);
  if (boot == nullptr) return fail(p, "level 1: no boot in the bag scene");
  if (!p.tap_until(
          boot, [&] { return p.find("car_open.png") != nullptr; }, "the closed boot"))
    return false;

  for (int i = 1; i <= 2; ++i) {
    eng::Node* bag = p.find(eng::format("ch_bag_%d.png", i));
    if (bag == nullptr) return fail(p, "level 1: bag " + std::to_string(i) + " is missing");
    p.note("level 1: a bag onto the kerb");
    bool placed = false;
    for (int attempt = 0; attempt < 5 && !placed; ++attempt) {
      eng::Vec2f from, spot;
      if (!take(p, bag, from, spot)) {
        p.wait(0.3);
        continue;
      }
      p.slide_held(bag, from, spot);
      placed = near(p.h().touch_point(bag), spot);
    }
    if (!placed) return fail(p, "level 1: a bag would not stay on the kerb");
  }

  if (!p.tap_until(
          boot, [&] { return p.find("car_close.png") != nullptr; }, "the open boot"))
    return false;
  return p.wait_for([&] { return showing<taxi_airport_road>(p); }, 6, "the bag scene to close");
}

}  // namespace

bool play_level_1(Player& p) {
  taxi_airport_road* road = p.h().scene_as<taxi_airport_road>();
  if (road == nullptr) return fail(p, "level 1: the taxi ride is not running");

  if (!ride_to_the_airport(p, road)) return false;
  if (!p.tap_until(
          road->meter_dummy, [&] { return showing<coin_view>(p); }, "the taxi meter"))
    return false;
  if (!pay_the_fare(p)) return false;
  if (!p.tap_until(
          road->boot_dummy, [&] { return showing<car_beg_view>(p); }, "the taxi boot"))
    return false;
  if (!unload_the_boot(p)) return false;

  p.note("level 1: the traveller walks into the terminal");
  return p.wait_for([&] { return player::shown_end_popup(p) != nullptr; }, 12, "the level-end popup");
}
