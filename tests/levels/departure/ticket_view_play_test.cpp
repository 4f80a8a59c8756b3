// Level 8 played by the scripted player: from the map's tap on a store that opens it, and after level 3
// in the same process, so that the tickets carry the names typed at the passport desk.

#include <gtest/gtest.h>

#include "levels/departure/ticket_view.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_3.h"
#include "player/scripts/level_8.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

eng::test::HarnessConfig strict() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class Level8PlayTest : public game_test::GameTest {
 protected:
  // Every asset the cabin asks for is in the manifest.
  Level8PlayTest() : GameTest(strict()) {}

  std::string unknown() const { return h.unknown_assets().empty() ? "" : h.unknown_assets().front(); }
  static std::string failure(const player::Player& p) {
    return p.failures().empty() ? "" : p.failures().back();
  }
};

TEST_F(Level8PlayTest, FromTheMapBothTravellersSitAndLevelNineOpens) {
  h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {"islevel8", true}});
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_FALSE(islevelOpen[9]);
  ASSERT_TRUE(player::map_to_level(p, 8));
  auto* cabin = scene<ticket_view>();
  ASSERT_NE(cabin, nullptr);
  // No name was typed in this run.
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(cabin->ticket_labels[i]->text(), "");

  ASSERT_TRUE(play_level_8(p)) << failure(p);
  EXPECT_TRUE(p.failures().empty());
  EXPECT_EQ(cabin->background->picture(), "ticket_view_door_close_bg.png");
  EXPECT_TRUE(h.store().get_bool("islevel9"));
  EXPECT_TRUE(h.unknown_assets().empty()) << unknown();

  // Flushed: the next run's map has level 9 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[9]);
}

TEST_F(Level8PlayTest, AfterLevelThreeTheTicketsCarryTheTypedNames) {
  h.store().preload({{"isFirst", true},
                     {"First_Time_Use", false},
                     {"islevel1", true},
                     {"islevel3", true},
                     {"islevel8", true}});
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  ASSERT_TRUE(player::title_to_map(p));
  ASSERT_TRUE(player::map_to_level(p, 3));
  ASSERT_TRUE(play_level_3(p)) << failure(p);
  ASSERT_TRUE(player::decline_rating(p));
  ASSERT_TRUE(player::end_popup_to_map(p)) << failure(p);
  ASSERT_TRUE(player::map_to_level(p, 8)) << failure(p);

  auto* cabin = scene<ticket_view>();
  ASSERT_NE(cabin, nullptr);
  // The first ticket names passenger 1, the second passenger 4.
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(cabin->ticket_labels[i]->text(), kLevel3Names[1]);
  ASSERT_TRUE(play_level_8(p)) << failure(p);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(cabin->ticket_labels[i]->text(), kLevel3Names[4]);
  EXPECT_TRUE(p.failures().empty());
  EXPECT_TRUE(h.store().get_bool("islevel9"));
  EXPECT_TRUE(h.unknown_assets().empty()) << unknown();
}

}  // namespace
