// Level 1 from the map's tap to the level-end popup, played by the scripted player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/checkin/taxi_airport_road.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_1.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

class Level1PlayTest : public game_test::GameTest {
 protected:
  // Strict: an asset name the manifest does not know is noted as unknown.
  Level1PlayTest() : GameTest(game_test::strict_assets()) {}
};

TEST_F(Level1PlayTest, FromTheMapToTheLevelEndPopupUnlockingLevelTwo) {
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[2]);
  ASSERT_TRUE(player::map_to_level(p, 1));
  ASSERT_NE(scene<taxi_airport_road>(), nullptr);
  EXPECT_EQ(redirect_view, 1);

  ASSERT_TRUE(play_level_1(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_EQ(h.stack_depth(), 1u);
  EXPECT_TRUE(h.store().get_bool("islevel2"));
  EXPECT_EQ(Popup_show_Count, 1);
  // Every picture, sound, skeleton and burst on the way is one the manifest knows.
  EXPECT_EQ(h.unknown_assets(), std::vector<std::string>{});

  // Flushed: the next run's map has level 2 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[2]);
  EXPECT_FALSE(islevelOpen[3]);
}

}  // namespace
