// Leaving level 1 through the exit popup while a sub-scene's timed pop is still due.

#include <gtest/gtest.h>

#include "level_1_fixture.h"
#include "levels/checkin/taxi_airport_road.h"
#include "shell/LevelScreen.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

using level1_test::kIntoSlot;
using level1_test::kSpot1;
using level1_test::kSpot2;
using level1_test::Level1Test;

class Level1ExitTest : public Level1Test {
 protected:
  // The back key opens the sub-scene's exit popup, and yes is tapped `yes_at` seconds after `from`.
  void leave_by_yes(setting_panel* panel, double from, double yes_at) {
    h.advance(yes_at - 1.0 - (h.now() - from));
    h.back_key();
    h.advance(0.6);
    ASSERT_TRUE(isExitPopupVisible);
    ASSERT_EQ(panel->exit_popup->scale_x(), 1.0f);
    h.advance(yes_at - (h.now() - from));
    tap_on(panel->exit_yes);
    ASSERT_TRUE(h.in_transition());
  }
  // The fade runs over the moment the sub-scene's pop was due, and lands on the map alone.
  void expect_map_alone_after(double from, double pop_due) {
    h.advance(pop_due + 0.1 - (h.now() - from));
    EXPECT_TRUE(h.in_transition());
    EXPECT_EQ(is_coin_done, 0);
    EXPECT_EQ(is_luggage_done, 0);
    ASSERT_TRUE(h.run_until([&] { return !h.in_transition(); }, 2));
    h.advance(0.5);
    EXPECT_EQ(h.stack_depth(), 1u);
    EXPECT_NE(h.scene_as<LevelScreen>(), nullptr);
    EXPECT_EQ(is_coin_done, 0);
    EXPECT_EQ(is_luggage_done, 0);
  }
};

TEST_F(Level1ExitTest, YesInTheFareSceneWinsOverItsPendingPop) {
  coin_view* fare = open_fare();
  ASSERT_NE(fare, nullptr);
  advance_to_after_push(2.2);
  for (int i = 1; i <= 4; ++i) drag_to(fare, fare->coins[i], kIntoSlot);
  ASSERT_EQ(fare->paid_count, 4);
  const double paid = h.now();
  // The pop is due 3 s after the fourth coin; yes at 2.6 s starts a 1 s fade over it.
  leave_by_yes(coin_setting, paid, 2.6);
  expect_map_alone_after(paid, 3.0);
}

TEST_F(Level1ExitTest, YesInTheBagSceneWinsOverItsPendingPop) {
  car_beg_view* bags = open_bags();
  ASSERT_NE(bags, nullptr);
  tap_on(bags->boot_dummy);
  h.advance(0.25);
  for (int i = 1; i <= 2; ++i) drag_to(bags, bags->bags[i], i == 1 ? kSpot1 : kSpot2);
  ASSERT_EQ(bags->placed_count, 2);
  tap_on(bags->boot_dummy);
  ASSERT_EQ(bags->boot_dummy->opacity(), 250);
  const double closed = h.now();
  // The pop is due 3.5 s after the boot closes.
  leave_by_yes(car_beg_setting, closed, 3.0);
  expect_map_alone_after(closed, 3.5);
}

// A sub-scene that pops on its own timer while its exit popup is open takes the popup with it: back in
// the taxi the first back key opens the taxi's own exit popup.
class Level1PopWithPopupOpenTest : public Level1Test {
 protected:
  // The back key opens the sub-scene's popup before the pop, due `pop_due` after `from`; nobody answers.
  void pop_with_popup_open(double from, double pop_due) {
    h.advance(pop_due - 1.0 - (h.now() - from));
    h.back_key();
    h.advance(0.6);
    ASSERT_TRUE(isExitPopupVisible);
    ASSERT_TRUE(h.run_until([&] { return h.scene_as<taxi_airport_road>() == road; }, 1));
    EXPECT_FALSE(isExitPopupVisible);
    h.advance(1.1);
    h.back_key();
    h.advance(0.5);
    EXPECT_TRUE(isExitPopupVisible);
    EXPECT_EQ(taxi_setting->exit_popup->scale_x(), 1.0f);
  }
};

TEST_F(Level1PopWithPopupOpenTest, FareScene) {
  coin_view* fare = open_fare();
  ASSERT_NE(fare, nullptr);
  advance_to_after_push(2.2);
  for (int i = 1; i <= 4; ++i) drag_to(fare, fare->coins[i], kIntoSlot);
  ASSERT_EQ(fare->paid_count, 4);
  pop_with_popup_open(h.now(), 3.0);
  EXPECT_EQ(is_coin_done, 1);
}

TEST_F(Level1PopWithPopupOpenTest, BagScene) {
  car_beg_view* bags = open_bags();
  ASSERT_NE(bags, nullptr);
  tap_on(bags->boot_dummy);
  h.advance(0.25);
  for (int i = 1; i <= 2; ++i) drag_to(bags, bags->bags[i], i == 1 ? kSpot1 : kSpot2);
  ASSERT_EQ(bags->placed_count, 2);
  tap_on(bags->boot_dummy);
  pop_with_popup_open(h.now(), 3.5);
  EXPECT_EQ(is_luggage_done, 1);
}

}  // namespace
