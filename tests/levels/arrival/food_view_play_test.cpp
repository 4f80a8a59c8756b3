// Level 10 from the map's tap to the level-end popup, played by the scripted player on a store that
// opens it.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/services/rng.h"
#include "levels/arrival/food_view.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_10.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

eng::test::HarnessConfig strict() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class Level10PlayTest : public game_test::GameTest, public ::testing::WithParamInterface<std::int64_t> {
 protected:
  // Every asset the scene asks for is in the manifest.
  Level10PlayTest() : GameTest(strict()) {}
  void TearDown() override { eng::set_now_seconds({}); }
};

TEST_P(Level10PlayTest, FromTheMapEighteenWishesAreServedAndLevelElevenOpens) {
  // Whatever the shuffles give.
  eng::set_now_seconds([clock = GetParam()] { return clock; });
  h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel10", true}});
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[11]);
  ASSERT_TRUE(player::map_to_level(p, 10));
  auto* food = scene<food_view>();
  ASSERT_NE(food, nullptr);

  ASSERT_TRUE(play_level_10(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_EQ(food->complete, 18);
  EXPECT_TRUE(h.store().get_bool("islevel11"));
  EXPECT_TRUE(h.unknown_assets().empty()) << (h.unknown_assets().empty() ? "" : h.unknown_assets().front());

  // Flushed: the next run's map has level 11 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[11]);
}

INSTANTIATE_TEST_SUITE_P(Clocks, Level10PlayTest, ::testing::Values(1767225600, 1700000001, 42));

}  // namespace
