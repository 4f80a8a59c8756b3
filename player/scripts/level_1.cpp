#include "player/scripts/level_1.h"

#include <cmath>
#include <string>

#include "engine/core/format.h"
#include "engine/scene/node.h"
#include "levels/checkin/car_beg_view.h"
#include "levels/checkin/coin_view.h"
#include "levels/checkin/taxi_airport_road.h"
#include "shell/setting_panel.h"

namespace {

using eng::test::Harness;
using Note = std::function<void(const char*)>;

// Hidden nodes wait far off screen.
bool parked(const eng::Node* node) { return node->position().x >= 1e7f || node->position().y >= 1e7f; }

// What a player can see: shown all the way up, on the screen and not transparent.
bool seen(const eng::Node* node) {
  return node != nullptr && node->visible_in_tree() && !parked(node) && node->opacity() > 0;
}

eng::Node* first_picture(const Harness& h, const std::string& file) {
  const std::vector<eng::Node*> found = h.by_picture(file);
  return found.empty() ? nullptr : found.front();
}

// The hint ring of the running scene while it is out: it marks where a held thing goes.
eng::Node* shown_ring(const Harness& h) {
  for (eng::Node* ring : h.by_picture("Round_indication.png"))
    if (!parked(ring)) return ring;
  return nullptr;
}

template <class T>
bool showing(const Harness& h) {
  return h.scene_as<T>() != nullptr && !h.in_transition();
}

setting_panel* panel_of(const eng::Node* layer) {
  for (eng::Node* child : layer->children())
    if (auto* panel = dynamic_cast<setting_panel*>(child)) return panel;
  return nullptr;
}

bool fail(const Note& note, const char* what) {
  note(what);
  return false;
}

// A tap lost to a touch lock or given too early is tried again a moment later, as a child would.
bool tap_until(Harness& h, const eng::Node* node, const std::function<bool()>& answered, int tries = 12) {
  for (int i = 0; i < tries; ++i) {
    h.tap(h.touch_point(node));
    h.step();
    if (h.run_until(answered, 0.5)) return true;
  }
  return false;
}

// With the finger down on a held thing at `from`: the finger slides to the spot, then makes up for how
// far the thing rides off the finger, so that the thing itself comes onto the spot; then it lifts.
void slide_onto(Harness& h, const eng::Node* held, eng::Vec2f from, eng::Vec2f spot) {
  constexpr int kSteps = 8;
  eng::Vec2f finger = from;
  for (int s = 1; s <= kSteps; ++s) {
    finger = from + (spot - from) * (float(s) / kSteps);
    h.touch_move(1, finger);
    h.step();
  }
  finger = finger - (h.touch_point(held) - spot);
  h.touch_move(1, finger);
  h.step();
  h.touch_up(1, finger);
  h.step();
}

// Takes the thing under the finger; true with the ring's spot when the scene let it be taken.
bool take(Harness& h, const eng::Node* thing, eng::Vec2f& from, eng::Vec2f& spot) {
  from = h.touch_point(thing);
  h.touch_down(1, from);
  h.step();
  if (const eng::Node* ring = shown_ring(h)) {
    spot = h.touch_point(ring);
    return true;
  }
  h.touch_up(1, from);
  h.step();
  return false;
}

bool near(eng::Vec2f a, eng::Vec2f b) { return std::fabs(a.x - b.x) < 2 && std::fabs(a.y - b.y) < 2; }

bool ride_to_the_airport(Harness& h, taxi_airport_road* road, const Note& note) {
  note("level 1: waiting for the traveller to get in");
  eng::Node* arrow = road->arrow_button;
  if (!h.run_until([&] { return seen(arrow) && arrow->opacity() == 255; }, 12))
    return fail(note, "level 1: the arrow never came up");

  note("level 1: holding the arrow");
  const eng::Vec2f press = h.touch_point(arrow);
  h.touch_down(1, press);
  const bool arrived = h.run_until([&] { return !seen(arrow); }, 15);
  h.touch_up(1, press);
  h.step();
  return arrived || fail(note, "level 1: the taxi never reached the airport");
}

bool pay_the_fare(Harness& h, const Note& note) {
  for (int i = 1; i <= 4; ++i) {
    eng::Node* coin = first_picture(h, eng::format("coin_name_%d.png", i));
    if (coin == nullptr) return fail(note, "level 1: a coin is missing");
    // A falling coin cannot be taken: wait until it lies still in the basket.
    if (!h.run_until([&] { return seen(coin) && coin->running_actions() == 0; }, 5))
      return fail(note, "level 1: a coin never settled");
    note("level 1: dropping a coin into the slot");
    bool paid = false;
    for (int attempt = 0; attempt < 3 && !paid; ++attempt) {
      eng::Vec2f from, spot;
      if (!take(h, coin, from, spot)) {
        h.advance(0.3);
        continue;
      }
      slide_onto(h, coin, from, spot);
      // A paid coin slides into the slot and goes; a missed one is back in the basket.
      paid = coin->running_actions() > 0 || !coin->visible();
    }
    if (!paid) return fail(note, "level 1: the slot took no coin");
  }
  return h.run_until([&] { return showing<taxi_airport_road>(h); }, 6) ||
         fail(note, "level 1: the fare scene did not close");
}

bool unload_the_boot(Harness& h, const Note& note) {
  eng::Node* boot = first_picture(h, "dummy_for_plane.png");
  if (boot == nullptr) return fail(note, "level 1: no boot in the bag scene");
  note("level 1: opening the boot");
  if (!tap_until(h, boot, [&] { return first_picture(h, "car_open.png") != nullptr; }))
    return fail(note, "level 1: the boot did not open");

  for (int i = 1; i <= 2; ++i) {
    eng::Node* bag = first_picture(h, eng::format("ch_bag_%d.png", i));
    if (bag == nullptr) return fail(note, "level 1: a bag is missing");
    note("level 1: putting a bag on the kerb");
    bool placed = false;
    for (int attempt = 0; attempt < 5 && !placed; ++attempt) {
      eng::Vec2f from, spot;
      if (!take(h, bag, from, spot)) {
        h.advance(0.3);
        continue;
      }
      slide_onto(h, bag, from, spot);
      placed = near(h.touch_point(bag), spot);
    }
    if (!placed) return fail(note, "level 1: a bag would not stay on the kerb");
  }

  note("level 1: closing the boot");
  if (!tap_until(h, boot, [&] { return first_picture(h, "car_close.png") != nullptr; }))
    return fail(note, "level 1: the boot did not close");
  return h.run_until([&] { return showing<taxi_airport_road>(h); }, 6) ||
         fail(note, "level 1: the bag scene did not close");
}

}  // namespace

bool play_level_1(Harness& h, std::function<void(const char*)> note) {
  if (!note) note = [](const char*) {};
  taxi_airport_road* road = h.scene_as<taxi_airport_road>();
  if (road == nullptr) return fail(note, "level 1: the taxi ride is not running");

  if (!ride_to_the_airport(h, road, note)) return false;

  note("level 1: tapping the meter");
  if (!tap_until(h, road->meter_dummy, [&] { return showing<coin_view>(h); }))
    return fail(note, "level 1: the meter did not open the fare");
  if (!pay_the_fare(h, note)) return false;

  note("level 1: tapping the boot");
  if (!tap_until(h, road->boot_dummy, [&] { return showing<car_beg_view>(h); }))
    return fail(note, "level 1: the boot did not open the bag scene");
  if (!unload_the_boot(h, note)) return false;

  note("level 1: watching the traveller walk in");
  setting_panel* panel = panel_of(road);
  if (panel == nullptr) return fail(note, "level 1: the taxi ride has no settings panel");
  const bool ended = h.run_until([&] { return panel->end_popup->scale_x() == 1.0f && !parked(panel->end_popup); }, 12);
  return ended || fail(note, "level 1: the level-end popup never opened");
}
