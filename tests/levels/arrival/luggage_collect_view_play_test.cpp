// Level 12 from the map's tap through the baggage claim to the level-end popup, played by the scripted
// player.

#include <gtest/gtest.h>

#include "levels/arrival/arrival_fixture.h"
#include "levels/arrival/luggage_collect_view.h"
#include "player/scripts/level_12.h"

namespace {

class Level12PlayTest : public arrival_test::PlayTest {
 protected:
  Level12PlayTest() : PlayTest(12) {}
};

TEST_F(Level12PlayTest, FromTheMapToTheLevelEndUnlockingLevelThirteen) {
  ASSERT_TRUE(play(play_level_12)) << last_failure();
  ASSERT_NE(scene<luggage_collect_view>(), nullptr);
  EXPECT_EQ(scene<luggage_collect_view>()->wanted_bag, 6);
  EXPECT_TRUE(h.store().get_bool("islevel13"));
  EXPECT_TRUE(h.unknown_assets().empty()) << first_unknown_asset();

  // Flushed: the next run's map has level 13 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[13]);
  EXPECT_FALSE(islevelOpen[14]);
}

}  // namespace
