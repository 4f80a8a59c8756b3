// Start-up: the store's first-run block, the unlock flags, the view, the banner, the music and the
// first scene, and the background and foreground hooks.

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Promoloft.h"
#include "engine/core/format.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/scene/progress_bar.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/loading_add.h"

namespace {

using game_test::GameTest;

std::vector<std::string> first_run_log() {
  std::vector<std::string> lines = {"First_Time_Use=false", "flush"};
  for (int level = 1; level <= 14; ++level) {
    lines.push_back(eng::format("islevel%d=%s", level, level == 1 ? "true" : "false"));
    lines.push_back("flush");
  }
  lines.push_back("isFirst=true");
  lines.push_back("flush");
  return lines;
}

TEST_F(GameTest, FirstRunWritesEveryKeyFlushedAndIsFirstLast) {
  launch();
  EXPECT_EQ(h.store().log_lines(), first_run_log());
  EXPECT_TRUE(islevelOpen[1]);
  for (int level = 2; level <= 14; ++level) EXPECT_FALSE(islevelOpen[level]) << level;
}

TEST_F(GameTest, SecondRunWritesNothingAndKeepsUnlocks) {
  launch();
  // The previous run finished level 2.
  h.store().set_bool("islevel3", true);
  h.store().flush();
  h.new_run();
  h.store().clear_log();
  launch();
  EXPECT_TRUE(h.store().log().empty());
  EXPECT_TRUE(islevelOpen[1]);
  EXPECT_TRUE(islevelOpen[3]);
  EXPECT_FALSE(islevelOpen[2]);
  EXPECT_FALSE(islevelOpen[4]);
}

TEST_F(GameTest, MissingUnlockKeysReadLockedAndAreNotWritten) {
  h.store().preload({{"isFirst", true}, {"islevel1", true}, {"islevel2", true}, {"islevel5", true}});
  launch();
  EXPECT_TRUE(h.store().log().empty());
  for (int level = 1; level <= 14; ++level)
    EXPECT_EQ(islevelOpen[level], level == 1 || level == 2 || level == 5) << level;
  EXPECT_FALSE(h.store().has("islevel3"));
  EXPECT_FALSE(h.store().has("First_Time_Use"));
}

TEST_F(GameTest, LaunchSetsUpViewMusicAndLoadingScene) {
  // Other values than the engine's own, so only the game's hook can put its values in place.
  eng::GlView::set_context_attributes({5, 6, 5, 0, 16, 0, 4});
  launch();
  eng::Director& director = eng::Director::get();
  ASSERT_NE(director.view(), nullptr);
  EXPECT_EQ(director.view()->name(), "Tarmaclet");
  EXPECT_EQ(director.view()->design_resolution(), (eng::Size2f{1024, 768}));
  EXPECT_FALSE(director.show_stats());
  EXPECT_DOUBLE_EQ(director.frame_interval(), 1.0 / 60);
  EXPECT_EQ(eng::GlView::context_attributes(), (eng::GlContextAttributes{8, 8, 8, 8, 24, 8, 0}));

  EXPECT_EQ(h.audio().music(), "background_music.mp3");
  EXPECT_FLOAT_EQ(h.audio().music_volume(), 0.2f);
  ASSERT_FALSE(h.audio().calls().empty());
  EXPECT_TRUE(h.audio().calls().front().loop);

  EXPECT_FALSE(h.in_transition());
  EXPECT_NE(scene<loading_add>(), nullptr);
}

// The host may have made the view already: launch keeps it and gives it the design resolution.
TEST_F(GameTest, AViewThatAlreadyExistsIsKeptAndGetsTheDesign) {
  eng::GlView* host_view = eng::GlView::create("host view");
  host_view->set_design_resolution(800, 600);
  eng::Director::get().set_view(host_view);
  launch();
  eng::Director& director = eng::Director::get();
  EXPECT_EQ(director.view(), host_view);
  EXPECT_EQ(director.view()->name(), "host view");
  EXPECT_EQ(director.view()->design_resolution(), (eng::Size2f{1024, 768}));
  EXPECT_EQ(director.window_size(), (eng::Size2f{1024, 768}));
  EXPECT_NE(scene<loading_add>(), nullptr);
}

TEST_F(GameTest, BannerAtLaunchHidesTheRectangleThenShowsTheBottomBanner) {
  launch();
  const auto& calls = h.jni().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].class_path, PromoloftClassName);
  EXPECT_EQ(calls[0].method, "rectangleBannerHide");
  EXPECT_EQ(calls[0].signature, "()V");
  EXPECT_EQ(calls[1].class_path, PromoloftClassName);
  EXPECT_EQ(calls[1].method, "bannerAdBottom");
  EXPECT_EQ(calls[1].signature, "()V");
  EXPECT_EQ(h.jni().live_local_refs(), 0);
}

TEST_F(GameTest, AppInitKeepsExactlyOneApplicationObject) {
  h.logs().clear();
  tarmaclet_app_init(h.jni().env());
  AppDelegate* first = AppDelegate::instance();
  ASSERT_NE(first, nullptr);
  // One debug line under the tag "main".
  ASSERT_EQ(h.logs().lines().size(), 1u);
  EXPECT_EQ(h.logs().lines()[0].rfind("[3/main] ", 0), 0u) << h.logs().lines()[0];
  // The second object is made while the first still lives, then takes its place.
  tarmaclet_app_init(h.jni().env());
  EXPECT_NE(AppDelegate::instance(), nullptr);
  EXPECT_NE(AppDelegate::instance(), first);
  launch();
}

// Any frame size: the design stays 1024 x 768 stretched over it, and the narrowing globals hold.
class FrameSizeTest : public GameTest, public ::testing::WithParamInterface<eng::Size2f> {
 protected:
  FrameSizeTest() : GameTest(config()) {}
  static eng::test::HarnessConfig config() {
    eng::test::HarnessConfig c;
    c.frame_pixels = GetParam();
    return c;
  }
};

TEST_P(FrameSizeTest, DesignAndNarrowingGlobalsHoldOnEveryDevice) {
  launch();
  EXPECT_TRUE(isIphon5);
  EXPECT_FLOAT_EQ(i5Width, 88);
  EXPECT_FLOAT_EQ(heightY, GetParam().h);
  EXPECT_EQ(eng::Director::get().window_size(), (eng::Size2f{1024, 768}));
  // The frame's top right corner is the design's top right corner.
  EXPECT_EQ(eng::Director::get().view()->view_to_gl({GetParam().w, 0}), (eng::Vec2f{1024, 768}));
}

INSTANTIATE_TEST_SUITE_P(Devices, FrameSizeTest,
                         ::testing::Values(eng::Size2f{1024, 768}, eng::Size2f{2048, 1536},
                                           eng::Size2f{1280, 720}));

TEST_F(GameTest, HooksStopAndStartOnlyTheLoopAndLeaveTheAudio) {
  launch();
  const std::size_t audio_calls = h.audio().calls().size();
  AppDelegate::instance()->on_background();
  EXPECT_FALSE(eng::Director::get().loop_running());
  AppDelegate::instance()->on_foreground();
  EXPECT_TRUE(eng::Director::get().loop_running());
  EXPECT_EQ(h.audio().calls().size(), audio_calls);
}

TEST_F(GameTest, BackgroundInTheMiddleOfAnActionContinuesItWithoutAJump) {
  launch();
  h.advance(1);
  eng::ProgressBar* bar = scene<loading_add>()->bar;
  const float before = bar->percent();
  EXPECT_GT(before, 0);
  h.background();
  h.advance(5);  // nothing moves while the loop is stopped
  h.step(30);
  EXPECT_FLOAT_EQ(bar->percent(), before);
  h.foreground();
  h.step();
  // One frame's worth of the 7 s fill, not the time spent away.
  EXPECT_NEAR(bar->percent() - before, 100.0 / 7 / 60, 0.01);
  // The fill keeps to the game's clock, which did not move while the app was away.
  h.advance(6.9 - h.now());
  EXPECT_NEAR(bar->percent(), 100 * h.now() / 7, 0.5);
}

}  // namespace
