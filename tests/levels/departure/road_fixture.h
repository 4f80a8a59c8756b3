#pragma once
// A scene on the hold-to-drive road under the headless harness, entered as the router enters it (a 1 s
// fade), with the finger moves its tests share: points of the scene layer, taps, holding the arrow.
// Used by the departure and the arrival tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/director/director.h"
#include "engine/scene/manifest.h"
#include "engine/services/audio.h"
#include "engine/skeleton/skeleton_node.h"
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

  // Fixture lengths for the bus levels' idle clips: the passengers' side idles and the driver's three.
  void lengthen_idle_clips(double seconds) {
    for (int k = 1; k <= 4; ++k) {
      eng::SkeletonInfo& info = h.assets().skeleton(eng::format("character_%d.json", k));
      info.animations["Side_Idle"] = seconds;
      info.animations["Side_Idle_EB"] = seconds;
    }
    for (const char* clip : {"Happy", "Idal", "Speech_1"})
      h.assets().skeleton("Bus_Driver.json").animations[clip] = seconds;
  }
  // A quarter of an hour of waiting, looked at every second: no idle queue grows past the skeleton's
  // cap and each reaches it; then, over half a minute, each still starts new clips (from 0 again).
  void expect_idle_queues_bounded(const std::vector<eng::SkeletonNode*>& idling, int restarts_at_least) {
    std::vector<std::size_t> most(idling.size(), 0);
    for (int second = 0; second < 15 * 60; ++second) {
      h.advance(1);
      for (std::size_t i = 0; i < idling.size(); ++i) {
        most[i] = std::max(most[i], idling[i]->queued_count(0));
        ASSERT_LE(idling[i]->queued_count(0), eng::SkeletonNode::max_queued) << i;
      }
    }
    std::vector<int> restarts(idling.size(), 0);
    std::vector<double> last(idling.size(), 0);
    for (int second = 0; second < 30; ++second) {
      h.advance(1);
      for (std::size_t i = 0; i < idling.size(); ++i) {
        const double time = idling[i]->current(0)->time;
        if (time < last[i]) ++restarts[i];
        last[i] = time;
      }
    }
    for (std::size_t i = 0; i < idling.size(); ++i) {
      EXPECT_EQ(most[i], eng::SkeletonNode::max_queued) << i;
      EXPECT_GE(restarts[i], restarts_at_least) << i;
    }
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
