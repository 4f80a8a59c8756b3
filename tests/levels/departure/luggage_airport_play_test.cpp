// Level 6 from the map's tap to the level-end popup, played by the scripted player.

#include <gtest/gtest.h>

#include <string>

#include "levels/departure/luggage_airport.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_6.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

eng::test::HarnessConfig strict() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class Level6PlayTest : public game_test::GameTest {
 protected:
  // Every asset the apron asks for is in the manifest.
  Level6PlayTest() : GameTest(strict()) {}
  std::string unknown() const { return h.unknown_assets().empty() ? "" : h.unknown_assets().front(); }
};

TEST_F(Level6PlayTest, FromTheMapTheCarDrivesTheBagsGoAboardAndLevelSevenOpens) {
  h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel6", true}});
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[7]);
  ASSERT_TRUE(player::map_to_level(p, 6));
  auto* apron = scene<luggage_airport>();
  ASSERT_NE(apron, nullptr);
  EXPECT_EQ(redirect_view, 6);

  ASSERT_TRUE(play_level_6(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_EQ(apron->bag_count, 6);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(apron->bags[k]->opacity(), 254) << k;
  EXPECT_TRUE(h.store().get_bool("islevel7"));
  EXPECT_TRUE(h.unknown_assets().empty()) << unknown();

  // Flushed: the next run's map has level 7 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[7]);
}

}  // namespace
