// Sprites, labels, progress bars, clipping nodes, particle systems and the texture cache.

#include <gtest/gtest.h>

#include "engine/scene/clip_node.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/particles.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using LeafTest = SceneTest;

// ---- sprites ----

TEST_F(LeafTest, SpriteTakesItsPictureSizeAndUnknownPicturesGetTheDefault) {
  Sprite* plane = Sprite::create("plane.png");
  EXPECT_EQ(plane->content_size(), (Size2f{200, 100}));
  EXPECT_EQ(plane->anchor(), Vec2f(0.5f, 0.5f));
  EXPECT_EQ(plane->picture(), "plane.png");
  EXPECT_EQ(plane->picture_file(), "plane.png");

  // The missing picture is reported with exactly one log line, and the sprite still comes with a
  // default size instead of a null.
  const std::size_t before = log_lines();
  Sprite* missing = Sprite::create("nowhere.png");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->content_size(), (Size2f{100, 100}));
  EXPECT_EQ(log_lines(), before + 1);

  Sprite* empty = Sprite::create_empty();
  EXPECT_EQ(empty->content_size(), (Size2f{0, 0}));
  EXPECT_TRUE(empty->picture_file().empty());
  EXPECT_TRUE(empty->box().empty());
}

TEST_F(LeafTest, ChangingThePictureResizesAndKeepsEverythingElse) {
  Sprite* s = Sprite::create("plane.png");
  s->set_position({300, 200});
  s->set_scale_x(-0.5f);
  s->set_rotation(30);
  s->set_anchor({0, 1});
  s->set_flip_y(true);
  s->set_opacity(254);
  s->set_tag(9);
  Node* child = Node::create();
  s->add_child(child);
  scene()->add_child(s, 4);

  // The new picture brings its own 40 x 30 size; position, scale, anchor, flags and children
  // belong to the sprite, not to the picture.
  s->set_picture("bag.png");
  EXPECT_EQ(s->content_size(), (Size2f{40, 30}));
  EXPECT_EQ(s->picture(), "bag.png");
  EXPECT_EQ(s->position(), Vec2f(300, 200));
  EXPECT_EQ(s->scale_x(), -0.5f);
  EXPECT_EQ(s->rotation(), 30);
  EXPECT_EQ(s->anchor(), Vec2f(0, 1));
  EXPECT_TRUE(s->flip_y());
  EXPECT_EQ(s->opacity(), 254);
  EXPECT_EQ(s->tag(), 9);
  EXPECT_EQ(s->local_z(), 4);
  EXPECT_EQ(s->children(), (std::vector<Node*>{child}));
}

// ---- texture cache ----

TEST_F(LeafTest, TextureCacheDropsOnlyWhatNoSpriteShows) {
  Textures& cache = Textures::get();
  Sprite* a = Sprite::create("plane.png");
  Sprite* b = Sprite::create("plane.png");
  Sprite* bag = Sprite::create("bag.png");
  scene()->add_child(a);
  scene()->add_child(b);
  scene()->add_child(bag);
  // Gives up the pool's hold on the new sprites, so that the scene alone keeps them and
  // remove_child() below really destroys one and frees its use of the texture.
  Pool::get().drain();
  EXPECT_EQ(cache.users("plane.png"), 2);
  EXPECT_EQ(a->texture(), b->texture());

  bag->set_picture("bar.png");  // bag.png is now held by the cache alone
  scene()->remove_child(a);
  EXPECT_EQ(cache.users("plane.png"), 1);
  // bag.png goes, as its sprite moved on to bar.png; plane.png stays because b still shows it.
  EXPECT_EQ(cache.remove_unused(), 1u);
  EXPECT_FALSE(cache.cached("bag.png"));
  EXPECT_TRUE(cache.cached("plane.png"));
  EXPECT_TRUE(cache.cached("bar.png"));

  scene()->remove_all_children();
  // With the sprites gone, plane.png and bar.png follow, and removed() keeps a running total: 1 +
  // 2 = 3.
  EXPECT_EQ(cache.remove_unused(), 2u);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.removed(), 3u);
  EXPECT_EQ(cache.users("plane.png"), -1);
}

TEST_F(LeafTest, TextureSurvivesACacheResetWhileASpriteShowsIt) {
  Sprite* s = Sprite::create("plane.png");
  scene()->add_child(s);
  Pool::get().drain();
  // The reset drops the cache's hold; the sprite's own, the one reference counted below, keeps the
  // texture alive.
  Textures::get().reset();
  EXPECT_EQ(s->texture()->file(), "plane.png");
  EXPECT_EQ(s->texture()->ref_count(), 1);
}

// ---- labels ----

TEST_F(LeafTest, LabelSizeFollowsTheTextMetric) {
  // Width is the longest line's characters * size * 0.6, height the number of lines * size * 1.25.
  // For the three lines at size 10 the longest is cdef: 4 * 6 = 24 wide, 3 * 12.5 = 37.5 high.
  // Empty text measures 0 by 0, not one line high.
  const struct {
    const char* text;
    float size;
    Size2f expected;
  } cases[] = {
      {"Loading...", 50, {10 * 50 * 0.6f, 50 * 1.25f}},
      {"ab\ncdef\ng", 10, {4 * 10 * 0.6f, 3 * 10 * 1.25f}},
      {"12.50", 20, {5 * 20 * 0.6f, 20 * 1.25f}},
      {"", 20, {0, 0}},
  };
  for (const auto& c : cases) {
    Label* label = Label::ttf(c.text, "GROBOLD.ttf", c.size);
    EXPECT_NEAR(label->content_size().w, c.expected.w, 1e-3) << c.text;
    EXPECT_NEAR(label->content_size().h, c.expected.h, 1e-3) << c.text;
  }
  Label* counter = Label::ttf("0", "GROBOLD.ttf", 10);
  counter->set_text("100%d");  // verbatim: not a format
  EXPECT_EQ(counter->text(), "100%d");
  EXPECT_NEAR(counter->content_size().w, 5 * 10 * 0.6f, 1e-3);
}

TEST_F(LeafTest, LabelWithAnUnknownFontFallsBackWithOneLine) {
  const std::size_t before = log_lines();
  Label* label = Label::ttf("Hi", "nofont.ttf", 30);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->fallback_font());
  EXPECT_EQ(log_lines(), before + 1);
  // The height rule does not depend on the font being found: 37.5 here.
  EXPECT_EQ(label->content_size().h, 30 * 1.25f);

  Label* name = Label::system("Pilot", "arial.ttf", 24, true);
  EXPECT_FALSE(name->fallback_font());
  EXPECT_TRUE(name->bold());
  // Opacity 300 is over the range and is held at 255.
  name->set_outline({0, 0, 0}, 300, 2);
  EXPECT_TRUE(name->outlined());
  EXPECT_EQ(name->outline_alpha(), 255);
}

// ---- progress bar ----

TEST_F(LeafTest, ProgressBarIsSizedByItsPictureAndKeepsPercentInRange) {
  ProgressBar* bar = ProgressBar::create(Sprite::create("bar.png"));
  EXPECT_EQ(bar->content_size(), (Size2f{300, 20}));
  EXPECT_EQ(bar->percent(), 0);
  EXPECT_EQ(bar->picture_file(), "bar.png");
  bar->set_midpoint({0, 1});
  bar->set_rate({1, 0});
  bar->set_percent(42.5f);
  EXPECT_EQ(bar->percent(), 42.5f);
  // Out-of-range values are pulled to the nearer end, 0 or 100, not refused.
  bar->set_percent(120);
  EXPECT_EQ(bar->percent(), 100);
  bar->set_percent(-3);
  EXPECT_EQ(bar->percent(), 0);

  // The cast picks the create() that takes a sprite, as there is also one taking a picture name.
  // No sprite gives an empty bar, not a null.
  ProgressBar* none = ProgressBar::create(static_cast<Sprite*>(nullptr));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->content_size(), (Size2f{0, 0}));
}

// ---- clipping node ----

TEST_F(LeafTest, ClipNodeKeepsItsStencilWithoutAdoptingIt) {
  Sprite* plane = Sprite::create("plane.png");
  Layer* layer = Layer::create();
  scene()->add_child(layer);
  layer->add_child(plane);  // the stencil may be a child elsewhere
  // The clip joins no scene, so Held is what keeps it past the drain below.
  Held<ClipNode> clip(ClipNode::create(plane));
  EXPECT_EQ(plane->parent(), layer);
  EXPECT_EQ(clip->stencil(), plane);
  EXPECT_EQ(clip->anchor(), Vec2f(0, 0));
  EXPECT_EQ(clip->alpha_threshold(), 1);
  EXPECT_TRUE(clip->children().empty());
  Pool::get().drain();
  // One reference from the layer and one from the clip; leaving the layer takes the count to 1 and
  // the stencil lives on.
  EXPECT_EQ(plane->ref_count(), 2);

  layer->remove_all_children();
  EXPECT_EQ(plane->ref_count(), 1);
  EXPECT_EQ(plane->parent(), nullptr);
}

TEST_F(LeafTest, ClipNodeShowsInsideItsStencilOrOutsideWhenInverted) {
  // A lens: a parked node holding a 40 x 30 picture, stencil of an inverted clip over a plane.
  Node* lens = Node::create();
  lens->add_child(Sprite::create("bag.png"));  // centred on the lens's origin
  // Counted from the clip, which is put at (50, 50), so the lens is at (150, 150) in the window
  // and its picture covers 130..170 by 135..165.
  lens->set_position({100, 100});
  ClipNode* clip = ClipNode::create(lens);
  clip->set_inverted(true);
  clip->set_alpha_threshold(0.05f);
  clip->set_content_size({200, 100});
  clip->set_position({50, 50});
  scene()->add_child(clip);
  Sprite* plane = Sprite::create("plane.png");
  clip->add_child(plane);
  EXPECT_TRUE(lens->running());  // a stencil with no parent runs with its clip

  EXPECT_FALSE(clip->shows({150, 150}));  // under the lens: cut away
  EXPECT_TRUE(clip->shows({200, 150}));
  // Asks about clipping alone, starting from a node under the clip: the point does not have to lie
  // on the plane itself.
  EXPECT_FALSE(ClipNode::shown(plane, {150, 150}));
  clip->set_inverted(false);
  EXPECT_TRUE(ClipNode::shown(plane, {165, 160}));  // the lens picture's corner counts
  lens->set_visible(false);
  // A hidden stencil covers nothing, so a clip that is not inverted shows nothing.
  EXPECT_FALSE(clip->shows({150, 150}));
}

// ---- particle systems ----

TEST_F(LeafTest, FiniteParticleSystemEndsInactiveAndStaysUntilRestarted) {
  ParticleSystem* burst = ParticleSystem::create("burst.plist");  // 2 s
  EXPECT_TRUE(burst->active());
  EXPECT_EQ(burst->anchor(), Vec2f(0.5f, 0.5f));
  EXPECT_EQ(burst->content_size(), (Size2f{0, 0}));
  scene()->add_child(burst);
  // 119 frames of 1/60 s stop one short of the system's 2 s; the next one ends it.
  for (int i = 0; i < 119; ++i) TimedNodes::get().advance_all(frame_ticks);
  EXPECT_TRUE(burst->active());
  TimedNodes::get().advance_all(frame_ticks);
  EXPECT_FALSE(burst->active());
  EXPECT_EQ(burst->parent(), scene());

  burst->restart();
  EXPECT_TRUE(burst->active());
  EXPECT_EQ(burst->restart_count(), 1);
  EXPECT_EQ(burst->elapsed(), 0);
  burst->stop();
  EXPECT_FALSE(burst->active());
  burst->set_texture("bag.png");
  EXPECT_EQ(burst->texture(), "bag.png");
  // A particle system counts as a user of its texture just as a sprite does.
  EXPECT_EQ(Textures::get().users("bag.png"), 1);
}

TEST_F(LeafTest, EndlessAndUnknownParticleSystems) {
  ParticleSystem* smoke = ParticleSystem::create("smoke.plist");
  scene()->add_child(smoke);
  // 600 frames are 10 s; a duration of -1 marks a system that does not end by itself.
  for (int i = 0; i < 600; ++i) TimedNodes::get().advance_all(frame_ticks);
  EXPECT_TRUE(smoke->active());
  EXPECT_EQ(smoke->duration(), -1.0);

  const std::size_t before = log_lines();
  ParticleSystem* odd = ParticleSystem::create("odd.plist");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(log_lines(), before + 1);
  EXPECT_FALSE(odd->active());
  // The restart is counted, yet a system with an unknown file stays inactive.
  odd->restart();
  EXPECT_FALSE(odd->active());
  EXPECT_EQ(odd->restart_count(), 1);
}

}  // namespace
}  // namespace eng
