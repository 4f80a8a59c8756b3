// Level 13 from the map's tap through the lost-and-found counter to the level-end popup, played by the
// scripted player.

#include <gtest/gtest.h>

#include "levels/arrival/arrival_fixture.h"
#include "levels/arrival/found_view.h"
#include "player/scripts/level_13.h"

namespace {

class Level13PlayTest : public arrival_test::PlayTest {
 protected:
  Level13PlayTest() : PlayTest(13) {}
};

TEST_F(Level13PlayTest, FromTheMapToTheLevelEndUnlockingLevelFourteen) {
  ASSERT_TRUE(play(play_level_13)) << last_failure();
  ASSERT_NE(scene<found_view>(), nullptr);
  EXPECT_EQ(scene<found_view>()->found_count, 12);
  EXPECT_TRUE(h.store().get_bool("islevel14"));
  EXPECT_TRUE(h.unknown_assets().empty()) << first_unknown_asset();

  // Flushed: the next run's map has level 14 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[14]);
}

}  // namespace
