/*
 * Drives the fare scene by finger and checks the coins' fall, the drop onto the slot, the counting
 * display and the timed return to the taxi. CoinViewTest reaches the scene by playing the whole
 * drive and the meter tap, and its early waits are measured from the moment the scene was pushed.
 * Coins refuse the finger while they fall, so tests that drag one call wait_for_coins() first.
 * Sounds are judged by how far a start count rises between two points.
 */
#include "levels/checkin/coin_view.h"

#include <gtest/gtest.h>

#include "level_1_fixture.h"
#include "shell/Hand_Indication.h"
#include "shell/SceneFrame.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

using level1_test::kIntoSlot;
using level1_test::kParkedAt;
using level1_test::Level1Test;

// Sums over the whole clip table, indexed 1 to 7, so a test can tell that one more praise was
// spoken without depending on which clip was chosen.
int praise_count(eng::Audio& audio) {
  int n = 0;
  for (int i = 1; i <= 7; ++i) n += audio.count_started(kPraiseClips[i]);
  return n;
}

class CoinViewTest : public Level1Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use fare without a
    // null check.
    fare = open_fare();
    ASSERT_NE(fare, nullptr);
  }
  // Every coin lies in the basket by 2.1 s.
  void wait_for_coins() { advance_to_after_push(2.2); }

  coin_view* fare = nullptr;
};

TEST_F(CoinViewTest, CoinsFallIntoTheBasketAndCannotBeTakenOnTheWay) {
  EXPECT_EQ(fare->coins[1]->position(), eng::Vec2f(811, 167 + 1500));
  advance_to_after_push(0.8);
  // Guards the tap below: if coin 1 had already landed or not begun to move, a refused tap would
  // say nothing about falling coins.
  ASSERT_GT(fare->coins[1]->running_actions(), 0);
  tap_on(fare->coins[1]);
  EXPECT_EQ(fare->selected_coin, 0);

  // Each lands 0.2 s after the one before, with a clink.
  const int clinks = h.audio().count_started("Put Sound.mp3");
  advance_to_after_push(1.3);
  EXPECT_EQ(h.audio().count_started("Put Sound.mp3"), clinks + 1);
  // Late enough for coin 1 to be at rest, early enough that coin 2 is still moving, which shows
  // the falls are staggered.
  advance_to_after_push(1.55);
  EXPECT_EQ(fare->coins[1]->position(), eng::Vec2f(811, 167));
  EXPECT_EQ(fare->coins[1]->running_actions(), 0);
  EXPECT_GT(fare->coins[2]->running_actions(), 0);
  wait_for_coins();
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    // Resting places are 57 apart: x is 811, 868, 925 and 982 for coins 1 to 4.
    EXPECT_EQ(fare->coins[i]->position(), eng::Vec2f(811 + 57 * (i - 1), 167));
    EXPECT_EQ(fare->coins[i]->running_actions(), 0);
  }
  EXPECT_EQ(h.audio().count_started("Put Sound.mp3"), clinks + 4);
}

TEST_F(CoinViewTest, CoinDroppedOnTheSlotSlidesInWithPraise) {
  wait_for_coins();
  const eng::Vec2f from = h.touch_point(fare->coins[1]);
  h.touch_down(1, from);
  h.step();
  EXPECT_EQ(fare->selected_coin, 1);
  EXPECT_EQ(fare->coins[1]->local_z(), 100);
  EXPECT_FALSE(coin_setting->gear_item->visible());
  EXPECT_EQ(coin_hand->round1->position(), eng::Vec2f(101, 147));
  EXPECT_EQ(coin_hand->hand->position(), kParkedAt);

  move_finger(fare, from, kIntoSlot);
  // The finger at (88, 85) carries the coin 60 above it, to (88, 145). The point goes to window
  // space and back through the layer's scale, hence the tolerance for float rounding.
  EXPECT_NEAR(fare->coins[1]->position().x, 88, 1e-3);
  EXPECT_NEAR(fare->coins[1]->position().y, 145, 1e-3);
  // Taken before the finger lifts, because the release itself starts the praise.
  const int praise = praise_count(h.audio());
  h.touch_up(1, window(fare, kIntoSlot));
  h.step();
  EXPECT_EQ(fare->paid_count, 1);
  EXPECT_EQ(fare->selected_coin, 0);
  EXPECT_TRUE(h.audio().is_playing("Put Sound.mp3"));
  EXPECT_EQ(praise_count(h.audio()), praise + 1);
  EXPECT_EQ(coin_hand->round1->position(), kParkedAt);
  EXPECT_TRUE(coin_setting->gear_item->visible());
  EXPECT_EQ(fare->coins[1]->local_z(), 21);

  // Long enough for the slide to finish; only then is the coin at its end point and hidden.
  h.advance(0.6);
  EXPECT_EQ(fare->coins[1]->position(), eng::Vec2f(50, 147));
  EXPECT_FALSE(fare->coins[1]->visible());
  EXPECT_EQ(h.audio().count_started("tool_particle.mp3"), 1);
  // A paid coin is gone for good.
  tap_on(fare->coins[1]);
  EXPECT_EQ(fare->selected_coin, 0);
}

struct DropCase {
  const char* name;
  eng::Vec2f finger;  // in the layer's space; the coin rides 60 above
  bool counts;
};

class CoinDrop : public CoinViewTest, public testing::WithParamInterface<DropCase> {};

// The two corner cases pin the overlap rule to within half a unit. A finger at (152.5, 139.5) puts
// the coin's centre at (152.5, 199.5), so its box starts at (127.5, 174.5), just inside the slot's
// corner (128, 175). One unit further each way it starts at (128.5, 175.5) and misses.
TEST_P(CoinDrop, CountsWhenTheCoinsBoxMeetsTheSlotElseGoesHomeSilently) {
  wait_for_coins();
  const int clinks = h.audio().count_started("Put Sound.mp3");
  const int praise = praise_count(h.audio());
  drag_to(fare, fare->coins[2], GetParam().finger);
  EXPECT_EQ(fare->selected_coin, 0);
  EXPECT_EQ(fare->coins[2]->local_z(), 21);
  EXPECT_EQ(coin_hand->round1->position(), kParkedAt);
  EXPECT_TRUE(coin_setting->gear_item->visible());
  if (GetParam().counts) {
    EXPECT_EQ(fare->paid_count, 1);
    EXPECT_EQ(h.audio().count_started("Put Sound.mp3"), clinks + 1);
  } else {
    EXPECT_EQ(fare->paid_count, 0);
    // Coin 2's resting place, 811 + 57.
    EXPECT_EQ(fare->coins[2]->position(), eng::Vec2f(868, 167));
    EXPECT_EQ(h.audio().count_started("Put Sound.mp3"), clinks);
    EXPECT_EQ(praise_count(h.audio()), praise);
    // No hint comes back, and the coin can be taken again.
    h.advance(3);
    EXPECT_EQ(coin_hand->hand->position(), kParkedAt);
    tap_on(fare->coins[2]);
  }
}

// The slot's rectangle is (48, 115) to (128, 175); a coin is 50 across.
INSTANTIATE_TEST_SUITE_P(Slot, CoinDrop,
                         testing::Values(DropCase{"right_on", kIntoSlot, true},
                                         DropCase{"grazing_the_top_right_corner", {152.5f, 139.5f}, true},
                                         DropCase{"just_past_the_corner", {153.5f, 140.5f}, false},
                                         DropCase{"across_the_street", {500, 300}, false}),
                         [](const testing::TestParamInfo<DropCase>& info) {
                           // The name becomes part of the gtest test name, so it may hold only
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(CoinViewTest, SecondFingerCannotTakeASecondCoin) {
  wait_for_coins();
  h.touch_down(1, h.touch_point(fare->coins[1]));
  h.step();
  h.touch_down(2, h.touch_point(fare->coins[2]));
  h.step();
  EXPECT_EQ(fare->selected_coin, 1);
  EXPECT_EQ(fare->coins[2]->local_z(), 21);
  h.touch_up(2, h.touch_point(fare->coins[2]));
  h.touch_up(1, h.touch_point(fare->coins[1]));
  h.step();
}

// Uses the plain fixture and never runs the scene, so the texts checked are those set while it was
// built, before any timer could change them.
TEST_F(Level1Test, FareDisplayIsSetUpBeforeTheFirstTick) {
  launch();
  eng::Scene* scene = coin_view::createScene();
  auto* fare = dynamic_cast<coin_view*>(scene->children().front());
  ASSERT_NE(fare, nullptr);
  EXPECT_EQ(fare->fare_label->text(), "53.00");
  EXPECT_EQ(fare->left_label->text(), "6.10");
  EXPECT_EQ(fare->digit_label->text(), "3");
  EXPECT_EQ(fare->fare_label->font(), "digital_7.ttf");
  EXPECT_EQ(fare->fare_label->font_size(), 80);
}

TEST_F(CoinViewTest, FareCountsUpToFiftyFiveAndStops) {
  ASSERT_TRUE(h.run_until([&] { return fare->left_label->text() != "6.10"; }, 1));
  // The first change replaces 6.10 with 4.01 rather than adding to it; from there both labels gain
  // 1.99, ending at 6.00 and 55.00.
  EXPECT_EQ(fare->left_label->text(), "4.01");
  EXPECT_EQ(fare->fare_label->text(), "53.01");
  ASSERT_TRUE(h.run_until([&] { return fare->fare_label->text() == "55.00"; }, 10));
  EXPECT_EQ(fare->left_label->text(), "6.00");
  h.advance(2);
  EXPECT_EQ(fare->fare_label->text(), "55.00");
  EXPECT_EQ(fare->left_label->text(), "6.00");
  EXPECT_EQ(fare->digit_label->text(), "3");
}

TEST_F(CoinViewTest, FourthCoinReportsThePaymentAndPopsThreeSecondsLater) {
  wait_for_coins();
  for (int i = 1; i <= 4; ++i) drag_to(fare, fare->coins[i], kIntoSlot);
  ASSERT_EQ(fare->paid_count, 4);
  const double paid = h.now();
  // Turns a time since the fourth coin into the remaining wait, so successive checks do not add up
  // their rounding.
  auto at = [&](double t) { h.advance(t - (h.now() - paid)); };

  at(0.95);
  EXPECT_EQ(h.audio().count_started("ending particle.mp3"), 0);
  at(1.05);
  EXPECT_EQ(h.audio().count_started("ending particle.mp3"), 1);
  at(2.95);
  // The result must stay 0 until the pop, so checks sit 0.05 s either side of the 3 s mark.
  EXPECT_EQ(is_coin_done, 0);
  EXPECT_EQ(h.stack_depth(), 2u);
  at(3.05);
  EXPECT_EQ(is_coin_done, 1);
  EXPECT_EQ(h.stack_depth(), 1u);
  EXPECT_EQ(h.scene_as<taxi_airport_road>(), road);
  // The scene leaves by a plain pop, with no fade left running over the taxi.
  EXPECT_FALSE(h.in_transition());
}

}  // namespace
