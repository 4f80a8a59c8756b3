// Level 12 from the map's tap through the baggage claim to the level-end popup, played by the scripted
// player.

#include <gtest/gtest.h>

#include "levels/arrival/luggage_collect_view.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_12.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

eng::test::HarnessConfig strict() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class Level12PlayTest : public game_test::GameTest {
 protected:
  // Every asset the scene asks for is in the manifest.
  Level12PlayTest() : GameTest(strict()) {}

  // An earlier run opened level 12.
  void SetUp() override {
    h.store().preload(
        {{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel12", true}});
  }
};

TEST_F(Level12PlayTest, FromTheMapToTheLevelEndUnlockingLevelThirteen) {
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[13]);
  ASSERT_TRUE(player::map_to_level(p, 12));
  auto* claim = scene<luggage_collect_view>();
  ASSERT_NE(claim, nullptr);

  ASSERT_TRUE(play_level_12(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_EQ(claim->wanted_bag, 6);
  EXPECT_NE(player::shown_end_popup(p), nullptr);
  EXPECT_TRUE(h.store().get_bool("islevel13"));
  EXPECT_TRUE(h.unknown_assets().empty()) << (h.unknown_assets().empty() ? "" : h.unknown_assets().front());

  // Flushed: the next run's map has level 13 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[13]);
  EXPECT_FALSE(islevelOpen[14]);
}

}  // namespace
