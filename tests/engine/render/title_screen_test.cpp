// The game's own title screen, drawn: what a player sees is where a touch would land.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/render/snapshots.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"
#include "shell/MainScreen.h"
#include "shell/game_fixture.h"

namespace {

using render_test::looks;

class TitlePictureTest : public game_test::GameTest {};

TEST_F(TitlePictureTest, PlayInItsBoxAndTheBackgroundInTheCorners) {
  launch();
  // The title follows the first loading screen at 7 s; Play starts to grow half a second later and
  // has grown by 8.5 s.
  h.advance(9.0);
  auto* title = scene<MainScreen>();
  ASSERT_NE(title, nullptr);
  eng::Canvas canvas(eng::Director::get().view()->frame_size());
  eng::Renderer().draw_screen(canvas);

  const eng::Rect2f play = h.world_box(title->play_button);
  ASSERT_FALSE(play.empty());
  auto pixel = [&](eng::Vec2f window) { return render_test::at(canvas, window); };
  const eng::Rgb play_colour = eng::placeholder_colour("Main_Play.png");
  // Away from the name written in its middle.
  for (eng::Vec2f p : {eng::Vec2f{play.x + play.w * 0.3f, play.y + play.h * 0.25f},
                       eng::Vec2f{play.x + play.w * 0.7f, play.y + play.h * 0.75f}})
    EXPECT_TRUE(looks(pixel(p), play_colour)) << p;
  EXPECT_FALSE(looks(pixel({play.x - 5, play.y + play.h / 2}), play_colour));

  // A corner shows the background (inside its outline), unless a passing cloud or the more-games
  // button, drawn over it, reaches into it.
  auto covers = [&](const eng::Node* node, eng::Vec2f p) { return h.world_box(node).contains(p); };
  for (eng::Vec2f corner :
       {eng::Vec2f{4, 4}, eng::Vec2f{1019, 4}, eng::Vec2f{4, 763}, eng::Vec2f{1019, 763}}) {
    const char* under = covers(title->more_button, corner)                                 ? "Main_More.png"
                        : covers(title->cloud_1, corner) || covers(title->cloud_2, corner) ? "Main_Cloud.png"
                                                                                           : "Main_BG.png";
    EXPECT_TRUE(looks(pixel(corner), eng::placeholder_colour(under))) << corner << " " << under;
  }
}

// Pictures are taken between frames and change nothing the game does: the same run with and without
// them hears the same sounds, makes the same Java calls and leaves every node where it was.
struct RunRecord {
  std::vector<std::string> events;
  std::vector<std::string> nodes;
};

void record_nodes(const eng::Node* node, std::vector<std::string>& out) {
  const eng::Vec2f p = node->position();
  out.push_back(std::string(node->picture_file()) + " " + std::to_string(p.x) + "," + std::to_string(p.y) +
                " " + std::to_string(node->scale_x()) + " " + std::to_string(node->opacity()) + " " +
                std::to_string(node->running_actions()));
  for (const eng::Node* child : node->children()) record_nodes(child, out);
}

class QuietPicturesTest : public game_test::GameTest {
 protected:
  RunRecord play(bool pictures) {
    eng::SnapshotOptions options;
    options.dir = ::testing::TempDir() + "tarmaclet-quiet-shots";
    options.settled = true;
    options.at = {3.0, 7.5, 8.9};
    eng::Snapshots shots(options);
    if (pictures) h.on_frame([&] { shots.after_frame(); });
    launch();
    h.advance(8.6);
    h.tap(h.touch_point(scene<MainScreen>()->play_button));
    h.advance(3);  // through the fade into the level map
    h.on_frame(nullptr);
    RunRecord record;
    for (const eng::AudioCall& call : h.audio().calls())
      record.events.push_back(std::to_string(call.at) + " sound " + call.file);
    for (const eng::JniCall& call : h.jni().calls())
      record.events.push_back(std::to_string(call.at) + " java " + call.method);
    record_nodes(h.running_scene(), record.nodes);
    return record;
  }
};

TEST_F(QuietPicturesTest, ARunWithPicturesIsTheRunWithout) {
  const RunRecord plain = play(false);
  h.new_run();
  const RunRecord pictured = play(true);
  EXPECT_EQ(plain.events, pictured.events);
  EXPECT_EQ(plain.nodes, pictured.nodes);
  EXPECT_FALSE(plain.events.empty());
}

}  // namespace
