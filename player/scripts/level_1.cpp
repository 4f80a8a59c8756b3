#include "player/scripts/level_1.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/format.h"
#include "levels/checkin/car_beg_view.h"
#include "levels/checkin/coin_view.h"
#include "levels/checkin/taxi_airport_road.h"
#include "player/scripts/game_flow.h"
#include "shell/globals.h"

namespace {

using player::Player;

template <class T>
bool showing(Player& p) {
  return p.h().scene_as<T>() != nullptr && !p.h().in_transition();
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
  p.note("level 1: holding the arrow until the taxi stops");
  const eng::Vec2f press = p.h().touch_point(arrow);
  p.h().touch_down(1, press);
  const bool arrived = p.wait_for([&] { return !Player::seen(arrow); }, 15, "the taxi to reach the airport");
  p.h().touch_up(1, press);
  p.h().step();
  return arrived;
}

// One coin that lies still in the basket into the slot.
bool pay_a_coin(Player& p, coin_view* fare) {
  for (int i = 1; i <= 4; ++i) {
    eng::Sprite* coin = fare->coins[i];
    // A falling coin cannot be taken, and a paid one slides away.
    if (!Player::seen(coin) || coin->running_actions() > 0) continue;
    p.note("level 1: a coin into the slot");
    eng::Vec2f from, spot;
    if (!take(p, coin, from, spot)) return false;
    p.slide_held(coin, from, spot);
    return true;
  }
  return false;
}

// The boot open, a bag onto the kerb or the boot closed, whichever is next.
bool unload_the_boot(Player& p, car_beg_view* boot_scene) {
  eng::Node* boot = boot_scene->boot_dummy;
  if (p.find("car_close.png") != nullptr && boot_scene->placed_count == 0) {
    p.tap(boot, "the closed boot");
    return true;
  }
  if (boot_scene->placed_count == 2) {
    if (p.find("car_open.png") == nullptr) return false;  // closed: the scene is finishing
    p.tap(boot, "the open boot");
    return true;
  }
  eng::Sprite* bag = boot_scene->bags[boot_scene->placed_count + 1];
  if (!Player::seen(bag)) return false;
  p.note("level 1: a bag onto the kerb");
  eng::Vec2f from, spot;
  if (!take(p, bag, from, spot)) return false;
  p.slide_held(bag, from, spot);
  return true;
}

// Whatever the taxi ride asks for now, in the taxi or in one of its two pushed scenes.
bool next_step(Player& p) {
  if (auto* fare = p.h().scene_as<coin_view>()) return pay_a_coin(p, fare);
  if (auto* boot_scene = p.h().scene_as<car_beg_view>()) return unload_the_boot(p, boot_scene);
  auto* road = p.h().scene_as<taxi_airport_road>();
  if (road == nullptr) return false;
  if (Player::seen(road->arrow_button) && road->arrow_button->opacity() == 255)
    return ride_to_the_airport(p, road);
  if (Player::seen(road->arrow_button)) return false;  // the traveller is still getting in
  // The meter, then the boot: a tap a moment too early is simply taken again next time.
  if (is_coin_done == 0) {
    p.tap(road->meter_dummy, "the taxi meter");
    return p.h().run_until([&] { return showing<coin_view>(p); }, 0.5);
  }
  if (is_luggage_done == 0) {
    p.tap(road->boot_dummy, "the taxi boot");
    return p.h().run_until([&] { return showing<car_beg_view>(p); }, 0.5);
  }
  return false;  // the traveller walks into the terminal
}

}  // namespace

bool play_level_1(Player& p) {
  if (p.h().scene_as<taxi_airport_road>() == nullptr && p.h().scene_as<coin_view>() == nullptr &&
      p.h().scene_as<car_beg_view>() == nullptr)
    return fail(p, "level 1: the taxi ride is not running");
  p.note("level 1: waiting for the traveller to get in");
  return player::play_by_state(
      p, 120, [&] { return next_step(p); }, "level 1");
}
