#include "levels/checkin/car_beg_view.h"

#include <gtest/gtest.h>

#include "level_1_fixture.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

using level1_test::kParkedAt;
using level1_test::kSpot1;
using level1_test::kSpot2;
using level1_test::Level1Test;

class CarBegViewTest : public Level1Test {
 protected:
  void SetUp() override {
    bags = open_bags();
    ASSERT_NE(bags, nullptr);
  }
  void open_boot() {
    tap_on(bags->boot_dummy);
    h.advance(0.25);
  }
  // Takes bag i and moves the finger onto its spot (the finger stays down).
  void carry_to_spot(int i, eng::Vec2f spot) {
    const eng::Vec2f from = h.touch_point(bags->bags[i]);
    h.touch_down(1, from);
    h.step();
    move_finger(bags, from, spot, 8);
  }
  void lift(eng::Vec2f local) {
    h.touch_up(1, window(bags, local));
    h.step();
  }

  car_beg_view* bags = nullptr;
};

TEST_F(CarBegViewTest, ClosedBootHidesTheBags) {
  EXPECT_EQ(bags->boot_dummy->opacity(), 255);
  EXPECT_FALSE(bags->boot_dummy->visible());
  EXPECT_EQ(car_beg_hand->hand->position(), eng::Vec2f(530, 445));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(bags->bags[i]->visible());
    EXPECT_EQ(bags->bags[i]->opacity(), 250);
  }
}

TEST_F(CarBegViewTest, OpeningTapShowsTheBagsButTakesNoneForAMoment) {
  const int taps = h.audio().count_started("tap button.mp3");
  // Right where bag 1 lies: the closed boot covers it, so the tap opens the boot and nothing more.
  tap_on(bags->bags[1]);
  EXPECT_EQ(h.audio().count_started("tap button.mp3"), taps + 1);
  EXPECT_EQ(bags->boot_dummy->opacity(), 254);
  EXPECT_EQ(bags->boot_dummy->position(), eng::Vec2f(534, 570));
  EXPECT_EQ(bags->car_sprite->picture(), "car_open.png");
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(bags->bags[i]->visible());
  EXPECT_EQ(bags->selected_bag, 0);
  EXPECT_EQ(bags->bags[1]->opacity(), 250);

  h.advance(0.25);
  EXPECT_EQ(bags->bags[1]->opacity(), 255);
  EXPECT_EQ(bags->bags[2]->opacity(), 250);
  // Bag 2 waits its turn; the open boot takes no closing tap yet.
  tap_on(bags->bags[2]);
  EXPECT_EQ(bags->selected_bag, 0);
  tap_on(bags->boot_dummy);
  EXPECT_EQ(bags->boot_dummy->opacity(), 254);
  EXPECT_EQ(bags->car_sprite->picture(), "car_open.png");
}

// The bags lie inside the closed boot's box, so a finger on one touches the closed boot: the boot
// opens, and the bag under the finger is not taken, even when the finger stays down and drags.
TEST_F(CarBegViewTest, FingerOnABagInTheClosedBootTakesNoBag) {
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(bags->boot_dummy->opacity(), 255);
    const eng::Vec2f home = bags->bags[i]->position();
    const eng::Vec2f from = h.touch_point(bags->bags[i]);
    h.touch_down(1, from);
    h.step();
    EXPECT_EQ(bags->boot_dummy->opacity(), 254);
    h.advance(0.3);  // bag 1 turns draggable under the finger meanwhile
    move_finger(bags, from, {700, 250});
    EXPECT_EQ(bags->selected_bag, 0);
    EXPECT_EQ(bags->bags[i]->position(), home);
    EXPECT_EQ(car_beg_hand->round1->position(), kParkedAt);
    EXPECT_TRUE(car_beg_setting->gear_item->visible());
    lift({700, 250});
    EXPECT_EQ(bags->placed_count, 0);
    // A fresh bag scene, boot closed, for the next bag.
    eng::Director::get().pop();
    h.step();
    eng::Director::get().push(car_beg_view::createScene());
    h.step();
    bags = h.scene_as<car_beg_view>();
    ASSERT_NE(bags, nullptr);
  }
}

// The boot's box comes from the dummy picture's size: the hand's two blink points must lie in it.
TEST_F(CarBegViewTest, BootAnswersWhereTheHandBlinks) {
  h.tap(window(bags, {530, 445}));
  h.step();
  EXPECT_EQ(bags->boot_dummy->opacity(), 254);
  h.advance(0.25);
  carry_to_spot(1, kSpot1);
  lift(kSpot1);
  carry_to_spot(2, kSpot2);
  lift(kSpot2);
  ASSERT_EQ(bags->placed_count, 2);
  h.tap(window(bags, {530, 621}));
  h.step();
  EXPECT_EQ(bags->boot_dummy->opacity(), 250);
}

TEST_F(CarBegViewTest, BagLandsTheMomentItCoversItsSpotFingerStillDown) {
  open_boot();
  carry_to_spot(1, kSpot1);
  EXPECT_EQ(bags->placed_count, 1);
  EXPECT_EQ(bags->selected_bag, 0);
  EXPECT_EQ(bags->bags[1]->position(), kSpot1);
  EXPECT_EQ(bags->bags[1]->opacity(), 254);
  EXPECT_EQ(bags->bags[1]->local_z(), 21);
  EXPECT_TRUE(h.audio().is_playing("Put Sound.mp3"));
  EXPECT_EQ(car_beg_hand->round1->position(), kParkedAt);
  EXPECT_TRUE(car_beg_setting->gear_item->visible());
  // Bag 2's turn: draggable and pulsing.
  EXPECT_EQ(bags->bags[2]->opacity(), 255);
  EXPECT_GT(bags->bags[2]->running_actions(), 0);

  // Moving on and lifting the finger changes nothing more.
  move_finger(bags, window(bags, kSpot1), {700, 300});
  lift({700, 300});
  EXPECT_EQ(bags->bags[1]->position(), kSpot1);
  // A placed bag cannot be taken again.
  tap_on(bags->bags[1]);
  EXPECT_EQ(bags->selected_bag, 0);
}

TEST_F(CarBegViewTest, BagLetGoAwayFromItsSpotGoesBackIntoTheBoot) {
  open_boot();
  const int clinks = h.audio().count_started("Put Sound.mp3");
  const eng::Vec2f from = h.touch_point(bags->bags[1]);
  h.touch_down(1, from);
  h.step();
  EXPECT_EQ(bags->selected_bag, 1);
  EXPECT_EQ(bags->bags[1]->local_z(), 100);
  EXPECT_EQ(car_beg_hand->round1->position(), kSpot1);
  EXPECT_FALSE(car_beg_setting->gear_item->visible());
  move_finger(bags, from, {700, 250});
  lift({700, 250});
  EXPECT_EQ(bags->selected_bag, 0);
  EXPECT_EQ(bags->bags[1]->position(), eng::Vec2f(454, 422));
  EXPECT_EQ(bags->bags[1]->local_z(), 21);
  EXPECT_GT(bags->bags[1]->running_actions(), 0);  // pulsing again
  EXPECT_EQ(car_beg_hand->round1->position(), kParkedAt);
  EXPECT_TRUE(car_beg_setting->gear_item->visible());
  EXPECT_EQ(h.audio().count_started("Put Sound.mp3"), clinks);
  EXPECT_EQ(bags->placed_count, 0);
}

TEST_F(CarBegViewTest, ClosingTheBootReportsTheBagsAndPopsThreeAndAHalfSecondsLater) {
  open_boot();
  carry_to_spot(1, kSpot1);
  lift(kSpot1);
  carry_to_spot(2, kSpot2);
  lift(kSpot2);
  ASSERT_EQ(bags->placed_count, 2);
  // The hand points at the raised lid.
  EXPECT_EQ(car_beg_hand->hand->position(), eng::Vec2f(530, 621));

  tap_on(bags->boot_dummy);
  EXPECT_EQ(bags->boot_dummy->opacity(), 250);
  EXPECT_EQ(bags->car_sprite->picture(), "car_close.png");
  EXPECT_FALSE(bags->bags[3]->visible());
  EXPECT_EQ(car_beg_hand->hand->position(), kParkedAt);
  const double closed = h.now();
  auto at = [&](double t) { h.advance(t - (h.now() - closed)); };

  // Shut for good: another tap changes nothing.
  const int taps = h.audio().count_started("tap button.mp3");
  tap_on(bags->boot_dummy);
  EXPECT_EQ(h.audio().count_started("tap button.mp3"), taps);

  at(1.05);
  EXPECT_EQ(h.audio().count_started("ending particle.mp3"), 1);
  at(3.45);
  EXPECT_EQ(is_luggage_done, 0);
  EXPECT_EQ(h.stack_depth(), 2u);
  at(3.55);
  EXPECT_EQ(is_luggage_done, 1);
  EXPECT_EQ(h.stack_depth(), 1u);
  EXPECT_EQ(h.scene_as<taxi_airport_road>(), road);
  // Both results in: the taxi ride ends the level at once.
  h.step();
  EXPECT_TRUE(road->is_level_done);
}

}  // namespace
