// Level 2 from the map's tap to the level-end popup, played by the scripted player, and on to level 3.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/checkin/boarding_pass.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_2.h"
#include "shell/LevelScreen.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

class BoardingPassPlayTest : public game_test::GameTest {
 protected:
  // Strict: an asset name the manifest does not know is noted as unknown.
  BoardingPassPlayTest() : GameTest(game_test::strict_assets()) {}

  // An earlier run finished level 1.
  void SetUp() override {
    h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel2", true}});
  }
};

TEST_F(BoardingPassPlayTest, FromTheMapToTheLevelEndUnlockingLevelThree) {
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[3]);
  ASSERT_TRUE(player::map_to_level(p, 2));
  ASSERT_NE(scene<boarding_pass>(), nullptr);
  EXPECT_EQ(redirect_view, 2);

  ASSERT_TRUE(play_level_2(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_EQ(h.unknown_assets(), std::vector<std::string>{});
  EXPECT_TRUE(h.store().get_bool("islevel3"));
  EXPECT_EQ(Popup_show_Count, 1);
  EXPECT_FALSE(is_rate_open);

  // Next leads through the loading screen to level 3.
  ASSERT_TRUE(player::end_popup_to_next(p));
  EXPECT_EQ(redirect_view, 3);
  EXPECT_EQ(scene<boarding_pass>(), nullptr);

  // Flushed: the next run's map has level 3 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[3]);
  EXPECT_FALSE(islevelOpen[4]);
}

}  // namespace
