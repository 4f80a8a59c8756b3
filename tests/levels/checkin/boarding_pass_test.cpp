// Level 2, the boarding-pass desk: the walk-in, the scan, the print, the stamp and the hand-back.

#include <ostream>
#include <string>

#include "engine/core/format.h"
#include "engine/scene/particles.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "levels/checkin/boarding_pass_fixture.h"
#include "shell/setting_panel.h"

namespace {

using game_test::BoardingPassTest;

bool parked(const eng::Node* node) {
  return node->position() == kParked;
}

int bursts(const eng::Node* hand, std::string_view plist) {
  int n = 0;
  for (const eng::Node* child : hand->children())
    if (auto* burst = dynamic_cast<const eng::ParticleSystem*>(child);
        burst != nullptr && burst->file() == plist)
      ++n;
  return n;
}

TEST_F(BoardingPassTest, BuiltOnTheLevelFrame) {
  EXPECT_EQ(boarding_pass_hand->parent(), desk);
  EXPECT_EQ(boarding_pass_hand->local_z(), 100);
  EXPECT_EQ(boarding_pass_setting->parent(), desk);
  EXPECT_EQ(boarding_pass_setting->local_z(), 101);
  EXPECT_EQ(how_open, 3);
  EXPECT_TRUE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(desk->anchor(), (eng::Vec2f{0.5f, 1}));
  EXPECT_FLOAT_EQ(desk->scale_x(), 0.85f);
  EXPECT_FLOAT_EQ(desk->scale_y(), 1);
  // The passenger starts in the doorway with the bags and without the side pieces.
  EXPECT_EQ(desk->passenger->slot_alpha("Bag_1"), 1.0f);
  EXPECT_EQ(desk->passenger->slot_alpha("bubble"), 0.0f);
  EXPECT_EQ(desk->passenger->slot_alpha("Side_1"), 0.0f);
  EXPECT_FALSE(desk->printed_pass->visible());
  EXPECT_EQ(desk->counter_pass->opacity(), 0);
}

TEST_F(BoardingPassTest, ThePassengerWalksToTheCounterWhileTheDoorsOpenAndClose) {
  until(1.1);
  EXPECT_EQ(desk->left_door->position(), (eng::Vec2f{22, 590}));
  EXPECT_EQ(desk->right_door->position(), (eng::Vec2f{362, 590}));
  EXPECT_EQ(desk->passenger->current(0)->animation, "Walk_2");
  until(4.4);
  EXPECT_EQ(desk->left_door->position(), (eng::Vec2f{136, 590}));
  EXPECT_EQ(desk->passenger->current(0)->animation, "Side_Walk_2");
  until(5.3);
  EXPECT_EQ(desk->passenger->position(), (eng::Vec2f{516, 122}));
  EXPECT_FLOAT_EQ(desk->passenger->scale_x(), 0.6f);
  // Hi at the counter (unless the first idle gesture has already come), with the bags handed in.
  EXPECT_EQ(desk->passenger->slot_alpha("Bag_4"), 0.0f);
}

TEST_F(BoardingPassTest, ThePassCannotBeTakenBeforeItHasPoppedUp) {
  until(4.9);
  const eng::Node* hint = boarding_pass_hand->hand;
  EXPECT_FLOAT_EQ(desk->passenger_pass->scale_x(), 0);
  const int taps = plays("tap button.mp3");
  h.touch_down(1, window_of({515, 340}));
  h.step();
  EXPECT_EQ(desk->drag_state, 0);
  EXPECT_EQ(plays("tap button.mp3"), taps);
  EXPECT_TRUE(parked(boarding_pass_hand->round1));
  h.touch_up(1, window_of({515, 340}));
  h.step();

  // It pops up at 5 s in half a second, and the hint from it to the scanner starts at 6 s.
  until(5.55);
  EXPECT_FLOAT_EQ(desk->passenger_pass->scale_x(), 1);
  EXPECT_EQ(hint->opacity(), 0);
  until(6.1);
  EXPECT_GT(hint->opacity(), 0);

  h.touch_down(1, h.touch_point(desk->passenger_pass));
  h.step();
  EXPECT_EQ(desk->drag_state, 1);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_EQ(desk->passenger_pass->local_z(), 50);
  EXPECT_TRUE(parked(hint));
  EXPECT_EQ(boarding_pass_hand->round1->position(), (eng::Vec2f{219, 198}));
  EXPECT_FALSE(boarding_pass_setting->gear_item->visible());
}

// A pass taken while it still pops up can be scanned; its pop-in runs on to full size in the scanner.
TEST_F(BoardingPassTest, APassTakenWhilePoppingUpIsScannedAndFinishesItsPopIn) {
  until(5.15);
  ASSERT_GT(desk->passenger_pass->scale_x(), 0);
  drag_to(desk->passenger_pass, {218, 150}, 3);
  ASSERT_EQ(desk->passenger_pass->opacity(), 254);
  ASSERT_LT(t(), 5.5);
  until(5.55);
  EXPECT_TRUE(desk->passenger_pass->visible());
  EXPECT_FLOAT_EQ(desk->passenger_pass->scale_x(), 1);
}

// The scanner and the stamp take what is held as soon as it meets them; the finger need not lift.
TEST_F(BoardingPassTest, TheDropHappensWhileTheFingerStillMoves) {
  ASSERT_NO_FATAL_FAILURE(pass_popped());
  h.touch_down(1, h.touch_point(desk->passenger_pass));
  h.step();
  h.touch_move(1, window_of({218, 150}));
  h.step();
  EXPECT_EQ(desk->passenger_pass->opacity(), 254);
  EXPECT_EQ(plays("Put Sound.mp3"), 1);
  EXPECT_EQ(desk->drag_state, 0);
  EXPECT_TRUE(boarding_pass_setting->gear_item->visible());
  // The finger wanders off and lifts: the pass stays in the scanner.
  h.touch_move(1, window_of({700, 500}));
  h.step();
  h.touch_up(1, window_of({700, 500}));
  h.step();
  EXPECT_EQ(desk->passenger_pass->position(), (eng::Vec2f{218, 204}));

  ASSERT_NO_FATAL_FAILURE(print());
  wait(3.2);
  h.touch_down(1, h.touch_point(desk->stamp));
  h.step();
  h.touch_move(1, window_of({523, 140}));
  h.step();
  EXPECT_EQ(plays("Put Sound.mp3"), 2);
  EXPECT_EQ(desk->drag_state, 0);
  EXPECT_GT(desk->stamp->running_actions(), 0);
  h.touch_move(1, window_of({800, 100}));
  h.step();
  h.touch_up(1, window_of({800, 100}));
  h.step();
  EXPECT_FLOAT_EQ(desk->stamp->position().x, 523);
}

// The drop test is a fixed square whose lower-left corner is the centre of the held thing: 120 for the
// pass against the scanner, 30 for the stamp against the pass on the counter.
struct Drop {
  const char* name;
  bool stamp;
  eng::Vec2f centre;  // where the held thing's centre is brought, in one move
  bool taken;
  friend void PrintTo(const Drop& d, std::ostream* os) { *os << d.name; }
};

class BoardingPassDrop : public BoardingPassTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(BoardingPassDrop, TheSquareFromTheCentreDecides) {
  const Drop& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(pass_popped());
  eng::Sprite* held = desk->passenger_pass;
  float lift = 50;
  eng::Vec2f home{515, 340};
  if (c.stamp) {
    ASSERT_NO_FATAL_FAILURE(scan());
    ASSERT_NO_FATAL_FAILURE(print());
    wait(3.2);
    held = desk->stamp;
    lift = 40;
    home = {689, 355};
  }
  const int put = plays("Put Sound.mp3");
  const eng::Vec2f finger = window_of({c.centre.x, c.centre.y - lift});
  h.touch_down(1, h.touch_point(held));
  h.step();
  h.touch_move(1, finger);
  h.step();
  h.touch_up(1, finger);
  h.step();
  EXPECT_EQ(plays("Put Sound.mp3") - put, c.taken ? 1 : 0);
  if (!c.taken) {
    EXPECT_EQ(held->position(), home);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Squares, BoardingPassDrop,
    ::testing::Values(Drop{"PassFarLeftBelowStillReachesTheScanner", false, {60, 120}, true},
                      Drop{"PassJustRightOfTheScannerMisses", false, {280, 235}, false},
                      Drop{"StampLeftBelowStillReachesThePass", true, {485, 140}, true},
                      Drop{"StampJustRightOfThePassMisses", true, {560, 190}, false}),
    [](const ::testing::TestParamInfo<Drop>& info) { return std::string(info.param.name); });

TEST_F(BoardingPassTest, AMissedDropGoesBackWithoutAWordAndMayBeTriedAgain) {
  ASSERT_NO_FATAL_FAILURE(pass_popped());
  drag_to(desk->passenger_pass, {700, 500});
  EXPECT_EQ(desk->passenger_pass->position(), (eng::Vec2f{515, 340}));
  EXPECT_EQ(desk->passenger_pass->opacity(), 255);
  EXPECT_EQ(desk->drag_state, 0);
  EXPECT_TRUE(parked(boarding_pass_hand->round1));
  EXPECT_TRUE(boarding_pass_setting->gear_item->visible());
  EXPECT_EQ(plays("Put Sound.mp3"), 0);
  ASSERT_NO_FATAL_FAILURE(scan());

  ASSERT_NO_FATAL_FAILURE(print());
  wait(3.2);
  drag_to(desk->stamp, {800, 100});
  EXPECT_EQ(desk->stamp->position(), (eng::Vec2f{689, 355}));
  EXPECT_EQ(desk->stamp->opacity(), 254);
  // No hint comes back after a miss.
  EXPECT_TRUE(parked(boarding_pass_hand->hand));
  ASSERT_NO_FATAL_FAILURE(stamp_it());
}

// The three steps in order, each tried just before and just after it arms.
TEST_F(BoardingPassTest, ScanPrintAndStampInOrderEachArmingOnTime) {
  ASSERT_NO_FATAL_FAILURE(pass_popped());
  ASSERT_NO_FATAL_FAILURE(scan());
  const double scanned = t();
  EXPECT_EQ(plays("Put Sound.mp3"), 1);
  EXPECT_EQ(desk->passenger_pass->position(), (eng::Vec2f{218, 204}));
  EXPECT_FLOAT_EQ(desk->passenger_pass->scale_x(), 0.5f);
  EXPECT_EQ(desk->passenger_pass->local_z(), 7);
  until(scanned + 1.0);
  EXPECT_FALSE(desk->passenger_pass->visible());
  // The pass cannot be taken again once scanned.
  tap(desk->passenger_pass);
  EXPECT_EQ(desk->drag_state, 0);

  until(scanned + 1.9);
  tap(desk->printer_button);
  EXPECT_EQ(plays("print.mp3"), 0);
  EXPECT_EQ(desk->printer_button->opacity(), 255);
  until(scanned + 2.1);
  tap(desk->printer_button);
  const double printed = t();
  EXPECT_EQ(plays("print.mp3"), 1);
  EXPECT_TRUE(desk->printed_pass->visible());
  tap(desk->printer_button);
  EXPECT_EQ(plays("print.mp3"), 1);
  until(printed + 1.2);
  EXPECT_FALSE(desk->printed_pass->visible());
  EXPECT_FLOAT_EQ(desk->printed_pass->rotation(), 0);

  until(printed + 3.0);
  drag_to(desk->stamp, {523, 140});
  EXPECT_EQ(desk->stamp->position(), (eng::Vec2f{689, 355}));
  EXPECT_EQ(plays("Put Sound.mp3"), 1);
  until(printed + 3.2);
  drag_to(desk->stamp, {523, 140});
  const double stamped = t();
  EXPECT_EQ(plays("Put Sound.mp3"), 2);

  // Down, up, down, a pause, then one jump of half a second home to the pad, no longer armed.
  until(stamped + 1.05);
  EXPECT_EQ(desk->stamp->position(), (eng::Vec2f{523, 180}));
  EXPECT_EQ(desk->stamp->opacity(), 254);
  until(stamped + 1.15);
  EXPECT_EQ(desk->stamp->opacity(), 255);
  EXPECT_GT(desk->stamp->position().y, 180);
  until(stamped + 1.65);
  EXPECT_EQ(desk->stamp->position(), (eng::Vec2f{689, 355}));
  EXPECT_EQ(desk->stamp->running_actions(), 0);
  EXPECT_EQ(desk->stamp_icon->opacity(), 255);
}

TEST_F(BoardingPassTest, TheHandBackWaitsForTheMarkToShowFully) {
  ASSERT_NO_FATAL_FAILURE(pass_popped());
  ASSERT_NO_FATAL_FAILURE(scan());
  ASSERT_NO_FATAL_FAILURE(print());
  ASSERT_NO_FATAL_FAILURE(stamp_it());
  const double stamped = t();
  // The mark comes up 1 s after the stamping, in 0.2 s.
  until(stamped + 1.1);
  EXPECT_LT(desk->stamp_icon->opacity(), 255);
  const int taps = plays("tap button.mp3");
  tap(desk->counter_pass);
  EXPECT_EQ(plays("tap button.mp3"), taps);
  EXPECT_TRUE(desk->scheduled("char_idel_animation"));
  EXPECT_TRUE(desk->counter_pass->visible());
  until(stamped + 1.3);
  ASSERT_EQ(desk->stamp_icon->opacity(), 255);
  tap(desk->counter_pass);
  EXPECT_FALSE(desk->scheduled("char_idel_animation"));
  EXPECT_EQ(desk->passenger->current(0)->animation, "Tap_6_Dance");
}

// What to try at each point of the level: none of it belongs there, so the desk does nothing.
enum class Stage { popped, scanned, printed, stamping, stamped_stamp_home };
enum class Try { printer, stamp, counter_pass, pass };
struct OutOfOrder {
  const char* name;
  Stage stage;
  Try attempt;
  friend void PrintTo(const OutOfOrder& c, std::ostream* os) { *os << c.name; }
};

class BoardingPassOutOfOrder : public BoardingPassTest, public ::testing::WithParamInterface<OutOfOrder> {
 protected:
  void reach(Stage stage) {
    ASSERT_NO_FATAL_FAILURE(pass_popped());
    if (stage == Stage::popped) return;
    ASSERT_NO_FATAL_FAILURE(scan());
    if (stage == Stage::scanned) return wait(1.3);  // the burst has sounded; the printer arms at 2 s
    wait(2.1);
    tap(desk->printer_button);
    if (stage == Stage::printed) return wait(1.5);  // the stamp arms at 3.1 s
    ASSERT_NO_FATAL_FAILURE(stamp_it());
    if (stage == Stage::stamping) return wait(0.2);  // bouncing, the mark not up yet
    wait(2.5);                                       // home on the pad again, at rest
  }
  void attempt(Try what) {
    switch (what) {
      case Try::printer:
        return tap(desk->printer_button);
      case Try::stamp:
        return drag_to(desk->stamp, {523, 140});
      case Try::counter_pass:
        return tap(desk->counter_pass);
      case Try::pass:
        return drag_to(desk->passenger_pass, {218, 150});
    }
  }
  struct Flags {
    int printer, stamp, mark, pass;
    bool idle;
    friend bool operator==(const Flags&, const Flags&) = default;
  };
  Flags flags() const {
    return {desk->printer_button->opacity(), desk->stamp->opacity(), desk->stamp_icon->opacity(),
            desk->passenger_pass->opacity(), desk->scheduled("char_idel_animation")};
  }
};

TEST_P(BoardingPassOutOfOrder, TheDeskIgnoresIt) {
  const OutOfOrder& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(reach(c.stage));
  const Flags before = flags();
  const std::size_t heard = sounds();
  const int printed_runs = desk->printed_pass->running_actions();
  attempt(c.attempt);
  EXPECT_EQ(sounds(), heard) << "the desk answered";
  EXPECT_TRUE(flags() == before);
  EXPECT_EQ(desk->drag_state, 0);
  EXPECT_EQ(desk->printed_pass->running_actions(), printed_runs);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BoardingPassOutOfOrder,
    ::testing::Values(OutOfOrder{"PrinterBeforeTheScan", Stage::popped, Try::printer},
                      OutOfOrder{"StampBeforeTheScan", Stage::popped, Try::stamp},
                      OutOfOrder{"HandBackBeforeTheScan", Stage::popped, Try::counter_pass},
                      OutOfOrder{"PrinterBeforeItArms", Stage::scanned, Try::printer},
                      OutOfOrder{"StampBeforeThePrint", Stage::scanned, Try::stamp},
                      OutOfOrder{"HandBackBeforeThePrint", Stage::scanned, Try::counter_pass},
                      OutOfOrder{"PassAgainAfterTheScan", Stage::scanned, Try::pass},
                      OutOfOrder{"PrinterASecondTime", Stage::printed, Try::printer},
                      OutOfOrder{"StampBeforeItArms", Stage::printed, Try::stamp},
                      OutOfOrder{"HandBackBeforeTheStamp", Stage::printed, Try::counter_pass},
                      OutOfOrder{"StampWhileItBounces", Stage::stamping, Try::stamp},
                      OutOfOrder{"HandBackBeforeTheMark", Stage::stamping, Try::counter_pass},
                      OutOfOrder{"StampAgainAtRest", Stage::stamped_stamp_home, Try::stamp}),
    [](const ::testing::TestParamInfo<OutOfOrder>& info) { return std::string(info.param.name); });

TEST_F(BoardingPassTest, TheHandBackEndsTheLevelAndTheUnlockKeyComesFirst) {
  ASSERT_NO_FATAL_FAILURE(stamped());
  h.store().clear_log();
  tap(desk->counter_pass);
  const double tapped = t();

  // The unlock key of level 3 is written and flushed at the tap.
  EXPECT_EQ(h.store().log_lines(), (std::vector<std::string>{"islevel3=true", "flush"}));
  EXPECT_TRUE(h.store().get_bool("islevel3"));
  EXPECT_EQ(desk->passenger->current(0)->animation, "Tap_6_Dance");

  // Into the passenger's hand, then gone; the walk-out starts 1.6 s after the tap.
  until(tapped + 0.7);
  EXPECT_FALSE(desk->counter_pass->visible());
  EXPECT_EQ(desk->passenger->position(), (eng::Vec2f{516, 122}));
  until(tapped + 1.7);
  EXPECT_EQ(desk->passenger->current(0)->animation, "Side_Walk_2");
  EXPECT_EQ(desk->passenger->slot_alpha("Side_1"), 1.0f);
  EXPECT_GT(desk->passenger->position().x, 516);

  // The burst and the popup come 4 s after the tap; the popup grows in half a second.
  until(tapped + 3.95);
  EXPECT_EQ(plays("ending particle.mp3"), 0);
  EXPECT_TRUE(parked(boarding_pass_setting->end_popup));
  EXPECT_EQ(Popup_show_Count, 0);
  until(tapped + 4.05);
  EXPECT_EQ(plays("ending particle.mp3"), 1);
  EXPECT_EQ(boarding_pass_setting->end_popup->position(), (eng::Vec2f{0, 0}));
  EXPECT_EQ(Popup_show_Count, 1);
  until(tapped + 4.6);
  EXPECT_FLOAT_EQ(boarding_pass_setting->end_popup->scale_x(), 1);
  until(tapped + 6.7);
  EXPECT_EQ(desk->passenger->position(), (eng::Vec2f{1566, 220}));
}

// A second tap on the pass while it flies into the passenger's hand must not end the level again.
TEST_F(BoardingPassTest, ASecondTapOnTheStampedPassDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(stamped());
  h.store().clear_log();
  tap(desk->counter_pass);
  const double tapped = t();
  const int taps = plays("tap button.mp3");
  for (double at : {0.1, 0.3, 0.5}) {
    until(tapped + at);
    tap(desk->counter_pass);
  }
  EXPECT_EQ(plays("tap button.mp3"), taps);

  until(tapped + 6);
  EXPECT_EQ(Popup_show_Count, 1);
  EXPECT_FALSE(is_rate_open) << "a second showing would have asked for a rating";
  EXPECT_EQ(plays("ending particle.mp3"), 1);
  EXPECT_EQ(bursts(boarding_pass_hand, "fallingstar.plist"), 1);
  EXPECT_EQ(h.store().log_lines(), (std::vector<std::string>{"islevel3=true", "flush"}));
  EXPECT_EQ(desk->passenger->current(0)->animation, "Side_Walk_2");
}

TEST_F(BoardingPassTest, ThePassengerIdlesWithARandomGesture) {
  until(4);
  ASSERT_TRUE(desk->scheduled("char_idel_animation"));
  EXPECT_GE(desk->idle_interval, 5.1);
  EXPECT_LT(desk->idle_interval, 5.2);
  // The first gesture comes just before the passenger says hi at the counter, which cuts it short; the
  // second one plays out.
  until(6);
  eng::Rng::get().queue_int({4});
  until(2 * desk->idle_interval + 0.05);
  EXPECT_EQ(desk->passenger->current(0)->animation, "Left_Cross_Down");
  EXPECT_EQ(desk->passenger->queued(0), (std::vector<std::string>{"Idle_EB"}));
}

class BoardingPassDecorations : public BoardingPassTest {
 protected:
  // The teddy draws first, the paper second; then the idle's interval.
  void SetUp() override {
    enter_desk([] {
      eng::Rng::get().queue_int({4, 3});
      eng::Rng::get().queue_real({5.15});
    });
  }
};

TEST_F(BoardingPassDecorations, EachDecorationWaitsItsOwnDelay) {
  EXPECT_EQ(desk->teddy_delay, 4);
  EXPECT_EQ(desk->paper_delay, 3);
  EXPECT_DOUBLE_EQ(desk->idle_interval, 5.15);
  until(3.1);
  EXPECT_FLOAT_EQ(desk->teddy->scale_x(), 1);
  EXPECT_GT(desk->paper->scale_x(), 1);
  until(4.1);
  EXPECT_GT(desk->teddy->scale_x(), 1);
  // After its two swells the paper hops up 5 and back down, and is put back in its place.
  until(3 + 1.2 + 0.5);
  EXPECT_GT(desk->paper->position().y, 162);
  until(3 + 1.2 + 2 + 0.05);
  EXPECT_EQ(desk->paper->position(), (eng::Vec2f{340, 162}));
  // The loops go round with the same delay every time.
  until(3 + 1.2 + 2 + 3 + 0.1);
  EXPECT_GT(desk->paper->scale_x(), 1);
}

}  // namespace
