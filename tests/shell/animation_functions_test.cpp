/*
 * Checks Object_Touch against boxes placed at different depths of a node tree, with points given
 * in the container's own space. The fixture builds one direct child, one node two levels down and
 * one child far away, and a table of points inside, on and just outside the edges fixes the rules.
 * A point right on an edge counts as a hit.
 */
#include "shell/animation_functions.h"

#include <gtest/gtest.h>

#include "engine/core/held.h"
#include "engine/headless/harness.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

class ObjectTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.assets().set_picture("probe.png", {100, 50});
    container = eng::Held<eng::Layer>(eng::Layer::create());
    // A direct child, scaled and anchored at its corner: its full box counts.
    child = eng::Sprite::create("probe.png");
    // From this corner the box runs 100 x 2 to the right and 50 x 2 up, so it spans x 500 to 700
    // and y 400 to 500.
    child->set_anchor({0, 0});
    child->set_position({500, 400});
    child->set_scale(2);
    container->add_child(child);
    // Two levels down and scaled: only its position is carried over, the box keeps its picture size.
    mid = eng::Layer::create();
    mid->set_position({100, 50});
    container->add_child(mid);
    grandchild = eng::Sprite::create("probe.png");
    // Its centre in the container is 100 + 200, 50 + 100, so (300, 150). With the picture's 100 by
    // 50 unscaled the box spans x 250 to 350 and y 125 to 175.
    grandchild->set_position({200, 100});
    grandchild->set_scale(2);
    mid->add_child(grandchild);
    parked = eng::Sprite::create("probe.png");
    parked->set_position({100000000, 100000000});
    container->add_child(parked);
  }

  eng::test::Harness h;
  eng::Held<eng::Layer> container;
  eng::Sprite* child = nullptr;
  eng::Layer* mid = nullptr;
  eng::Sprite* grandchild = nullptr;
  eng::Sprite* parked = nullptr;
};

TEST_F(ObjectTouchTest, BoxesFollowTheNodesPlaceInTheTree) {
  struct Case {
    const char* what;
    eng::Node* node;
    eng::Vec2f point;
    bool hit;
  };
  const Case cases[] = {
      {"child inside its scaled box", child, {650, 450}, true},
      {"child top right corner", child, {700, 500}, true},
      {"child lower left corner", child, {500, 400}, true},
      {"child just right of its box", child, {700.5f, 450}, false},
      {"child just above its box", child, {600, 500.5f}, false},
      {"grandchild centre", grandchild, {300, 150}, true},
      {"grandchild top right edge", grandchild, {350, 175}, true},
      {"grandchild beyond its unscaled box", grandchild, {360, 150}, false},
      {"parked child", parked, {512, 384}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Object_Touch(container.get(), c.node, c.point), c.hit) << c.what;
}

TEST_F(ObjectTouchTest, TheContainersOwnScaleIsLeftToThePoint) {
  // A narrowed container: points come in its own space, so the boxes do not change.
  container->set_anchor({0.5f, 1});
  container->set_scale_x(0.85f);
  EXPECT_TRUE(Object_Touch(container.get(), grandchild, {349, 174}));
  EXPECT_FALSE(Object_Touch(container.get(), grandchild, {351, 150}));
}

TEST_F(ObjectTouchTest, ANodeWithoutAParentIsNeverHit) {
  eng::Sprite* loose = eng::Sprite::create("probe.png");
  loose->set_position({300, 150});
  EXPECT_FALSE(Object_Touch(container.get(), loose, {300, 150}));
  // Keeps the sprite alive once its parent lets go, so that the next call tests a node without a
  // parent and not a dead pointer.
  eng::Held<eng::Sprite> removed(grandchild);
  grandchild->remove_from_parent();
  EXPECT_FALSE(Object_Touch(container.get(), grandchild, {300, 150}));
  EXPECT_FALSE(Object_Touch(container.get(), nullptr, {300, 150}));
  EXPECT_FALSE(Object_Touch(nullptr, child, {650, 450}));
}

}  // namespace
