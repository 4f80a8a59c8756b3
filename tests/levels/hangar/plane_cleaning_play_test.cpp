// The cabin cleaning played by the scripted player: on the scene made directly behind a 1 s fade, and
// from the level map through the router, on to level 6.

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "levels/hangar/plane_cleaning.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_5.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/level_router.h"
#include "shell/loading_add.h"
#include "shell/setting_panel.h"

namespace {

// Plays the cabin cleaning with the scripted player in three ways: on a scene made directly, from
// the map on to level 6, and again through the end popup's replay. Launch comes first, then the
// player, then the walk to the cabin; play_level_5 does the cleaning and leaves the level-end
// popup to be answered. The harness runs with strict assets, and two of the tests also require
// that no unknown asset was asked for.
eng::test::HarnessConfig strict() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class Level5PlayTest : public game_test::GameTest {
 protected:
  // Every asset the cabin asks for is in the manifest.
  Level5PlayTest() : GameTest(strict()) {}

  // Gives the first unknown name, or an empty string when there is none, since front() must not be
  // called on an empty list.
  std::string unknown() const { return h.unknown_assets().empty() ? "" : h.unknown_assets().front(); }
  static std::string failure(const player::Player& p) {
    return p.failures().empty() ? "" : p.failures().back();
  }
};

TEST_F(Level5PlayTest, TheClothsTheLitterAndTheFourToolsOnTheSceneMadeDirectly) {
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  eng::Director::get().replace(plane_cleaning::createScene(), eng::Transition::fade(1));
  // The scene is already there during the fade, so the wait also asks for the fade's end and for
  // touches to be on before the script starts.
  ASSERT_TRUE(p.wait_for(
      [&] { return scene<plane_cleaning>() != nullptr && !h.in_transition() && h.dispatcher_enabled(); }, 3,
      "the cabin"));
  auto* cabin = scene<plane_cleaning>();

  ASSERT_TRUE(play_level_5(p)) << failure(p);
  EXPECT_TRUE(p.failures().empty());
  // A cloth or a piece of litter that was taken becomes a child of its container, so the parent
  // shows that it went in.
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(cabin->cloth[k]->parent(), cabin->washing_basket) << k;
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(cabin->bin_object[k]->parent(), cabin->dustbin) << k;
  EXPECT_EQ(cabin->dustbin_label->text(), "0");
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(cabin->tool_mark[k]->visible()) << k;
    EXPECT_EQ(cabin->panel_tool[k]->opacity(), 150) << k;
  }
  for (int k = 1; k <= 4; ++k)
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(cabin->dirt_of(k)[i]->opacity(), 0) << k << " " << i;
  EXPECT_TRUE(h.store().get_bool("islevel6"));
  EXPECT_TRUE(h.unknown_assets().empty()) << unknown();
}

TEST_F(Level5PlayTest, FromTheMapToTheLevelEndUnlockingLevelSix) {
  h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel5", true}});
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  // Level 6 must be closed beforehand, or the unlock checked at the end would prove nothing.
  ASSERT_FALSE(islevelOpen[6]);
  ASSERT_TRUE(player::map_to_level(p, 5));
  ASSERT_NE(scene<plane_cleaning>(), nullptr);
  EXPECT_STREQ(level_scene_name(5), "plane_cleaning");

  ASSERT_TRUE(play_level_5(p)) << failure(p);
  EXPECT_TRUE(p.failures().empty());
  EXPECT_TRUE(h.store().get_bool("islevel6"));
  EXPECT_EQ(Popup_show_Count, 1);

  // Next leads through the loading screen to level 6.
  ASSERT_TRUE(player::end_popup_to_next(p)) << failure(p);
  EXPECT_EQ(redirect_view, 6);
  EXPECT_EQ(scene<plane_cleaning>(), nullptr);

  // Flushed: the next run's map has level 6 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[6]);
  EXPECT_TRUE(h.unknown_assets().empty()) << unknown();
}

// The level-end popup's replay lands on the cabin again, straight, without the loading screen.
TEST_F(Level5PlayTest, TheReplayStartsTheCabinAgain) {
  h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel5", true}});
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_TRUE(player::map_to_level(p, 5));
  ASSERT_TRUE(play_level_5(p)) << failure(p);
  setting_panel* panel = player::shown_end_popup(p);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(p.tap(panel->restart_button, "replay on the level-end popup"));
  ASSERT_TRUE(p.wait_for([&] { return h.in_transition(); }, 2, "the replay's fade"));
  EXPECT_EQ(scene<loading_add>(), nullptr);
  ASSERT_TRUE(p.wait_for([&] { return !h.in_transition() && scene<plane_cleaning>() != nullptr; }, 3,
                         "the cabin again"));
  // The play before ended with the cloth phase done and the counter at 0, so false and "7" show a
  // newly built cabin.
  EXPECT_FALSE(scene<plane_cleaning>()->cloth_phase_done);
  EXPECT_EQ(scene<plane_cleaning>()->dustbin_label->text(), "7");
}

}  // namespace
