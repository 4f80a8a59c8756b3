// What happens to a node's actions and timers when it moves, pauses, is cleaned up or dies.

#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/scene/layer.h"
#include "scene_fixture.h"

namespace eng {
namespace {

// Steps simulated frames by hand and checks which call-backs still fire after a node is moved,
// removed or destroyed. The busy nodes of a test share the two counters, so an expected count is
// nodes times firings. In each frame the action runner steps before the scheduler.
class LifecycleTest : public SceneTest {
 protected:
  // One frame's worth of the two passes that count time on nodes.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) {
      ActionRunner::get().step(frame_ticks);
      Scheduler::get().step(frame_ticks);
    }
  }

  // A node with a looping call-back action and a repeating timer, both counting into the fixture.
  Node* busy_node() {
    Node* node = Node::create();
    node->run(act::forever(act::sequence({act::delay(0.5), act::call([this] { ++action_calls_; })})));
    node->every("tick", 0.5, [this](float) { ++timer_calls_; });
    return node;
  }

  int action_calls_ = 0;
  int timer_calls_ = 0;
};

TEST_F(LifecycleTest, ReparentKeepsActionsAndTimersGoing) {
  Layer* scene_layer = Layer::create();
  Layer* world_layer = Layer::create();
  scene()->add_child(scene_layer);
  scene()->add_child(world_layer);
  Node* bus = busy_node();
  Node* driver = busy_node();
  bus->add_child(driver);
  scene_layer->add_child(bus);
  // Two nodes with a 0.5 s period fire once each within 31 frames, so both counters read 2.
  frames(31);
  EXPECT_EQ(action_calls_, 2);
  EXPECT_EQ(timer_calls_, 2);

  reparent(bus, world_layer, 1, {0, 0});
  EXPECT_EQ(bus->running_actions(), 1);
  EXPECT_EQ(driver->running_actions(), 1);
  EXPECT_TRUE(bus->scheduled("tick"));
  frames(30);
  EXPECT_EQ(action_calls_, 4);
  EXPECT_EQ(timer_calls_, 4);
}

TEST_F(LifecycleTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
  Held<Node> node(busy_node());
  scene()->add_child(node.get());
  frames(10);
  node->remove_from_parent(Cleanup::no);
  frames(120);
  EXPECT_EQ(action_calls_, 0);
  EXPECT_EQ(timer_calls_, 0);
  EXPECT_EQ(node->running_actions(), 1);

  scene()->add_child(node.get());
  // Progress made before the removal is kept: 10 + 21 gives the 31 running frames that one firing
  // takes, and the 120 frames spent outside add nothing.
  frames(21);
  EXPECT_EQ(action_calls_, 1);
  EXPECT_EQ(timer_calls_, 1);
}

TEST_F(LifecycleTest, CleanupStopsEverythingInTheSubtree) {
  Node* parent = busy_node();
  Node* child = busy_node();
  parent->add_child(child);
  scene()->add_child(parent);
  // A reference of its own, so the child can still be queried after the removal.
  Held<Node> keep(child);
  parent->remove_from_parent();
  EXPECT_EQ(child->running_actions(), 0);
  EXPECT_FALSE(child->scheduled("tick"));
  frames(120);
  EXPECT_EQ(action_calls_, 0);
  EXPECT_EQ(timer_calls_, 0);
}

TEST_F(LifecycleTest, ANodeThatDiesUncleanedTakesItsCallBacksAlong) {
  Node* orphan = busy_node();  // never added: only the pool holds it
  EXPECT_EQ(orphan->running_actions(), 1);
  // Destroys the node, since nothing else refers to it. The pointer dangles from here on and
  // serves only as a lookup key.
  Pool::get().drain();
  EXPECT_EQ(ActionRunner::get().count(orphan), 0);
  EXPECT_FALSE(Scheduler::get().scheduled(orphan, "tick"));
  frames(60);
  EXPECT_EQ(action_calls_, 0);
}

TEST_F(LifecycleTest, ANodeCanRemoveItselfFromItsOwnCallBack) {
  Layer* layer = Layer::create();
  scene()->add_child(layer);
  Node* node = Node::create();
  layer->add_child(node);
  // The removal runs inside the step of the node's own sequence, so the runner must cope with
  // losing an action while executing it.
  node->run(act::sequence({act::delay(0.1), act::call([node] { node->remove_from_parent(); })}));
  node->once_after("other", 0.1, [layer](float) { layer->remove_all_children(); });
  frames(10);
  EXPECT_TRUE(layer->children().empty());
}

}  // namespace
}  // namespace eng
