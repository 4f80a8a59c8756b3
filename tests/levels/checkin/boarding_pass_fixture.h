#pragma once
// The boarding-pass desk entered as the map does it (loading screen, router, 1 s fade), with a clock
// that counts from the start of the desk's entry fade and the player's steps at the desk.

#include <string_view>

#include "engine/action/action.h"
#include "levels/checkin/boarding_pass.h"
#include "shell/Hand_Indication.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/loading_add.h"

namespace game_test {

class BoardingPassTest : public GameTest {
 protected:
  void SetUp() override { enter_desk(); }

  // The loading screen runs first; `before_desk` runs once it stands alone (the title screen gone),
  // just before the router builds the desk.
  void enter_desk(void (*before_desk)() = nullptr) {
    launch_to_title();
    open_level(2);
    ASSERT_TRUE(h.run_until([&] { return scene<loading_add>() != nullptr && !h.in_transition(); }, 5));
    if (before_desk != nullptr) before_desk();
    ASSERT_TRUE(h.run_until([&] { return scene<boarding_pass>() != nullptr; }, 5));
    desk = scene<boarding_pass>();
    entered = h.now();
  }

  // Seconds since the desk's entry fade began.
  double t() const { return h.now() - entered; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }
  void wait(double seconds) { h.advance(seconds); }

  eng::Vec2f window_of(eng::Vec2f in_layer) const { return desk->to_world(in_layer); }

  int plays(std::string_view file) const {
    int n = 0;
    for (const eng::AudioCall& call : eng::Audio::get().calls())
      if (call.kind == eng::AudioCall::Kind::effect_play && call.file == file) ++n;
    return n;
  }
  std::size_t sounds() const { return eng::Audio::get().calls().size(); }

  void tap(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
  // Down on the node, the finger slides to a point of the desk's layer, then lifts.
  void drag_to(const eng::Node* node, eng::Vec2f finger_in_layer, int steps = 8) {
    h.drag(h.touch_point(node), window_of(finger_in_layer), steps);
    h.step();
  }

  // The player's steps, each from where the one before leaves the desk.
  void pass_popped() {
    until(5.6);
    ASSERT_FLOAT_EQ(desk->passenger_pass->scale_x(), 1);
  }
  // The pass rides 50 above the finger, so this puts it right over the scanner.
  void scan() {
    drag_to(desk->passenger_pass, {218, 150});
    ASSERT_EQ(desk->passenger_pass->opacity(), 254);
  }
  void print() {
    wait(2.1);
    tap(desk->printer_button);
    ASSERT_EQ(desk->printer_button->opacity(), 253);
  }
  // The stamp rides 40 above the finger: this brings it down on the pass on the counter.
  void stamp_it() {
    wait(3.2);
    drag_to(desk->stamp, {523, 140});
    ASSERT_GT(desk->stamp->running_actions(), 0);
  }
  void stamped() {
    ASSERT_NO_FATAL_FAILURE(pass_popped());
    ASSERT_NO_FATAL_FAILURE(scan());
    ASSERT_NO_FATAL_FAILURE(print());
    ASSERT_NO_FATAL_FAILURE(stamp_it());
    wait(1.3);
    ASSERT_EQ(desk->stamp_icon->opacity(), 255);
  }

  boarding_pass* desk = nullptr;
  double entered = 0;
};

}  // namespace game_test
