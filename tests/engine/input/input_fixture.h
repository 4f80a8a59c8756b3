#pragma once
// Shared set-up for the input and widget tests: a running scene under the director, a view twice the design
// size (so every touch goes through the pixel conversion), and clean engine-wide lists before and after.

#include <gtest/gtest.h>

#include "engine/action/runner.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/manifest.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/scheduler.h"
#include "engine/widgets/text_field.h"

namespace eng {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clean();
    GlView* view = GlView::create("input test");
    view->set_frame_size({2048, 1536});
    view->set_design_resolution(1024, 768);
    Director::get().set_view(view);
    scene_ = Scene::create();
    Director::get().run(scene_);
    ASSERT_EQ(Director::get().active_scene(), scene_);
    ASSERT_TRUE(scene_->running());
  }

  void TearDown() override { clean(); }

  static void clean() {
    Director::get().reset();
    EventDispatcher::get().reset();
    Keyboard::get().reset();
    ActionRunner::get().reset();
    Scheduler::get().reset();
    TimedNodes::get().reset();
    Pool::get().drain();
    Manifest::get().clear();
    LogSink::get().clear();
  }

  Scene* scene() const { return scene_; }

  // A plain node added under a parent at a z-order.
  static Node* child(Node* parent, int z = 0) {
    Node* n = Node::create();
    parent->add_child(n, z);
    return n;
  }

  // Touches are given in design units and queued as frame pixels, as the platform sends them.
  static Vec2f px(Vec2f design) { return Director::get().view()->gl_to_view(design); }
  static void down(int id, Vec2f p) { EventDispatcher::get().queue_touch_down(id, px(p)); }
  static void move(int id, Vec2f p) { EventDispatcher::get().queue_touch_move(id, px(p)); }
  static void up(int id, Vec2f p) { EventDispatcher::get().queue_touch_up(id, px(p)); }
  static void cancel(int id) { EventDispatcher::get().queue_touch_cancel(id); }
  static void deliver() { EventDispatcher::get().deliver_queued(); }
  // Down, then up at the same point, each delivered as its own frame's input.
  static void tap(Vec2f p, int id = 1) {
    down(id, p);
    deliver();
    up(id, p);
    deliver();
  }

 private:
  Scene* scene_ = nullptr;
};

}  // namespace eng
