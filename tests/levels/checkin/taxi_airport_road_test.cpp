#include "levels/checkin/taxi_airport_road.h"

#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "engine/input/dispatcher.h"
#include "level_1_fixture.h"
#include "player/scripts/level_1.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

using level1_test::kParkedAt;
using level1_test::Level1Test;
using level1_test::slot_shown;

// The one meter digit that shows, or -1 when none or several do.
int meter_digit(const eng::SkeletonNode* taxi) {
  int shown = -1;
  for (int d = 0; d <= 10; ++d) {
    if (!slot_shown(taxi, eng::format("%d", d))) continue;
    if (shown != -1) return -1;
    shown = d;
  }
  return shown;
}

// ---- the taxi's arrival ----

TEST_F(Level1Test, TaxiArrivesHonksAndSeatsTheTravellerAtSixPointFourOneSeconds) {
  enter_taxi();
  EXPECT_EQ(road->taxi->position(), eng::Vec2f(-1000, 116));
  EXPECT_EQ(road->taxi->current(0)->animation, "Run");
  EXPECT_EQ(meter_digit(road->taxi), 0);
  EXPECT_FALSE(slot_shown(road->taxi, "Character_2"));

  advance_to(4.05);
  EXPECT_EQ(road->taxi->position(), eng::Vec2f(40, 116));
  EXPECT_EQ(road->taxi->current(0)->animation, "Idal");
  EXPECT_TRUE(h.audio().is_playing("Car horn sound effect.mp3"));

  advance_to(6.38);
  EXPECT_EQ(road->arrow_button->opacity(), 0);
  EXPECT_TRUE(road->traveller->visible());

  advance_to(6.45);
  EXPECT_EQ(road->arrow_button->opacity(), 255);
  EXPECT_FALSE(road->traveller->visible());
  EXPECT_TRUE(slot_shown(road->taxi, "Character_2"));
  // The hand blinks on the arrow after its 1 s delay.
  EXPECT_EQ(taxi_hand->hand->position(), eng::Vec2f(955, 450));
  advance_to(7.9);
  EXPECT_GT(taxi_hand->hand->opacity(), 0);
}

TEST_F(Level1Test, PressOnTheArrowBeforeItIsUpDoesNothing) {
  enter_taxi();
  advance_to(5.0);
  const int taps = h.audio().count_started("tap button.mp3");
  h.touch_down(1, h.touch_point(road->arrow_button));
  h.advance(1.0);
  EXPECT_EQ(road->distance, 3912);
  EXPECT_EQ(road->is_driving, 0);
  EXPECT_EQ(h.audio().count_started("car_run.mp3"), 0);
  EXPECT_EQ(h.audio().count_started("tap button.mp3"), taps);
  h.touch_up(1, h.touch_point(road->arrow_button));
  h.step();
}

// ---- driving ----

TEST_F(Level1Test, HoldingWithoutABreakArrivesAfterFortySevenSteps) {
  enter_ready_to_drive();
  const eng::Vec2f arrow = h.touch_point(road->arrow_button);
  h.touch_down(1, arrow);
  h.step();
  const double pressed = h.now();
  // The first step comes with the press.
  EXPECT_EQ(road->distance, 3912 - 80);
  EXPECT_EQ(road->is_driving, 1);
  EXPECT_EQ(road->taxi->current(0)->animation, "Run");

  ASSERT_TRUE(h.run_until([&] { return !road->arrow_button->visible(); }, 10));
  EXPECT_NEAR(h.now() - pressed, 4.6, 0.02);  // 46 more steps, 0.1 s apart
  EXPECT_EQ(road->distance, 152);
  EXPECT_EQ(road->world_layer->position(), eng::Vec2f(88, 0));
  EXPECT_EQ(road->is_driving, 0);
  EXPECT_EQ(road->arrow_button->position(), kParkedAt);
  EXPECT_EQ(road->arrow_button->opacity(), 0);
  EXPECT_FALSE(road->scheduled("check_isrun"));
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));

  // The taxi pulls up to the kerb and idles; the hand moves to the meter.
  h.advance(1.05);
  EXPECT_EQ(road->taxi->position(), eng::Vec2f(210, 116));
  EXPECT_EQ(road->taxi->current(0)->animation, "Idal");
  EXPECT_EQ(taxi_hand->hand->position(), eng::Vec2f(594, 337));

  // Touches come back 3 s after the arrival.
  h.advance(1.9);
  EXPECT_FALSE(h.dispatcher_enabled());
  h.advance(0.1);
  EXPECT_TRUE(h.dispatcher_enabled());
  h.touch_up(1, arrow);
  h.step();
}

TEST_F(Level1Test, SeveralHoldsAddUpToTheSameRide) {
  enter_ready_to_drive();
  const eng::Vec2f arrow = h.touch_point(road->arrow_button);
  int holds = 0;
  while (road->arrow_button->visible() && holds < 20) {
    h.touch_down(1, arrow);
    h.advance(0.75);
    h.touch_up(1, arrow);
    h.step();
    ++holds;
    if (!road->arrow_button->visible()) break;
    // Released: the road stands still and the taxi idles.
    const int at = road->distance;
    const eng::Vec2f layer_at = road->world_layer->position();
    h.advance(0.5);
    EXPECT_EQ(road->distance, at);
    EXPECT_EQ(road->world_layer->position(), layer_at);
    EXPECT_EQ(road->taxi->current(0)->animation, "Idal");
    EXPECT_EQ(road->arrow_button->opacity(), 255);
  }
  EXPECT_GT(holds, 1);
  EXPECT_EQ(road->distance, 152);
  EXPECT_EQ(road->world_layer->position(), eng::Vec2f(88, 0));
  // Each press starts the engine sound afresh.
  EXPECT_EQ(h.audio().count_started("car_run.mp3"), holds);
}

struct DigitCase {
  int steps;  // drive steps taken, the first one at the press
  int distance;
  int digit;
};

TEST_F(Level1Test, MeterShowsSixLessTheKilometresLeft) {
  constexpr DigitCase kCases[] = {
      {0, 3912, 0}, {4, 3592, 0}, {5, 3512, 1}, {12, 2952, 1}, {13, 2872, 2}, {46, 232, 6}, {47, 152, 6},
  };
  enter_ready_to_drive();
  const eng::Vec2f arrow = h.touch_point(road->arrow_button);
  h.touch_down(1, arrow);
  int steps = 0;
  int last = road->distance;
  for (const DigitCase& c : kCases) {
    SCOPED_TRACE(c.steps);
    while (steps < c.steps) {
      h.step();
      if (road->distance != last) {
        ++steps;
        last = road->distance;
        // Exactly one digit shows after every step.
        ASSERT_EQ(meter_digit(road->taxi), 6 - road->distance / 587);
      }
    }
    EXPECT_EQ(road->distance, c.distance);
    EXPECT_EQ(meter_digit(road->taxi), c.digit);
  }
  h.touch_up(1, arrow);
  h.step();
}

// ---- the engine sound ----

TEST_F(Level1Test, EngineSoundPlaysOncePerHoldAndStopsAtEveryLiftedFinger) {
  enter_ready_to_drive();
  const eng::Vec2f arrow = h.touch_point(road->arrow_button);
  h.touch_down(1, arrow);
  h.advance(1.0);
  // Not replayed at every step: the 13.68 s delay on the empty sprite is still running.
  EXPECT_EQ(h.audio().count_started("car_run.mp3"), 1);
  EXPECT_TRUE(h.audio().is_playing("car_run.mp3"));
  EXPECT_EQ(road->sound_timer->running_actions(), 1);

  // Any finger lifted anywhere counts as letting go: a second finger's tap stops the engine and the ride.
  tap_on(road->meter_dummy, 2);
  EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));
  EXPECT_EQ(road->is_driving, 0);
  const int at = road->distance;
  h.advance(0.5);
  EXPECT_EQ(road->distance, at);

  // The next press starts it from the beginning at once.
  h.touch_up(1, arrow);
  h.step();
  h.touch_down(1, arrow);
  h.step();
  EXPECT_EQ(h.audio().count_started("car_run.mp3"), 2);
  EXPECT_TRUE(h.audio().is_playing("car_run.mp3"));
  h.touch_up(1, arrow);
  h.step();
  EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));
}

// ---- meter and boot ----

TEST_F(Level1Test, MeterAnswersOnlyAfterTheRideAndOnlyOnce) {
  enter_ready_to_drive();
  tap_on(road->meter_dummy);
  EXPECT_EQ(h.stack_depth(), 1u);
  EXPECT_EQ(road->is_meter_tapped, 0);

  const eng::Vec2f arrow = h.touch_point(road->arrow_button);
  h.touch_down(1, arrow);
  ASSERT_TRUE(h.run_until([&] { return !road->arrow_button->visible(); }, 10));
  h.touch_up(1, arrow);
  // During the touch lock the tap is lost.
  h.advance(1.0);
  tap_on(road->meter_dummy);
  EXPECT_EQ(h.stack_depth(), 1u);

  h.advance(2.1);
  const int taps = h.audio().count_started("tap button.mp3");
  tap_on(road->meter_dummy);
  EXPECT_EQ(h.stack_depth(), 2u);
  EXPECT_NE(h.scene_as<coin_view>(), nullptr);
  EXPECT_FALSE(h.in_transition());  // pushed without a transition
  EXPECT_EQ(road->is_meter_tapped, 1);
  EXPECT_EQ(h.audio().count_started("tap button.mp3"), taps + 1);
  EXPECT_EQ(taxi_hand->hand->position(), eng::Vec2f(240, 249));

  // Back from the fare, the meter takes no second tap.
  eng::Director::get().pop();
  h.step();
  ASSERT_EQ(h.scene_as<taxi_airport_road>(), road);
  tap_on(road->meter_dummy);
  EXPECT_EQ(h.stack_depth(), 1u);
}

TEST_F(Level1Test, BootAnswersOnlyOnceTheFareIsPaid) {
  drive_to_airport();
  tap_on(road->boot_dummy);
  h.advance(0.3);
  EXPECT_EQ(h.stack_depth(), 1u);
  EXPECT_EQ(road->is_boot_tapped, 0);

  is_coin_done = 1;
  tap_on(road->boot_dummy);
  EXPECT_EQ(road->is_boot_tapped, 1);
  EXPECT_EQ(road->traveller->scale_x(), 0.35f);
  EXPECT_EQ(road->traveller->position(), eng::Vec2f(448, 168));
  EXPECT_EQ(road->traveller->current(0)->animation, "Back_Idle");
  EXPECT_FALSE(road->traveller->visible());
  EXPECT_EQ(h.stack_depth(), 1u);

  // A tenth of a second later: traveller out, taxi at the boot, bag scene pushed.
  ASSERT_TRUE(h.run_until([&] { return h.stack_depth() == 2u; }, 0.2));
  EXPECT_TRUE(road->traveller->visible());
  EXPECT_NE(h.scene_as<car_beg_view>(), nullptr);
  EXPECT_FALSE(h.in_transition());

  // The taxi's 0 s move to the boot was started as the bag scene came over it, so it lands on the return.
  eng::Director::get().pop();
  h.step(2);
  EXPECT_EQ(road->taxi->position(), eng::Vec2f(420, 116));
  tap_on(road->boot_dummy);
  h.advance(0.3);
  EXPECT_EQ(h.stack_depth(), 1u);
}

// The meter's and the boot's boxes come from the dummy pictures' sizes: a tap right where the hand
// blinks must reach them.
TEST_F(Level1Test, MeterAndBootAnswerWhereTheHandBlinks) {
  drive_to_airport();
  h.tap(window(road, {594, 337}));
  h.step();
  EXPECT_NE(h.scene_as<coin_view>(), nullptr);
  is_coin_done = 1;
  eng::Director::get().pop();
  h.step();
  ASSERT_EQ(h.scene_as<taxi_airport_road>(), road);
  h.tap(window(road, {240, 249}));
  h.step();
  EXPECT_EQ(road->is_boot_tapped, 1);
}

// ---- the level end ----

struct FlagCase {
  int coin, luggage;
  bool ends;
};

TEST_F(Level1Test, LevelEndsOnlyWhenBothResultsAreExactlyOne) {
  constexpr FlagCase kCases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false},
                                 {2, 1, false}, {1, 2, false}, {1, 1, true}};
  drive_to_airport();
  for (const FlagCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.coin << "," << c.luggage);
    is_coin_done = c.coin;
    is_luggage_done = c.luggage;
    h.step();
    EXPECT_EQ(road->is_level_done, c.ends);
    EXPECT_EQ(h.store().get_bool("islevel2"), c.ends);
  }
}

TEST_F(Level1Test, WalkInUnlockKeyAndPopupComeInTheirOrder) {
  drive_to_airport();
  h.store().clear_log();
  is_coin_done = 1;
  is_luggage_done = 1;
  h.step();
  const double start = h.now();
  auto at = [&](double t) { h.advance(t - (h.now() - start)); };

  // The unlock key is written and flushed at once.
  ASSERT_TRUE(road->is_level_done);
  EXPECT_EQ(h.store().log_lines(), (std::vector<std::string>{"islevel2=true", "flush"}));
  EXPECT_FALSE(road->scheduled("check_complete"));
  h.step();
  EXPECT_TRUE(road->traveller->visible());
  EXPECT_FALSE(slot_shown(road->taxi, "Character_2"));

  at(1.25);
  EXPECT_EQ(road->airport_doors[0]->position(), eng::Vec2f(419, 423));
  at(1.9);
  EXPECT_EQ(road->airport_doors[0]->position(), eng::Vec2f(359, 423));
  EXPECT_EQ(road->airport_doors[1]->position(), eng::Vec2f(553, 423));
  EXPECT_EQ(road->traveller->current(0)->animation, "Back_Walk_2");

  // Through the doors: behind them now, bags handed in, doors sliding shut.
  at(3.35);
  EXPECT_EQ(road->taxi->position(), eng::Vec2f(1250, 116));  // gone off to the right
  EXPECT_EQ(road->traveller->local_z(), 2);
  EXPECT_EQ(road->traveller->scale_x(), 0.25f);
  EXPECT_EQ(road->traveller->current(0)->animation, "Side_Walk_2");
  EXPECT_TRUE(slot_shown(road->traveller, "Side_1"));
  EXPECT_TRUE(slot_shown(road->traveller, "side_2"));
  EXPECT_FALSE(slot_shown(road->traveller, "Bag_1"));
  at(3.9);
  EXPECT_EQ(road->airport_doors[0]->position(), eng::Vec2f(419, 423));
  EXPECT_EQ(road->airport_doors[2]->position(), eng::Vec2f(584, 424));

  // The final burst at 5 s, the popup at 7 s.
  at(4.95);
  EXPECT_EQ(h.audio().count_started("ending particle.mp3"), 0);
  at(5.05);
  EXPECT_EQ(h.audio().count_started("ending particle.mp3"), 1);
  at(6.95);
  EXPECT_EQ(taxi_setting->end_popup->scale_x(), 0.0f);
  EXPECT_EQ(is_coin_done, 1);
  at(7.6);
  EXPECT_EQ(taxi_setting->end_popup->scale_x(), 1.0f);
  EXPECT_EQ(taxi_setting->end_popup->position(), eng::Vec2f(0, 0));
  EXPECT_EQ(is_coin_done, 0);
  EXPECT_EQ(is_luggage_done, 0);
  at(8.4);
  EXPECT_EQ(road->traveller->position(), eng::Vec2f(1376, 279));

  // The popup cleared the results; setting them again starts nothing a second time.
  const int bursts = h.audio().count_started("ending particle.mp3");
  is_coin_done = 1;
  is_luggage_done = 1;
  h.advance(8);
  EXPECT_EQ(h.audio().count_started("ending particle.mp3"), bursts);
  EXPECT_EQ(Popup_show_Count, 1);
}

// ---- assets that do not match the code ----

TEST_F(Level1Test, SkeletonsWithoutTheirSlotsAndAnimationsStillPlayThroughToTheEnd) {
  launch();
  // The taxi and the traveller lose every slot and animation the scenes name.
  h.assets().skeleton("Car_view.json") = eng::SkeletonInfo{};
  h.assets().skeleton("character_1.json") = eng::SkeletonInfo{};
  h.logs().clear();
  h.logs().set_enabled(true);
  eng::Director::get().replace_all(taxi_airport_road::createScene(), eng::Transition::fade(1));
  h.advance(1.1);
  ASSERT_NE(h.scene_as<taxi_airport_road>(), nullptr);

  player::Player p(h, true);
  EXPECT_TRUE(play_level_1(p)) << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(h.store().get_bool("islevel2"));
  // Each unknown name is logged, and nothing else happens.
  bool logged = false;
  for (const std::string& line : h.logs().lines())
    logged = logged || line.find("Character_2") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_FALSE(h.scene_as<taxi_airport_road>()->taxi->current(0).has_value());
}

}  // namespace
