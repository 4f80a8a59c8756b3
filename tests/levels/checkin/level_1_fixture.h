#pragma once
// Level 1 under the headless harness: the taxi ride entered as the router enters it, and the finger
// moves the tests share (hold, tap, drag a held thing to a point of the scene layer).

#include <gtest/gtest.h>

#include <string>

#include "engine/director/director.h"
#include "engine/skeleton/skeleton_node.h"
#include "levels/checkin/car_beg_view.h"
#include "levels/checkin/coin_view.h"
#include "levels/checkin/taxi_airport_road.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace level1_test {

inline constexpr eng::Vec2f kParkedAt{100000000, 100000000};
// A finger here brings the held coin, 60 above it, right onto the fare slot.
inline constexpr eng::Vec2f kIntoSlot{88, 85};
// Where the two bags belong on the kerb.
inline constexpr eng::Vec2f kSpot1{402, 160};
inline constexpr eng::Vec2f kSpot2{528, 160};

inline bool slot_shown(const eng::SkeletonNode* skeleton, const std::string& slot) {
  return skeleton->slot_alpha(slot).value_or(-1) == 1.0f;
}

class Level1Test : public game_test::GameTest {
 protected:
  // The taxi ride behind the router's 1 s fade; returns when the fade has ended.
  void enter_taxi() {
    launch();
    eng::Director::get().replace_all(taxi_airport_road::createScene(), eng::Transition::fade(1));
    h.step();
    entered_ = h.now();  // the scene's clocks start in this frame's scene change
    h.advance(1.0);
    road = h.scene_as<taxi_airport_road>();
    ASSERT_NE(road, nullptr);
  }
  double since_entry() const { return h.now() - entered_; }
  void advance_to(double since) { h.advance(since - since_entry()); }

  // The traveller is seated and the arrow is up.
  void enter_ready_to_drive() {
    enter_taxi();
    advance_to(6.5);
    ASSERT_EQ(road->arrow_button->opacity(), 255);
  }
  // Held without a break to the kerb, released, and the 3 s touch lock over.
  void drive_to_airport() {
    enter_ready_to_drive();
    const eng::Vec2f arrow = h.touch_point(road->arrow_button);
    h.touch_down(1, arrow);
    ASSERT_TRUE(h.run_until([&] { return !road->arrow_button->visible(); }, 10));
    h.touch_up(1, arrow);
    h.advance(3.1);
    ASSERT_TRUE(h.dispatcher_enabled());
  }
  // The fare scene pushed by the meter tap; returns with it running, pushed_ its first frame.
  coin_view* open_fare() {
    drive_to_airport();
    const eng::Vec2f meter = h.touch_point(road->meter_dummy);
    h.touch_down(1, meter);
    h.step();
    pushed_ = h.now();
    h.touch_up(1, meter);
    h.step();
    return h.scene_as<coin_view>();
  }
  // The bag scene, pushed by the boot tap once the fare counts as paid; returns with it running.
  car_beg_view* open_bags() {
    drive_to_airport();
    is_coin_done = 1;
    tap_on(road->boot_dummy);
    EXPECT_TRUE(h.run_until([&] { return h.scene_as<car_beg_view>() != nullptr; }, 0.5));
    return h.scene_as<car_beg_view>();
  }
  double since_push() const { return h.now() - pushed_; }
  void advance_to_after_push(double since) { h.advance(since - since_push()); }

  // Takes a thing with finger 1 and lets go with the finger at a point of the layer's own space.
  void drag_to(const eng::Node* layer, const eng::Node* thing, eng::Vec2f finger_local) {
    const eng::Vec2f from = h.touch_point(thing);
    h.touch_down(1, from);
    h.step();
    move_finger(layer, from, finger_local);
    h.touch_up(1, window(layer, finger_local));
    h.step();
  }

  // A finger tap on a node where it is now; the release is delivered too.
  void tap_on(const eng::Node* node, int id = 1) {
    h.tap(h.touch_point(node), id);
    h.step();
  }
  // The window point of a point in a layer's own space (the layers are narrowed).
  eng::Vec2f window(const eng::Node* layer, eng::Vec2f local) const { return layer->to_world(local); }
  // With finger 1 down, moves it in a few steps to a point of the layer's space (not lifted).
  void move_finger(const eng::Node* layer, eng::Vec2f from_window, eng::Vec2f to_local, int steps = 4) {
    const eng::Vec2f to = window(layer, to_local);
    for (int s = 1; s <= steps; ++s) {
      h.touch_move(1, from_window + (to - from_window) * (float(s) / float(steps)));
      h.step();
    }
  }

  taxi_airport_road* road = nullptr;
  double entered_ = 0;
  double pushed_ = 0;
};

}  // namespace level1_test
