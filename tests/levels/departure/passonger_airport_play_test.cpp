// Level 7 from the map's tap to the level-end popup, played by the scripted player.

#include <gtest/gtest.h>

#include <string>

#include "levels/departure/passonger_airport.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_7.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

eng::test::HarnessConfig strict() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class Level7PlayTest : public game_test::GameTest {
 protected:
  // Every asset the bus level asks for is in the manifest.
  Level7PlayTest() : GameTest(strict()) {}
  std::string unknown() const { return h.unknown_assets().empty() ? "" : h.unknown_assets().front(); }
};

TEST_F(Level7PlayTest, FromTheMapThePassengerRidesTheBusBoardsThePlaneAndLevelEightOpens) {
  h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel7", true}});
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[8]);
  ASSERT_TRUE(player::map_to_level(p, 7));
  auto* apron = scene<passonger_airport>();
  ASSERT_NE(apron, nullptr);
  EXPECT_EQ(redirect_view, 7);

  ASSERT_TRUE(play_level_7(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_EQ(apron->passengers[1]->tag(), 500);
  EXPECT_EQ(apron->plane_door->picture(), "plane_door_close.png");
  EXPECT_TRUE(h.store().get_bool("islevel8"));
  EXPECT_TRUE(h.unknown_assets().empty()) << unknown();

  // Flushed: the next run's map has level 8 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[8]);
}

}  // namespace
