#pragma once
// A scene on the hold-to-drive road under the headless harness, entered as the router enters it (a 1 s
// fade), with the finger moves its tests share: points of the scene layer, taps, holding the arrow.
// Used by the departure and the arrival tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/director/director.h"
#include "engine/services/audio.h"
#include "levels/departure/hold_to_drive_road.h"
#include "shell/SceneFrame.h"
#include "shell/game_fixture.h"

namespace road_test {

template <class T>
class RoadSceneTest : public game_test::GameTest {
 protected:
  // The scene behind a 1 s fade; returns when the fade has ended. Its clocks start in the frame of the
  // scene change. `before` runs after the launch, just before the scene is made.
  void enter(const std::function<void()>& before = {}) {
    launch();
    if (before) before();
    eng::Director::get().replace_all(T::createScene(), eng::Transition::fade(1));
    h.step();
    entered = h.now();
    h.advance(1.0);
    scene = h.scene_as<T>();
    ASSERT_NE(scene, nullptr);
  }

  // Seconds since the scene change.
  double t() const { return h.now() - entered; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }

  // The window point of a point in the scene layer (which is narrowed).
  eng::Vec2f window(eng::Vec2f local) const { return scene->to_world(local); }
  void tap_at(eng::Vec2f local, int id = 1) {
    h.tap(window(local), id);
    h.step();
  }
  void tap_on(const eng::Node* node, int id = 1) {
    h.tap(h.touch_point(node), id);
    h.step();
  }

  // Finger 1 down on the arrow, delivered.
  void press_arrow() {
    h.touch_down(1, h.touch_point(scene->arrow_button));
    h.step();
  }
  void lift(int id = 1) {
    h.touch_up(id, h.touch_point(scene->arrow_button));
    h.step();
  }
  // Waits until the arrow is armed, holds it without a break until the arrival, and lifts the finger
  // while touches are still off (that lift is lost).
  void hold_to_arrival() {
    ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->opacity() == 255; }, 30));
    press_arrow();
    ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->position() == kParked; }, 15));
    lift();
  }

  int plays(const std::string& file) const { return eng::Audio::get().count_started(file); }
  int praises() const {
    int n = 0;
    for (int i = 1; i <= 7; ++i) n += plays(kPraiseClips[i]);
    return n;
  }

  T* scene = nullptr;
  double entered = 0;
};

}  // namespace road_test
