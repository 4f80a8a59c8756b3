// Level 3 from the map's tap through the passport desk and the scanner to the level-end popup, played
// by the scripted player.

#include <gtest/gtest.h>

#include "levels/checkin/luggage_view.h"
#include "levels/checkin/passport_check.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_3.h"
#include "shell/LevelScreen.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

class Level3PlayTest : public game_test::GameTest {
 protected:
  // Every asset the two scenes ask for is in the manifest.
  Level3PlayTest() : GameTest(game_test::strict_assets()) {}

  // An earlier run finished levels 1 and 2.
  void SetUp() override {
    h.store().preload({{"isFirst", true},
                       {"First_Time_Use", false},
                       {"islevel1", true},
                       {"islevel2", true},
                       {"islevel3", true}});
  }
};

TEST_F(Level3PlayTest, FromTheMapThroughBothScenesUnlockingLevelFour) {
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[4]);
  ASSERT_TRUE(player::map_to_level(p, 3));
  ASSERT_NE(scene<passport_check>(), nullptr);

  ASSERT_TRUE(play_level_3(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  ASSERT_NE(scene<luggage_view>(), nullptr);
  EXPECT_TRUE(h.store().get_bool("islevel4"));
  // The four typed names stay for the run.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(userName[k], kLevel3Names[k]) << k;
  EXPECT_EQ(userName[0], "");
  EXPECT_TRUE(h.unknown_assets().empty()) << (h.unknown_assets().empty() ? "" : h.unknown_assets().front());

  // Flushed: the next run's map has level 4 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[4]);
  EXPECT_FALSE(islevelOpen[5]);
}

}  // namespace
