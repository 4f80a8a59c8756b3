/*
 * Runs a small two-scene app through test::Harness and checks launch, fades, touches, the back
 * key, the clock, new runs, look-ups and strict assets. StubApp starts with IntroLayer, which
 * after 0.5 s is replaced by a StubLayer under a one second fade. StubLayer records touches in its
 * own coordinates and opens another StubLayer on the back key. The tests queue input and step
 * frames themselves, so times are compared as exact tick counts.
 */
#include "engine/headless/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/make.h"
#include "engine/director/app.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/services/rng.h"

namespace eng {
namespace {

// The scene comes back even when make gives null, just without a layer.
template <class T>
Scene* scene_with() {
  Scene* scene = Scene::create();
  if (T* layer = make<T>()) scene->add_child(layer);
  return scene;
}

// The shape every game scene has: input off while it is made, the layer hung from the top centre and
// narrowed, one listener for touches and one for keys, and timed steps counted from its entry.
class StubLayer : public Layer {
 public:
  bool init() override {
    if (!Layer::init()) return false;
    // Nothing in this class switches input back on; the test expects it on again once the fade has
    // ended.
    EventDispatcher::get().set_enabled(false);
    button = Sprite::create("stub_button.png");
    button->set_position({100, 600});
    add_child(button);
    set_anchor({0.5f, 1});
    TouchHandlers touches;
    touches.began = [this](Touch* touch, Event*) {
      // Stored in layer coordinates, so the recorded x undoes the narrowing below: a touch at x
      // lands at 512 + (x - 512) / 0.85.
      points.push_back(to_local(touch->location));
      return true;
    };
    EventDispatcher::get().add_touch(this, touches);
    KeyHandlers keys;
    keys.released = [this](int key, Event*) {
      if (key == key_back) Director::get().replace(scene_with<StubLayer>(), Transition::fade(1));
    };
    EventDispatcher::get().add_keys(this, keys);
    // The delay equals the length of the fade that brings the layer in, so ready_at should fall on
    // the tick the fade ends.
    once_after("ready", 1.0, [this](float) { ready_at = Director::get().now(); });
    set_scale_x(0.85f);
    return true;
  }

  Sprite* button = nullptr;
  std::vector<Vec2f> points;
  // Stays -1 until the timed step has run, which no real tick count can be mistaken for.
  Ticks ready_at = -1;
};

class IntroLayer : public Layer {
 public:
  bool init() override {
    if (!Layer::init()) return false;
    once_after("next", 0.5,
               [](float) { Director::get().replace(scene_with<StubLayer>(), Transition::fade(1)); });
    return true;
  }
};

class StubApp : public AppBase {
 public:
  void set_gl_context_attributes() override {
    GlContextAttributes attributes;
    attributes.samples = 4;
    GlView::set_context_attributes(attributes);
    // True only if the attributes were asked for before on_launched ran.
    attributes_first = !launched;
  }
  bool on_launched() override {
    launched = true;
    Director& director = Director::get();
    // A view that is already set is kept. After new_run there is none, so a second launch makes
    // its own.
    if (director.view() == nullptr) director.set_view(GlView::create("Tarmaclet"));
    director.view()->set_design_resolution(1024, 768);
    director.set_frame_interval(1.0 / 60);
    director.run(scene_with<IntroLayer>());
    return true;
  }
  void on_background() override { Director::get().stop_loop(); }
  void on_foreground() override { Director::get().start_loop(); }

  bool launched = false;
  bool attributes_first = false;
};

test::HarnessConfig config_for(Size2f frame) {
  test::HarnessConfig c;
  c.frame_pixels = frame;
  c.store_in_memory = true;
  return c;
}

class StubSceneThroughTheHarness : public ::testing::TestWithParam<Size2f> {};

// The same numbers must hold for every frame size, since taps are given in design units and the
// design stays 1024x768.
TEST_P(StubSceneThroughTheHarness, LaunchFadeTouchesAndBackKey) {
  test::Harness h(config_for(GetParam()));
  h.assets().set_picture("stub_button.png", {80, 40});
  StubApp app;
  ASSERT_TRUE(h.launch(app));
  EXPECT_TRUE(app.attributes_first);
  EXPECT_EQ(GlView::context_attributes().samples, 4);
  EXPECT_EQ(Director::get().view()->frame_size(), GetParam());
  ASSERT_NE(h.scene_as<IntroLayer>(), nullptr);
  EXPECT_EQ(h.stack_depth(), 1u);

  // The intro's timer fires at 0.5 s, well inside the 1 s limit. During the fade scene_as already
  // finds the incoming layer.
  ASSERT_TRUE(h.run_until([&] { return h.in_transition(); }, 1));
  const Ticks start = h.now_ticks();
  StubLayer* layer = h.scene_as<StubLayer>();
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(h.dispatcher_enabled());
  // Touches during the fade reach nobody.
  h.tap({512, 384});
  h.step();
  EXPECT_TRUE(layer->points.empty());

  ASSERT_TRUE(h.run_until([&] { return !h.in_transition(); }, 2));
  EXPECT_EQ(h.now_ticks(), start + to_ticks(1));
  EXPECT_EQ(layer->ready_at, start + to_ticks(1));
  EXPECT_TRUE(h.dispatcher_enabled());

  h.tap({0, 384});
  h.tap({512, 384});
  h.step();
  ASSERT_EQ(layer->points.size(), 2u);
  EXPECT_NEAR(layer->points[0].x, 512 - 512 / 0.85, 0.01);  // -90.35: the narrowed layer's left edge
  EXPECT_NEAR(layer->points[0].y, 384, 0.01);
  EXPECT_NEAR(layer->points[1].x, 512, 0.01);

  // The button as the player sees it: narrowed with its layer, and touched at its centre.
  ASSERT_EQ(h.by_picture("stub_button.png"), std::vector<Node*>{layer->button});
  // The button's local centre x of 100 shows at 512 + (100 - 512) * 0.85 = 161.8. Its width
  // becomes 68, while its height is untouched because only x is scaled.
  const Rect2f box = h.world_box(layer->button);
  EXPECT_NEAR(box.w, 80 * 0.85, 0.01);
  EXPECT_NEAR(box.h, 40, 0.01);
  // Aims at the button as displayed, so getting (100, 600) back shows that the box and the layer's
  // to_local agree.
  h.tap(h.touch_point(layer->button));
  h.step();
  ASSERT_EQ(layer->points.size(), 3u);
  EXPECT_NEAR(layer->points[2].x, 100, 0.01);
  EXPECT_NEAR(layer->points[2].y, 600, 0.01);

  h.back_key();
  h.step();
  EXPECT_TRUE(h.in_transition());
  StubLayer* again = h.scene_as<StubLayer>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, layer);
  // The back key replaces the scene rather than pushing one, so the depth stays at 1.
  EXPECT_EQ(h.stack_depth(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Frames, StubSceneThroughTheHarness,
                         ::testing::Values(Size2f{1024, 768}, Size2f{2048, 1536}, Size2f{1280, 720}));

TEST(Harness, SteppingHelpersMoveTheClockByWholeFrames) {
  test::Harness h(config_for({1024, 768}));
  StubApp app;
  h.launch(app);
  h.tap({10, 10});
  EXPECT_EQ(h.now_ticks(), frame_ticks);  // tap steps one frame; its release waits for the next
  // A drag of 3 steps takes four frames here, bringing the count from 1 to 5.
  h.drag({10, 10}, {50, 50}, 3);
  EXPECT_EQ(h.now_ticks(), 5 * frame_ticks);
  // Half a second is 30 frames at 60 per second, so 5 becomes 35.
  h.advance(0.5);
  EXPECT_EQ(h.now_ticks(), 35 * frame_ticks);
  // A time shorter than a frame is rounded up to a whole one.
  h.advance(0.001);
  EXPECT_EQ(h.now_ticks(), 36 * frame_ticks);
  int checks = 0;
  // The condition can't come true within the 0.1 s limit, so run_until gives up after six frames
  // and returns false.
  EXPECT_FALSE(h.run_until([&] { return ++checks > 1000; }, 0.1));
  EXPECT_EQ(h.now_ticks(), 42 * frame_ticks);
  EXPECT_EQ(checks, 7);  // once before the first frame, then after each of the six

  h.background();
  h.advance(1);  // the loop is stopped: nothing moves, and the call returns
  EXPECT_EQ(h.now_ticks(), 42 * frame_ticks);
  h.foreground();
  h.step();
  EXPECT_EQ(h.now_ticks(), 43 * frame_ticks);
}

int hook_calls = 0;

TEST(Harness, NewRunKeepsOnlyTheStore) {
  // A static initialiser registers the hook once per process, so running this test again doesn't
  // make each new run count twice.
  static const bool registered = [] {
    test::Harness::on_new_run([] { ++hook_calls; });
    return true;
  }();
  (void)registered;
  test::Harness h;  // the store in its own temporary file
  // Taken after the harness is built, so hook calls made before this point don't affect the check.
  const int calls_at_start = hook_calls;
  StubApp app;
  h.launch(app);
  // 40 frames are about 0.67 s: past the intro's 0.5 s timer and still inside the fade, so new_run
  // has a transition to clear.
  h.step(40);
  ASSERT_TRUE(h.in_transition());
  // Compared with five draws made right after new_run, before any launch. They match only if the
  // generator restarts and nothing in the launch or the 40 frames draws from it.
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(Rng::get().int_in(0, 1000));
  h.store().set_bool("isFirst", false);
  h.store().flush();
  // Set after the flush, so it must not survive new_run, while isFirst must.
  h.store().set_bool("lost", true);

  h.new_run();
  EXPECT_EQ(hook_calls, calls_at_start + 1);
  EXPECT_EQ(h.running_scene(), nullptr);
  EXPECT_FALSE(h.in_transition());
  EXPECT_EQ(h.now_ticks(), 0);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(Director::get().view(), nullptr);
  EXPECT_TRUE(h.store().has("isFirst"));
  // The fallback is true, so false can only come from the stored value.
  EXPECT_FALSE(h.store().get_bool("isFirst", true));
  EXPECT_FALSE(h.store().has("lost"));
  std::vector<int> again;
  for (int i = 0; i < 5; ++i) again.push_back(Rng::get().int_in(0, 1000));
  EXPECT_EQ(again, draws);

  StubApp second;
  ASSERT_TRUE(h.launch(second));
  ASSERT_NE(h.scene_as<IntroLayer>(), nullptr);
}

TEST(Harness, LookUpsFollowTheDrawingOrder) {
  test::Harness h(config_for({1024, 768}));
  h.assets().set_picture("dot.png", {10, 10});
  Scene* scene = Scene::create();
  Director::get().run(scene);
  Node* holder = Node::create();
  Sprite* above = Sprite::create("dot.png");
  Sprite* below = Sprite::create("dot.png");
  Sprite* inner = Sprite::create("dot.png");
  scene->add_child(holder, 0);
  holder->add_child(above, 2);
  holder->add_child(below, -1);
  above->add_child(inner, -5);
  holder->set_tag(7);
  inner->set_name("inner");
  inner->set_tag(7);
  // A child with negative z is drawn before its parent: below (-1) precedes holder, and inner (-5)
  // precedes above, whose own z is 2.
  EXPECT_EQ(h.by_picture("dot.png"), (std::vector<Node*>{below, inner, above}));
  EXPECT_EQ(h.by_picture("dot.png", above), (std::vector<Node*>{inner, above}));
  // Holder and inner share tag 7. Holder is drawn first and wins from the root, while starting the
  // search at above leaves only inner.
  EXPECT_EQ(h.by_tag(7), holder);
  EXPECT_EQ(h.by_tag(7, above), inner);
  EXPECT_EQ(h.by_name("inner"), inner);
  EXPECT_EQ(h.by_name("nobody"), nullptr);
  EXPECT_TRUE(h.by_picture("missing.png").empty());
}

TEST(Harness, StrictModeListsUnknownAssets) {
  test::HarnessConfig c = config_for({1024, 768});
  c.strict_assets = true;
  test::Harness h(c);
  std::vector<std::string> reported;
  h.on_unknown_asset([&](const std::string& name) { reported.push_back(name); });
  Scene* scene = Scene::create();
  Director::get().run(scene);
  scene->add_child(Sprite::create("not_in_the_manifest.png"));
  h.step();
  ASSERT_EQ(h.unknown_assets().size(), 1u);
  // Looks for the name inside the entry rather than comparing the whole text, so the entry may
  // carry more than the name.
  EXPECT_NE(h.unknown_assets()[0].find("not_in_the_manifest.png"), std::string::npos);
  EXPECT_EQ(reported, h.unknown_assets());
}

}  // namespace
}  // namespace eng
