// Level 14 from the map's tap through the parking to the level-end popup with the rate request, played
// by the scripted player.

#include <gtest/gtest.h>

#include "levels/arrival/arrival_fixture.h"
#include "levels/arrival/parking_view.h"
#include "player/scripts/level_14.h"
#include "shell/setting_panel.h"

namespace {

class Level14PlayTest : public arrival_test::PlayTest {
 protected:
  Level14PlayTest() : PlayTest(14) {}
};

TEST_F(Level14PlayTest, FromTheMapToTheRateRequest) {
  std::size_t writes = 0;
  ASSERT_TRUE(play([&](player::Player& p) {
    writes = h.store().log().size();
    return play_level_14(p);
  })) << last_failure();
  ASSERT_NE(scene<parking_view>(), nullptr);
  EXPECT_EQ(scene<parking_view>()->planes_left, 0);
  EXPECT_EQ(scene<parking_view>()->score_label->text(), "0");
  // Not rated: the popup offers only the rate button, and the last level writes no key.
  EXPECT_EQ(parking_setting->rate_button->position(), eng::Vec2f(515, 285));
  EXPECT_EQ(parking_setting->home_button->position(), kParked);
  EXPECT_EQ(h.store().log().size(), writes);
  EXPECT_TRUE(h.unknown_assets().empty()) << first_unknown_asset();
}

}  // namespace
