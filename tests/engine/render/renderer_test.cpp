/*
 * Draws small scenes into a canvas and compares single pixels with the placeholder colours of
 * their pictures. The harness declares picture sizes without image files, so a picture shows as a
 * box in the colour that belongs to its name. RendererTest passes a scene to draw_tree();
 * ScreenTest builds on it, lets the director run scenes and calls draw_screen(), which is given no
 * scene. Probe points are window units with y upwards, and at() turns them into canvas pixels.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/held.h"
#include "engine/director/director.h"
#include "engine/headless/harness.h"
#include "engine/render/canvas.h"
#include "engine/scene/clip_node.h"
#include "engine/scene/label.h"
#include "engine/scene/particles.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"

namespace {

using eng::Vec2f;
using render_test::at;
using render_test::black;
using render_test::blend;
using render_test::looks;

eng::Sprite* add_sprite(eng::Node* parent, const char* picture, Vec2f where, int z = 0) {
  eng::Sprite* sprite = eng::Sprite::create(picture);
  sprite->set_position(where);
  parent->add_child(sprite, z);
  return sprite;
}

// A sprite takes its size from these declarations when it is created. The 100 x 100 pictures reach
// 50 units each way from their position.
class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : h(config()) {
    eng::Manifest& m = h.assets();
    m.set_picture("backdrop.png", {1024, 768});
    m.set_picture("square.png", {100, 100});
    m.set_picture("ghost.png", {100, 100});
    m.set_picture("clipped.png", {100, 100});
    m.set_picture("hole.png", {40, 40});
    m.set_picture("far.png", {100, 100});
    m.set_picture("bar.png", {200, 20});
  }

  static eng::test::HarnessConfig config() {
    eng::test::HarnessConfig c;
    c.store_in_memory = true;
    return c;
  }

  // A picture at a place, turned, half transparent, one inside an inverted clip, a label; and two that
  // draw nothing (parked far away, shrunk to nothing) before them, which must not spoil the rest.
  eng::Scene* tiny_scene() {
    // scene_ keeps the scene alive after this function returns; the plain pointer is good until
    // scene_ is given another scene, as the next call does.
    scene_ = eng::Held<eng::Scene>(eng::Scene::create());
    eng::Scene* s = scene_.get();
    add_sprite(s, "backdrop.png", {512, 384}, -1);
    add_sprite(s, "far.png", {1e8f, 1e8f});
    add_sprite(s, "far.png", {300, 600})->set_scale(0);

    add_sprite(s, "square.png", {200, 200})->set_rotation(45);
    add_sprite(s, "ghost.png", {500, 200})->set_opacity(128);

    // The stencil is handed to the clip and gets no parent. Centred on the clip at (800, 200) it
    // covers 780..820 by 180..220, while the clipped picture covers 750..850 by 150..250, which
    // leaves a ring to be seen.
    eng::Sprite* hole = eng::Sprite::create("hole.png");
    eng::ClipNode* clip = eng::ClipNode::create(hole);
    clip->set_inverted(true);
    clip->set_position({800, 200});
    s->add_child(clip);
    add_sprite(clip, "clipped.png", {0, 0});

    // Five letters at size 40 measure 5 * 40 * 0.6 = 120 by 40 * 1.25 = 50, so the box around
    // (500, 600) is 440..560 by 575..625.
    eng::Label* label = eng::Label::ttf("HELLO", "nofont.ttf", 40);
    label->set_position({500, 600});
    label->set_text_color({255, 255, 0});
    s->add_child(label);
    return s;
  }

  eng::Rgb colour(const char* picture) const { return eng::placeholder_colour(picture); }

  // Declared before scene_: members are destroyed in reverse order, so the held scene is released
  // while the harness still exists.
  eng::test::Harness h;
  eng::Held<eng::Scene> scene_;
};

TEST_F(RendererTest, TheTinySceneShowsWhatItHolds) {
  eng::Canvas canvas({1024, 768});
  canvas.clear();
  eng::Renderer().draw_tree(canvas, tiny_scene());

  const eng::Rgb back = colour("backdrop.png");
  // Turned by 45 degrees the square is a diamond: its points reach further out, its corners are gone.
  EXPECT_TRUE(looks(at(canvas, {200, 170}), colour("square.png")));
  // 62 units from the centre: outside the unturned square, which ends at 50, but inside the
  // diamond, whose points reach 50 * 1.414 = 70.7.
  EXPECT_TRUE(looks(at(canvas, {262, 200}), colour("square.png")));
  // 45 + 45 = 90 is more than 70.7, so this spot is outside the diamond though the unturned square
  // would cover it.
  EXPECT_TRUE(looks(at(canvas, {245, 245}), back));
  EXPECT_TRUE(looks(at(canvas, {155, 155}), back));
  // Half opacity: half the picture over the backdrop.
  EXPECT_TRUE(looks(at(canvas, {525, 175}), blend(back, colour("ghost.png"), 128 / 255.0)));
  EXPECT_TRUE(looks(at(canvas, {565, 200}), back));
  // Inverted clip: the child shows around the stencil and not inside it.
  EXPECT_TRUE(looks(at(canvas, {835, 165}), colour("clipped.png")));
  EXPECT_TRUE(looks(at(canvas, {810, 210}), back));
  EXPECT_TRUE(looks(at(canvas, {860, 200}), back));
  // The label's text is in its colour somewhere inside its box, and nowhere outside it.
  int yellow = 0;
  for (int x = 440; x <= 560; ++x) {
    for (int y = 580; y <= 620; ++y) {
      const eng::Pixel p = at(canvas, {float(x), float(y)});
      if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
    }
  }
  EXPECT_GT(yellow, 100);
  EXPECT_TRUE(looks(at(canvas, {500, 660}), back));
  // Nothing of the parked or shrunk pictures.
  EXPECT_TRUE(looks(at(canvas, {300, 600}), back));
}

TEST_F(RendererTest, AnInvisibleOrTransparentAncestorTakesItsChildrenAlong) {
  scene_ = eng::Held<eng::Scene>(eng::Scene::create());
  eng::Node* faded = eng::Node::create();
  faded->set_opacity(128);
  scene_->add_child(faded);
  add_sprite(faded, "square.png", {200, 200});
  eng::Node* hidden = eng::Node::create();
  hidden->set_visible(false);
  scene_->add_child(hidden);
  add_sprite(hidden, "ghost.png", {500, 200});

  eng::Canvas canvas({1024, 768});
  canvas.clear();
  eng::Renderer().draw_tree(canvas, scene_.get());
  // The 128 is set on the parent, not on the sprite. It gives a share of 128 / 255, so a channel
  // of 200 over black comes out as 100.
  EXPECT_TRUE(looks(at(canvas, {180, 180}), blend(black, colour("square.png"), 128 / 255.0)));
  EXPECT_TRUE(looks(at(canvas, {480, 180}), black));
}

TEST_F(RendererTest, ZOrderDecidesWhatIsOnTop) {
  scene_ = eng::Held<eng::Scene>(eng::Scene::create());
  // Added first but drawn last; a negative z goes under its parent's own picture.
  add_sprite(scene_.get(), "square.png", {200, 200}, 5);
  eng::Sprite* ghost = add_sprite(scene_.get(), "ghost.png", {220, 220});
  add_sprite(ghost, "clipped.png", {50, 50}, -1);

  eng::Canvas canvas({1024, 768});
  canvas.clear();
  eng::Renderer().draw_tree(canvas, scene_.get());
  // (215, 215) lies in both boxes, 150..250 and 170..270, and the square's z of 5 beats the
  // ghost's 0 although the square was added earlier.
  EXPECT_TRUE(looks(at(canvas, {215, 215}), colour("square.png")));
  EXPECT_TRUE(looks(at(canvas, {262, 262}), colour("ghost.png")));
}

// The view stretches the design area onto any frame, each axis on its own.
TEST_F(RendererTest, ExactFitAtOtherFrameSizes) {
  for (eng::Size2f frame : {eng::Size2f{512, 384}, eng::Size2f{2048, 768}, eng::Size2f{800, 1200}}) {
    eng::Canvas canvas(frame);
    canvas.clear();
    // At 800 x 1200 the scales are 0.78125 and 1.5625, so window point (200, 170) lands on pixel
    // (156, 934). The scene is built afresh for each frame size.
    eng::Renderer().draw_tree(canvas, tiny_scene());
    SCOPED_TRACE(::testing::Message() << frame);
    EXPECT_TRUE(looks(at(canvas, {200, 170}), colour("square.png"), 4));
    EXPECT_TRUE(looks(at(canvas, {245, 245}), colour("backdrop.png"), 4));
    EXPECT_TRUE(looks(at(canvas, {835, 165}), colour("clipped.png"), 4));
  }
}

TEST_F(RendererTest, APlaceholderKeepsItsColourAndARealPictureIsDrawnInstead) {
  EXPECT_EQ(eng::placeholder_colour("square.png"), eng::placeholder_colour("square.png"));
  EXPECT_NE(eng::placeholder_colour("square.png"), eng::placeholder_colour("ghost.png"));

  // A real picture: a placeholder of another name, saved as "square.png" in an asset folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("tarmaclet-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    scene_ = eng::Held<eng::Scene>(eng::Scene::create());
    // The backdrop fills the whole design area and the 100 x 100 canvas shows all of it, so the
    // saved file holds the backdrop's colour under the square's name.
    add_sprite(scene_.get(), "backdrop.png", {512, 384});
    eng::Canvas picture({100, 100});
    eng::Renderer().draw_tree(picture, scene_.get());
    ASSERT_TRUE(picture.save_png((dir / "square.png").string()));
  }
  scene_ = eng::Held<eng::Scene>(eng::Scene::create());
  eng::Sprite* real = add_sprite(scene_.get(), "square.png", {200, 200});
  real->set_flip_x(true);
  add_sprite(scene_.get(), "ghost.png", {500, 200});  // no file of that name: its placeholder
  eng::Canvas canvas({1024, 768});
  canvas.clear();
  eng::Renderer(dir.string()).draw_tree(canvas, scene_.get());
  EXPECT_TRUE(looks(at(canvas, {200, 200}), colour("backdrop.png")));
  EXPECT_TRUE(looks(at(canvas, {480, 180}), colour("ghost.png")));
  std::filesystem::remove_all(dir);
}

TEST_F(RendererTest, AProgressBarShowsItsShare) {
  scene_ = eng::Held<eng::Scene>(eng::Scene::create());
  eng::ProgressBar* bar = eng::ProgressBar::create("bar.png");
  bar->set_position({512, 300});
  bar->set_midpoint({0, 0.5f});
  bar->set_rate({1, 0});
  bar->set_percent(25);
  scene_->add_child(bar);
  eng::Canvas canvas({1024, 768});
  canvas.clear();
  eng::Renderer().draw_tree(canvas, scene_.get());
  // The bar spans 412..612; a quarter of it is filled from the left.
  EXPECT_TRUE(looks(at(canvas, {440, 296}), colour("bar.png")));
  // The midpoint is at the left edge and the rate lets the bar grow along x. 25 percent of 200 is
  // 50, so the filled part ends at 462 and 480 is still empty.
  EXPECT_TRUE(looks(at(canvas, {480, 296}), black));
}

TEST_F(RendererTest, ARunningParticleSystemLeavesAMark) {
  h.assets().set_particle("burst.plist", 1);
  scene_ = eng::Held<eng::Scene>(eng::Scene::create());
  eng::ParticleSystem* burst = eng::ParticleSystem::create("burst.plist");
  burst->set_position({300, 300});
  scene_->add_child(burst);
  // A fresh canvas for each call, so the mark of the first drawing cannot show up in the second.
  auto marked = [&] {
    eng::Canvas canvas({1024, 768});
    canvas.clear();
    eng::Renderer().draw_tree(canvas, scene_.get());
    return !looks(at(canvas, {300, 300}), black);
  };
  EXPECT_TRUE(marked());
  burst->stop();
  EXPECT_FALSE(marked());
}

// ---- the screen: the running scene, or both scenes of a transition ----

class ScreenTest : public RendererTest {
 protected:
  eng::Scene* filled(const char* picture) {
    eng::Scene* s = eng::Scene::create();
    add_sprite(s, picture, {512, 384});
    return s;
  }
  eng::Canvas screen() {
    eng::Canvas canvas({1024, 768});
    eng::Renderer().draw_screen(canvas);
    return canvas;
  }
  // The first scene has to be running before replace(), or the transition would have no old side;
  // the second step starts the change. The function returns nothing because gtest's fatal
  // assertions need a void function.
  void change(eng::Transition how) {
    eng::Director::get().run(filled("backdrop.png"));
    h.step();
    eng::Director::get().replace(filled("square.png"), how);
    h.step();
    ASSERT_TRUE(h.in_transition());
  }
};

TEST_F(ScreenTest, AFadePassesThroughItsColour) {
  // Makes the new scene cover the whole area. It has to come before change(), since the sprite
  // takes its size when created.
  h.assets().set_picture("square.png", {1024, 768});
  change(eng::Transition::fade(1));
  h.advance(0.25);  // a quarter through the change
  EXPECT_NEAR(eng::Director::get().transition_progress(), 0.25, 1e-9);
  // The old scene goes to black in the first half and the new one comes up in the second, so 0.25
  // and 0.75 both mean half black: a channel of 200 shows as 100.
  EXPECT_TRUE(looks(at(screen(), {100, 100}), blend(colour("backdrop.png"), black, 0.5)));
  h.advance(0.5);
  EXPECT_TRUE(looks(at(screen(), {100, 100}), blend(colour("square.png"), black, 0.5)));
  h.advance(0.5);
  EXPECT_FALSE(h.in_transition());
  EXPECT_TRUE(looks(at(screen(), {100, 100}), colour("square.png")));
}

TEST_F(ScreenTest, AFlipSqueezesTheOldSceneAwayAndTheNewOneIn) {
  h.assets().set_picture("square.png", {1024, 768});
  change(eng::Transition::flip(1));
  h.advance(0.25);
  // Half as wide, about the middle.
  EXPECT_TRUE(looks(at(screen(), {512, 300}), colour("backdrop.png")));
  // At a quarter the old scene is 512 units wide, 256..768, so 240 is outside it and 270 inside.
  EXPECT_TRUE(looks(at(screen(), {240, 300}), black));
  EXPECT_TRUE(looks(at(screen(), {270, 300}), colour("backdrop.png")));
  h.advance(0.5);
  EXPECT_TRUE(looks(at(screen(), {512, 300}), colour("square.png")));
  EXPECT_TRUE(looks(at(screen(), {240, 300}), black));
}

// ---- the library a Java host loads ----

TEST(RendererLibrary, TheSharedLibraryCarriesNoRenderer) {
  std::ifstream in(TARMACLET_SHARED_LIB, std::ios::binary);
  ASSERT_TRUE(in.good()) << TARMACLET_SHARED_LIB;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("cairo"), std::string::npos);
  // Symbol names as the Itanium C++ ABI writes them: each part comes after its length, so
  // eng::Renderer contains 3eng8Renderer and eng::Canvas contains 3eng6Canvas.
  EXPECT_EQ(bytes.find("3eng8Renderer"), std::string::npos);
  EXPECT_EQ(bytes.find("3eng6Canvas"), std::string::npos);
}

}  // namespace
