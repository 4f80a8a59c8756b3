#pragma once
// A hangar entered the way the plane choice enters it (its createScene behind a 1 s flip, with
// `redirect_view` 4), a clock that counts from the start of that flip, and the finger moves the
// hangar tests share.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/director/director.h"
#include "engine/services/audio.h"
#include "levels/hangar/Hangar_1.h"
#include "levels/hangar/Hangar_2.h"
#include "levels/hangar/Hangar_3.h"
#include "player/scripts/level_4.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace hangar_test {

inline bool parked(const eng::Node* node) {
  return node->position() == kParked;
}

// The three hangars, for tests that run over each.
struct Plane {
  int number;
  eng::Scene* (*create)();
};
inline constexpr Plane kPlanes[] = {
    {1, &Hangar_1::createScene},
    {2, &Hangar_2::createScene},
    {3, &Hangar_3::createScene},
};

class HangarTest : public game_test::GameTest {
 public:
  explicit HangarTest(eng::test::HarnessConfig config = {}) : GameTest(config) {}

  // Behind the flip; returns when the flip has ended and touches are on.
  Hangar_base* enter(eng::Scene* (*create)()) {
    launch();
    redirect_view = 4;
    eng::Director::get().replace_all(create(), eng::Transition::flip(1));
    h.step();
    entered_ = h.now();  // the scene's clocks start in this frame's scene change
    h.advance(1.0);
    hangar = h.scene_as<Hangar_base>();
    EXPECT_NE(hangar, nullptr);
    EXPECT_FALSE(h.in_transition());
    return hangar;
  }
  Hangar_base* enter(int plane) { return enter(kPlanes[plane - 1].create); }

  double t() const { return h.now() - entered_; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }
  void wait(double seconds) { h.advance(seconds); }

  // A point of the layer in the window.
  eng::Vec2f window(eng::Vec2f in_layer) const { return hangar->to_world(in_layer); }

  // Where a finger touches the part of the node's box that lies on the screen.
  eng::Vec2f on_screen(const eng::Node* node) const { return level4::on_screen(h, node); }

  // Finger `id` down on the tool's icon (where it shows on the screen).
  void press_tool(int tool, int id = 1) {
    h.touch_down(id, on_screen(hangar->tool_icons[tool]));
    h.step();
  }
  // With finger `id` down, a move to a point of the layer.
  void move_to(eng::Vec2f in_layer, int id = 1) {
    h.touch_move(id, window(in_layer));
    h.step();
  }
  void lift(eng::Vec2f in_layer, int id = 1) {
    h.touch_up(id, window(in_layer));
    h.step();
  }

  // The player's steps, each from where the one before leaves the hangar; the finger lifts after each.
  void shampoo_all() {
    until(1.1);
    press_tool(1);
    for (const eng::Sprite* bubble : hangar->bubbles) move_to(bubble->position());
    lift({100, 700});
  }
  // The shower's probe rides 140 left of and 40 above the finger.
  void shower_all() {
    wait(0.6);
    press_tool(2);
    for (const eng::Sprite* bubble : hangar->bubbles) move_to(bubble->position() + eng::Vec2f{140, -40});
    lift({100, 700});
  }
  void towel_all() {
    wait(0.4);
    h.touch_down(1, h.touch_point(hangar->towel));
    h.step();
    for (const eng::Sprite* drop : hangar->drops) move_to(drop->position());
    lift({100, 700});
  }
  void sponge_all() {
    wait(0.7);
    press_tool(3);
    for (const eng::Sprite* spot : hangar->small_dusts)
      for (int k = 0; k < 17; ++k) move_to(spot->position() + eng::Vec2f{k % 2 == 0 ? 1.0f : -1.0f, 0});
    lift({100, 700});
  }
  // The nozzle's probe rides 90 left of and 100 above the finger; the finger stays down.
  void nozzle_in() {
    wait(0.6);
    press_tool(4);
    move_to(hangar->cap_probe->position() + eng::Vec2f{90, -100});
  }
  void refuelled() {
    nozzle_in();
    lift({100, 700});
    wait(4.2);
  }
  // The pump's probe rides 70 left of and 100 above the finger; the finger stays down.
  void pump_on() {
    wait(0.6);
    press_tool(5);
    move_to(hangar->flat_tyre()->position() + eng::Vec2f{70, -100});
  }
  void washed() {
    shampoo_all();
    shower_all();
    towel_all();
    sponge_all();
  }

  // Steps 1 to 6 done: the pump-done call has run.
  void pumped() {
    washed();
    refuelled();
    pump_on();
    lift({100, 700});
    wait(1.5);
  }

  // Praise clips played so far.
  int praises() {
    int n = 0;
    for (int k = 1; k <= 7; ++k) n += plays(kPraiseClips[k]);
    return n;
  }
  int plays(std::string_view file) { return h.audio().count_started(file); }
  bool looping(std::string_view file) { return h.audio().is_playing(file); }

  Hangar_base* hangar = nullptr;
  double entered_ = 0;
};

}  // namespace hangar_test
