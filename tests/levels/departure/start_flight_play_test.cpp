// Level 9 from the map's tap to the level-end popup, played by the scripted player, and on to level 10.

#include <gtest/gtest.h>

#include "levels/departure/start_flight.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_9.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

class StartFlightPlayTest : public game_test::GameTest {
 protected:
  // An earlier run opened level 9; every asset the level asks for must be known.
  StartFlightPlayTest() : GameTest(strict()) {}
  static eng::test::HarnessConfig strict() {
    eng::test::HarnessConfig config;
    config.strict_assets = true;
    return config;
  }
  void SetUp() override {
    h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel9", true}});
  }
};

TEST_F(StartFlightPlayTest, FromTheMapThroughTheFourPopupsAndTheTakeOffUnlockingLevelTen) {
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[10]);
  ASSERT_TRUE(player::map_to_level(p, 9));
  ASSERT_NE(scene<start_flight>(), nullptr);
  EXPECT_EQ(redirect_view, 9);

  ASSERT_TRUE(play_level_9(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_TRUE(h.store().get_bool("islevel10"));
  EXPECT_EQ(Popup_show_Count, 1);
  EXPECT_TRUE(h.unknown_assets().empty()) << h.unknown_assets().front();

  // Next leads through the loading screen to level 10.
  ASSERT_TRUE(player::end_popup_to_next(p));
  EXPECT_EQ(redirect_view, 10);
  EXPECT_EQ(scene<start_flight>(), nullptr);

  // Flushed: the next run's map has level 10 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[10]);
  EXPECT_FALSE(islevelOpen[11]);
}

}  // namespace
