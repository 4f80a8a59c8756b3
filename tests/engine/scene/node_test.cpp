/*
 * Checks the scene tree on a running 1024 x 768 scene: first the conversions between local, parent
 * and window space, then draw order, ownership and the passing of time. Expected coordinates are
 * worked out by hand from the anchor, scale and rotation of each node. The ownership tests drain
 * the pool first, so that the tree holds the last reference and a wrong release shows up as a
 * death. Destruction is read from a counter in the fixture, because the node itself can no longer
 * be asked.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/make.h"
#include "engine/scene/layer.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "scene_fixture.h"

namespace eng {
namespace {

// An absolute tolerance. Floats just above 1024 are about 0.00012 apart, so this leaves room for
// roughly eight rounding steps at window-sized coordinates.
constexpr float tol = 1e-3f;

// The checks are not fatal, so one bad case reports both coordinates; what tells the rows of a
// table apart in the output.
void expect_near(Vec2f got, Vec2f want, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what << " " << got;
  EXPECT_NEAR(got.y, want.y, tol) << what << " " << got;
}

void expect_near(const Rect2f& got, const Rect2f& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what << " " << got;
  EXPECT_NEAR(got.y, want.y, tol) << what << " " << got;
  EXPECT_NEAR(got.w, want.w, tol) << what << " " << got;
  EXPECT_NEAR(got.h, want.h, tol) << what << " " << got;
}

using NodeTest = SceneTest;

// ---- transforms ----

// How a game layer is written: its own init on top of the layer's, built by the two-phase helper.
class GameLayer : public Layer {
 public:
  // The base init must come first and its failure is passed on. The child gets z 0 and tag 12,
  // which the test looks up to see that this init really ran.
  bool init() override {
    if (!Layer::init()) return false;
    add_child(Node::create(), 0, 12);
    return !fail;
  }
  // Read at the end of init, so a failure hits a layer that already has its size and a child. It
  // is shared by all instances and has to be set back to false after use.
  static inline bool fail = false;
};

TEST_F(NodeTest, GameLayersComeFromTheTwoPhaseHelper) {
  GameLayer* layer = make<GameLayer>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->corner_positioned());
  EXPECT_EQ(layer->content_size(), (Size2f{1024, 768}));
  EXPECT_NE(layer->child_by_tag(12), nullptr);
  GameLayer::fail = true;
  EXPECT_EQ(make<GameLayer>(), nullptr);
  GameLayer::fail = false;
}

TEST_F(NodeTest, LayersAndScenesAreWindowSizedAndPlacedByTheirCorner) {
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->content_size(), (Size2f{1024, 768}));
  EXPECT_EQ(layer->anchor(), Vec2f(0.5f, 0.5f));
  EXPECT_EQ(scene()->content_size(), (Size2f{1024, 768}));
  // The same position means two things. For a layer it is the lower-left corner, whatever the
  // anchor says. For the 200 x 100 sprite it is the anchor, so the corner lies half a size away,
  // at 10 - 100 and 20 - 50.
  layer->set_position({10, 20});
  expect_near(layer->to_world({0, 0}), {10, 20}, "corner");
  Sprite* sprite = Sprite::create("plane.png");
  sprite->set_position({10, 20});
  expect_near(sprite->to_world({0, 0}), {-90, -30}, "an anchored kind puts its anchor there");
}

// One pair of matching points: local in the layer's own space must land on window, and window must
// map back to local.
struct Conversion {
  const char* what;
  Vec2f anchor;
  Vec2f scale;
  Vec2f position;
  Vec2f window;
  Vec2f local;
};

// For a layer the anchor only picks the pivot, at anchor times size, and window = position + pivot
// + scale * (local - pivot). The narrowed left edge has its pivot at x = 512, so window x 0 maps
// back to 512 - 512 / 0.85 = -90.352941. The half-grown popup gives 512 + (306 - 512) / 0.5 = 100.
TEST_F(NodeTest, WindowPointsMapIntoTransformedLayers) {
  const Conversion cases[] = {
      // The narrowed scene layer: hung from the top centre, 0.85 wide.
      {"narrowed, left edge", {0.5f, 1}, {0.85f, 1}, {0, 0}, {0, 100}, {-90.352941f, 100}},
      {"narrowed, centre", {0.5f, 1}, {0.85f, 1}, {0, 0}, {512, 700}, {512, 700}},
      {"narrowed, right edge", {0.5f, 1}, {0.85f, 1}, {0, 0}, {1024, 0}, {1114.352941f, 0}},
      // A mirrored layer: a child at x is drawn at the layer's x + 1024 - x.
      {"mirrored", {0.5f, 0.5f}, {-1, 1}, {0, 0}, {1024 - 300, 50}, {300, 50}},
      {"mirrored, moved", {0.5f, 0.5f}, {-1, 1}, {-200, 0}, {-200 + 1024 - 300, 50}, {300, 50}},
      // A popup growing from the window centre.
      {"popup half grown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {306, 242}, {100, 100}},
      {"popup full size", {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 100}, {100, 100}},
  };
  for (const auto& c : cases) {
    Layer* layer = Layer::create();
    layer->set_anchor(c.anchor);
    layer->set_scale_x(c.scale.x);
    layer->set_scale_y(c.scale.y);
    layer->set_position(c.position);
    scene()->add_child(layer);
    expect_near(layer->to_local(c.window), c.local, c.what);
    expect_near(layer->to_world(c.local), c.window, c.what);
  }
}

// With scale 0 every local point falls on the pivot (512, 384), so the way into local space does
// not exist. The optional form answers with no value; the plain form must still return something
// and gives a point far outside any picture, so that a hit test on it misses.
TEST_F(NodeTest, ZeroScalePopupSitsAtTheWindowCentreAndCannotBeEnteredIntoSpace) {
  Layer* popup = Layer::create();
  popup->set_scale(0);
  scene()->add_child(popup);
  Node* child = Node::create();
  child->set_position({100, 700});
  popup->add_child(child);
  expect_near(child->to_world({0, 0}), {512, 384}, "collapsed");
  EXPECT_TRUE(popup->box().empty());
  expect_near(popup->box().centre(), {512, 384}, "box at the pivot");

  EXPECT_FALSE(popup->try_to_local({512, 384}).has_value());
  // Counted after the optional call, so the one new line expected below belongs to to_local alone.
  const std::size_t before = log_lines();
  const Vec2f far = child->to_local({512, 384});
  EXPECT_EQ(far, Vec2f(-1e9f, -1e9f));
  EXPECT_EQ(log_lines(), before + 1);
}

// Child positions count from the parent's corner, which is its position minus anchor times size:
// with anchor (0.5, 1) that is 200 - 100 and 200 - 100. The second check puts the child at the
// parent's full size, its upper right corner.
TEST_F(NodeTest, ChildrenSitAtTheParentsLowerLeftCornerWhateverItsAnchor) {
  const struct {
    Vec2f anchor;
    Vec2f origin;
  } cases[] = {{{0.5f, 0.5f}, {100, 150}}, {{0, 0}, {200, 200}}, {{1, 1}, {0, 100}}, {{0.5f, 1}, {100, 100}}};
  for (const auto& c : cases) {
    Sprite* parent = Sprite::create("plane.png");  // 200 x 100
    parent->set_anchor(c.anchor);
    parent->set_position({200, 200});
    Node* child = Node::create();
    parent->add_child(child);
    expect_near(child->to_world({0, 0}), c.origin, "origin");
    child->set_position({200, 100});
    expect_near(child->to_world({0, 0}), c.origin + Vec2f(200, 100), "far corner");
  }
}

TEST_F(NodeTest, GrandchildConversionsChainThroughEveryAncestor) {
  Layer* layer = Layer::create();
  layer->set_position({100, 50});
  layer->set_scale(2);  // layer point q lands at (2 q.x - 412, 2 q.y - 334)
  scene()->add_child(layer);
  Sprite* sprite = Sprite::create("plane.png");  // 200 x 100
  sprite->set_position({300, 200});
  sprite->set_rotation(90);  // clockwise: local +x points down the screen
  layer->add_child(sprite);
  Node* grandchild = Node::create();
  grandchild->set_position({10, 0});
  sprite->add_child(grandchild);

  // The sprite's corner is (-100, -50) from its anchor. A clockwise quarter turn makes that (-50,
  // 100), so it sits at (250, 300) in the layer and at (2 * 250 - 412, 2 * 300 - 334) = (88, 266)
  // in the window.
  expect_near(sprite->to_world({0, 0}), {88, 266}, "sprite corner");
  expect_near(grandchild->to_world({0, 0}), {88, 246}, "grandchild");
  expect_near(grandchild->to_local({88, 246}), {0, 0}, "back again");
  // Going out to the window and back into the sprite leaves only the grandchild's own offset: (5,
  // 7) + (10, 0).
  expect_near(sprite->to_local(grandchild->to_world({5, 7})), {15, 7}, "into the parent");
}

// The box is the upright rectangle around the transformed picture, in the parent's space. Mirrored
// about anchor 0.25, the span from -50 to 150 becomes -150 to 50, so x runs from 50 to 250 and the
// width stays positive. At 130 degrees half the width is 100 * |cos| + 50 * |sin| = 102.58.
TEST_F(NodeTest, BoxesFollowAnchorScaleAndRotation) {
  const struct {
    const char* what;
    Vec2f anchor;
    Vec2f scale;
    float rotation;
    Rect2f box;
  } cases[] = {
      {"plain", {0.5f, 0.5f}, {1, 1}, 0, {100, 250, 200, 100}},
      {"anchor at corner", {0, 0}, {1, 1}, 0, {200, 300, 200, 100}},
      {"scaled about the anchor", {0, 0}, {0.5f, 2}, 0, {200, 300, 100, 200}},
      {"mirrored keeps a positive size", {0.25f, 0.5f}, {-1, 1}, 0, {50, 250, 200, 100}},
      {"quarter turn swaps the sides", {0.5f, 0.5f}, {1, 1}, 90, {150, 200, 100, 200}},
      // The 130-degree probe: the box grows around the turned picture.
      {"130 degrees",
       {0.5f, 0.5f},
       {1, 1},
       130,
       {200 - 102.58098f, 300 - 108.74382f, 205.16196f, 217.48764f}},
  };
  for (const auto& c : cases) {
    Sprite* s = Sprite::create("plane.png");  // 200 x 100
    s->set_anchor(c.anchor);
    s->set_scale_x(c.scale.x);
    s->set_scale_y(c.scale.y);
    s->set_rotation(c.rotation);
    s->set_position({200, 300});
    expect_near(s->box(), c.box, c.what);
  }
}

// One zero axis is enough to make the box empty, and an empty box contains nothing, not even its
// own pivot. The other axis keeps its extent of 100.
TEST_F(NodeTest, ZeroScaleBoxIsEmptyAtThePivot) {
  Sprite* s = Sprite::create("plane.png");
  s->set_position({200, 300});
  s->set_scale_x(0);
  const Rect2f box = s->box();
  EXPECT_TRUE(box.empty());
  EXPECT_FALSE(box.contains({200, 300}));
  EXPECT_NEAR(box.x, 200, tol);
  EXPECT_NEAR(box.h, 100, tol);
}

// The bag is centred on (100, 100), so its box starts at (80, 85). The larger child, the hidden
// flag and the layer's scale of 0.5 must all leave it unchanged.
TEST_F(NodeTest, BoxIgnoresChildrenVisibilityAndAncestors) {
  Layer* layer = Layer::create();
  layer->set_scale(0.5f);
  scene()->add_child(layer);
  Sprite* s = Sprite::create("bag.png");  // 40 x 30
  s->set_position({100, 100});
  s->set_visible(false);
  s->add_child(Sprite::create("plane.png"));
  layer->add_child(s);
  expect_near(s->box(), {80, 85, 40, 30}, "parent space only");
  EXPECT_FALSE(s->visible_in_tree());
}

// ---- children, order, ownership ----

TEST_F(NodeTest, SiblingsDrawByZThenArrivalAndReorderingMakesTheNewest) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  // Tag 7 is given twice on purpose: the lookup answers with the first match in draw order, so it
  // changes from a to b once a is reordered.
  scene()->add_child(a, 0, 7);
  scene()->add_child(b, 0, 7);
  scene()->add_child(c, -1);
  scene()->add_child(d, 1);
  EXPECT_EQ(scene()->children(), (std::vector<Node*>{c, a, b, d}));
  EXPECT_EQ(scene()->child_by_tag(7), a);

  a->set_local_z(0);  // same z, but now the newest of its equals
  EXPECT_EQ(scene()->children(), (std::vector<Node*>{c, b, a, d}));
  EXPECT_EQ(scene()->child_by_tag(7), b);
  EXPECT_GT(a->arrival(), d->arrival());

  d->set_local_z(-5);
  EXPECT_EQ(scene()->children(), (std::vector<Node*>{d, c, b, a}));
  EXPECT_EQ(scene()->child_by_tag(99), nullptr);
}

TEST_F(NodeTest, ASecondParentIsRefused) {
  Node* first = Node::create();
  Node* second = Node::create();
  Node* child = Node::create();
  first->add_child(child);
  const std::size_t before = log_lines();
  // A refused add must change nothing, so the tag 5 passed along is not applied either and the
  // child keeps its default of -1. The refusal leaves one line in the log.
  second->add_child(child, 0, 5);
  EXPECT_EQ(child->parent(), first);
  EXPECT_TRUE(second->children().empty());
  EXPECT_EQ(child->tag(), -1);
  EXPECT_EQ(log_lines(), before + 1);

  child->add_child(first);  // a loop would orphan both
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_TRUE(child->children().empty());
}

TEST_F(NodeTest, ParentsHoldTheirChildrenAndRemovalWithCleanupReleases) {
  auto* child = make<Counted>();
  child->deaths = &deaths_;
  scene()->add_child(child);
  // One reference belongs to the pool and one to the parent. After the drain only the parent's is
  // left, so the removal destroys the child at once and the pointer must not be used again.
  EXPECT_EQ(child->ref_count(), 2);
  Pool::get().drain();
  EXPECT_EQ(child->ref_count(), 1);
  EXPECT_TRUE(child->running());

  scene()->remove_child(child);
  EXPECT_EQ(deaths_, 1);
}

TEST_F(NodeTest, ReparentKeepsTheNodeAliveRunningAndDressed) {
  Layer* from = Layer::create();
  Layer* to = Layer::create();
  scene()->add_child(from);
  scene()->add_child(to);
  auto* bus = make<Counted>();
  bus->deaths = &deaths_;
  bus->set_tag(4);
  bus->set_scale_x(-1);
  bus->set_opacity(200);
  from->add_child(bus, 3);
  Node* driver = Node::create();
  bus->add_child(driver);
  // After this the old parent holds the only reference to the bus. A move that let go of it before
  // the new parent took hold would destroy the bus and raise deaths_.
  Pool::get().drain();

  const std::uint64_t old_arrival = bus->arrival();
  reparent(bus, to, 2, {5, 6});
  EXPECT_EQ(deaths_, 0);
  EXPECT_EQ(bus->ref_count(), 1);
  EXPECT_EQ(bus->parent(), to);
  EXPECT_TRUE(from->children().empty());
  EXPECT_EQ(bus->local_z(), 2);
  EXPECT_GT(bus->arrival(), old_arrival);
  EXPECT_EQ(bus->position(), Vec2f(5, 6));
  EXPECT_EQ(bus->tag(), 4);
  EXPECT_EQ(bus->scale_x(), -1);
  EXPECT_EQ(bus->opacity(), 200);
  EXPECT_TRUE(bus->running());
  EXPECT_TRUE(driver->running());
  EXPECT_EQ(driver->parent(), bus);
}

// Held gives the caller a reference next to the parent's. After the drain and the removal it is
// the only one, hence the count of 1, and the same node can be added again.
TEST_F(NodeTest, RemovalWithoutCleanupOnlyPausesAndTheCallerKeepsIt) {
  Node* parent = Node::create();
  scene()->add_child(parent);
  Held<Node> child(Node::create());
  parent->add_child(child.get());
  Pool::get().drain();
  EXPECT_TRUE(child->running());
  parent->remove_child(child.get(), Cleanup::no);
  EXPECT_FALSE(child->running());
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->ref_count(), 1);

  parent->add_child(child.get());
  EXPECT_TRUE(child->running());
}

TEST_F(NodeTest, AddingToARunningParentEntersTheWholeSubtreeAtOnce) {
  Node* branch = Node::create();
  ParticleSystem* burst = ParticleSystem::create("burst.plist");
  branch->add_child(burst);
  EXPECT_FALSE(burst->running());

  scene()->add_child(branch);
  EXPECT_TRUE(burst->running());
  // Three passes of 0.5 s are made in this test, but the one between exit and enter does not
  // count, so the total ends at 1.0 s.
  TimedNodes::get().advance_all(to_ticks(0.5));
  EXPECT_EQ(burst->elapsed(), to_ticks(0.5));

  scene()->exit();  // covered by a pushed scene: time stands still
  EXPECT_FALSE(burst->running());
  TimedNodes::get().advance_all(to_ticks(0.5));
  EXPECT_EQ(burst->elapsed(), to_ticks(0.5));
  scene()->enter();
  TimedNodes::get().advance_all(to_ticks(0.5));
  EXPECT_EQ(burst->elapsed(), to_ticks(1.0));
}

TEST_F(NodeTest, OpacityClampsAndNothingCascades) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->add_child(child);
  parent->set_opacity(150);
  parent->set_color({0, 0, 0});
  EXPECT_EQ(child->opacity(), 255);
  EXPECT_EQ(child->color(), (Rgb{255, 255, 255}));
  // Values out of range stop at the nearest end instead of wrapping: -5 becomes 0, and 300 becomes
  // 255.
  child->set_opacity(10 - 15);
  EXPECT_EQ(child->opacity(), 0);
  child->set_opacity(300);
  EXPECT_EQ(child->opacity(), 255);
}

// A timed node that, when advanced, takes a sibling out of the tree (and so frees it).
class Remover : public Node {
 public:
  bool has_own_time() const override { return true; }
  void advance(Ticks) override {
    ++steps;
    if (victim != nullptr) {
      victim->remove_from_parent();
      // The removal may have destroyed the victim, so the pointer is dropped and a later step
      // cannot follow it.
      victim = nullptr;
    }
  }
  Node* victim = nullptr;
  int steps = 0;
};

TEST_F(NodeTest, TimedNodesSurviveRemovalsDuringTheirOwnPass) {
  auto* first = make<Remover>();
  auto* second = make<Remover>();
  scene()->add_child(first);
  scene()->add_child(second);
  first->victim = second;
  second->victim = first;
  // Leaves the scene's references as the last ones, so the removal really destroys the second node
  // in the middle of the pass. Had the second still had its turn, it would have removed the first
  // and left the scene empty.
  Pool::get().drain();

  TimedNodes::get().advance_all(frame_ticks);
  // The first took the second away before its turn; the second never ran and both are gone but one.
  EXPECT_EQ(scene()->children(), (std::vector<Node*>{first}));
  EXPECT_EQ(first->steps, 1);
}

TEST_F(NodeTest, ADestroyedTreeLeavesNothingBehindForTheFrameDriver) {
  {
    Held<Node> root(Node::create());
    // Entered by hand, as it has no parent; this makes everything added below it run, so the tree
    // dies while still active.
    root->enter();
    auto* counted = make<Counted>();
    counted->deaths = &deaths_;
    root->add_child(counted);
    root->add_child(ParticleSystem::create("smoke.plist"));
    Pool::get().drain();
  }  // never removed, never cleaned up: the destructors do it
  EXPECT_EQ(deaths_, 1);
  // There is nothing to compare here: the pass must simply not reach the particle system, which
  // died with its root.
  TimedNodes::get().advance_all(frame_ticks);
}

}  // namespace
}  // namespace eng
