// Level 11 from the map's tap to the level-end popup, played by the scripted player.

#include <gtest/gtest.h>

#include <string>

#include "levels/arrival/passonger_back_airport.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_11.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

eng::test::HarnessConfig strict() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class Level11PlayTest : public game_test::GameTest {
 protected:
  // Every asset the way back asks for is in the manifest.
  Level11PlayTest() : GameTest(strict()) {}
  std::string unknown() const { return h.unknown_assets().empty() ? "" : h.unknown_assets().front(); }
};

TEST_F(Level11PlayTest, FromTheMapThePassengerRidesBackAndWalksInAndLevelTwelveOpens) {
  h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel11", true}});
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[12]);
  ASSERT_TRUE(player::map_to_level(p, 11));
  auto* apron = scene<passonger_back_airport>();
  ASSERT_NE(apron, nullptr);
  EXPECT_EQ(redirect_view, 11);

  ASSERT_TRUE(play_level_11(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_EQ(apron->bus_door->opacity(), 251);
  EXPECT_EQ(apron->passengers[1]->parent(), apron->world_layer);
  EXPECT_TRUE(h.store().get_bool("islevel12"));
  EXPECT_TRUE(h.unknown_assets().empty()) << unknown();

  // Flushed: the next run's map has level 12 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[12]);
}

}  // namespace
