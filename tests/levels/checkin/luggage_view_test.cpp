// The security scanner: the four passengers with their bags, the scans, the items dragged into the
// basket, the idle of the waiting passengers and the level's end.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/director/director.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "levels/checkin/luggage_view.h"
#include "shell/Hand_Indication.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/passengers.h"
#include "shell/setting_panel.h"

namespace {

constexpr double kFirstTurn = 10;

class ScannerTest : public game_test::GameTest {
 protected:
  void SetUp() override { enter_scanner(); }

  // As the passport desk does it: a 1 s fade. The title screen first, so the character cache is full;
  // `before` runs just before the scanner is built.
  void enter_scanner(void (*before)() = nullptr) {
    launch_to_title();
    if (before != nullptr) before();
    entered = h.now();
    eng::Director::get().replace(luggage_view::createScene(), eng::Transition::fade(1));
    ASSERT_TRUE(h.run_until([&] { return scene<luggage_view>() != nullptr && !h.in_transition(); }, 3));
    scan = scene<luggage_view>();
  }

  // Seconds since the scanner's entry fade began.
  double t() const { return h.now() - entered; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }
  int plays(std::string_view file) const { return eng::Audio::get().count_started(file); }
  // When the file last started, in seconds since the entry fade began (the frame the scene reacted).
  double started_at(std::string_view file) const {
    double at = -1;
    for (const eng::AudioCall& call : eng::Audio::get().calls())
      if (call.kind == eng::AudioCall::Kind::effect_play && call.file == file) at = eng::to_seconds(call.at);
    return at - entered;
  }
  eng::Vec2f window_of(eng::Vec2f in_layer) const { return scan->to_world(in_layer); }
  eng::SkeletonNode* skeleton(int k) const { return passenger::skeleton(scan->passengers[k]); }

  void tap(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
  // The finger goes down on the item and slides until the item (40 above it) reaches the window point.
  void drag_item(const eng::Node* item, eng::Vec2f item_window, bool lift = true) {
    dropped_at = -1;
    const eng::Vec2f from = h.touch_point(item);
    const eng::Vec2f to{item_window.x, item_window.y - 40};
    h.touch_down(1, from);
    h.step();
    for (int s = 1; s <= 10; ++s) {
      h.touch_move(1, from + (to - from) * (float(s) / 10));
      h.step();
      if (item->opacity() == 254 && dropped_at < 0) dropped_at = t();
    }
    if (lift) {
      h.touch_up(1, to);
      h.step();
    }
  }
  void into_basket(const eng::Node* item) { drag_item(item, h.touch_point(scan->basket_front)); }

  // From the turn's start to the scan's end with touches back on.
  void scan_turn() {
    ASSERT_TRUE(h.run_until([&] { return scan->button->opacity() == 255 && h.dispatcher_enabled(); }, 20));
    tap(scan->button);
    ASSERT_EQ(scan->button->opacity(), 254);
    ASSERT_TRUE(h.run_until([&] { return h.dispatcher_enabled(); }, 8));
  }
  void whole_turn(int n) {
    scan_turn();
    into_basket(scan->bag_items[n]);
    into_basket(scan->body_items[n]);
    ASSERT_EQ(scan->placed, 2 * n);
  }

  luggage_view* scan = nullptr;
  double entered = 0;
  double dropped_at = -1;  // when the last drag dropped its item into the basket
};

// ---- the stage ----

TEST_F(ScannerTest, BuiltOnTheLevelFrame) {
  EXPECT_FALSE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 0);
  ASSERT_NE(luaggage_view_hand, nullptr);
  ASSERT_NE(luaggage_view_setting, nullptr);
  EXPECT_EQ(luaggage_view_hand->local_z(), 100);
  EXPECT_EQ(luaggage_view_setting->local_z(), 101);
  EXPECT_FLOAT_EQ(scan->scale_x(), 0.85f);
  // Touches came on with the end of the fade.
  EXPECT_TRUE(h.dispatcher_enabled());

  EXPECT_EQ(scan->button->opacity(), 254);
  EXPECT_FALSE(scan->body_panel->visible());
  EXPECT_EQ(scan->belt->current(0)->animation, "Idle");
  EXPECT_FLOAT_EQ(scan->belt->time_scale(), 0.8f);
  EXPECT_GT(scan->green_lights[1]->running_actions(), 0);
  EXPECT_EQ(scan->red_lights[1]->running_actions(), 0);
}

TEST_F(ScannerTest, EachPassengerHasTwoHiddenItems) {
  constexpr int kBagSide[5] = {0, 1, 2, 3, 4};
  constexpr int kBodySide[5] = {0, 5, 3, 1, 2};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(scan->bag_items[k]->picture(), "character_dirt_" + std::to_string(kBagSide[k]) + ".png");
    EXPECT_EQ(scan->body_items[k]->picture(), "character_dirt_" + std::to_string(kBodySide[k]) + ".png");
    EXPECT_FALSE(scan->bag_items[k]->visible());
    EXPECT_FALSE(scan->body_items[k]->visible());
  }
  // Items, the scan button and the basket strip never share a spot.
  EXPECT_FALSE(scan->button->box().meets(scan->bag_items[1]->box()));
  EXPECT_FALSE(scan->button->box().meets(scan->body_items[1]->box()));
  EXPECT_FALSE(scan->bag_items[1]->box().meets({535, 109, 10, 10}));
  EXPECT_FALSE(scan->body_items[1]->box().meets({535, 109, 10, 10}));
}

// ---- arrival ----

struct Arrival {
  int k;
  double at_queue;  // since the entry fade began
  eng::Vec2f queue_spot;
  int z;
};
constexpr Arrival kArrivals[] = {
    {1, 6.1, {774, 151}, 8},
    {2, 7.6, {685, 192}, 7},
    {3, 8.7, {858, 182}, 6},
    {4, 9.7, {775, 244}, 5},
};

TEST_F(ScannerTest, PassengersQueueAndTheirBagsGoOnTheBelt) {
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(skeleton(k)->current(0)->animation, "Side_Walk_2_Bag");
    EXPECT_EQ(skeleton(k)->slot_alpha("Side_1"), 1.0f);
    EXPECT_FLOAT_EQ(scan->passengers[k]->scale_x(), 0.4f);
  }
  EXPECT_EQ(skeleton(1)->slot_alpha("side_2"), 1.0f);
  for (const Arrival& a : kArrivals) {
    SCOPED_TRACE(a.k);
    until(a.at_queue - 0.05);
    EXPECT_NE(scan->passengers[a.k]->position(), a.queue_spot);
    until(a.at_queue + 0.05);
    EXPECT_EQ(scan->passengers[a.k]->position(), a.queue_spot);
    EXPECT_EQ(scan->passengers[a.k]->local_z(), a.z);
    // The carried bag is on the belt now.
    EXPECT_EQ(skeleton(a.k)->slot_alpha("Side_1"), 0.0f);
  }
  EXPECT_EQ(skeleton(1)->slot_alpha("side_2"), 0.0f);
  constexpr eng::Vec2f kStops[6] = {{}, {299, 266}, {254, 268}, {316, 276}, {230, 274}, {327, 295}};
  for (int b = 1; b <= 5; ++b) {
    EXPECT_TRUE(scan->bags[b]->visible()) << b;
    EXPECT_EQ(scan->bags[b]->position(), kStops[b]) << b;
  }
}

// ---- the scan ----

TEST_F(ScannerTest, TheButtonArmsTwoSecondsIntoTheTurn) {
  until(kFirstTurn + 1.9);
  tap(scan->button);
  EXPECT_EQ(plays("ultrasound_scan.mp3"), 0);
  EXPECT_EQ(scan->button->picture(), "luggage_button_off.png");
  // Bags in the bag machine, the passenger in the body scanner.
  EXPECT_EQ(scan->bags[1]->position(), eng::Vec2f(282, 160));
  EXPECT_EQ(scan->bags[2]->position(), eng::Vec2f(280, 208));
  EXPECT_EQ(scan->passengers[1]->position(), eng::Vec2f(774, 76));
  EXPECT_EQ(scan->passengers[1]->local_z(), 11);
  EXPECT_EQ(skeleton(1)->current(1)->animation, "Idle");
  until(kFirstTurn + 2.05);
  EXPECT_EQ(scan->button->opacity(), 255);
  tap(scan->button);
  EXPECT_EQ(plays("ultrasound_scan.mp3"), 1);
  EXPECT_EQ(scan->button->opacity(), 254);
  EXPECT_EQ(scan->button->picture(), "luggage_button_on.png");
  EXPECT_FALSE(h.dispatcher_enabled());
}

TEST_F(ScannerTest, TheScanSweepsAndShowsBothItems) {
  until(kFirstTurn + 2.05);
  tap(scan->button);
  const double tapped = started_at("ultrasound_scan.mp3");
  EXPECT_GT(scan->red_lights[1]->running_actions(), 0);
  EXPECT_EQ(scan->green_lights[2]->running_actions(), 0);
  EXPECT_EQ(scan->green_lights[2]->picture(), "green_light_glow_1.png");
  // The panels first reach their first end, then sweep between the two ends.
  until(tapped + 0.45);
  EXPECT_FALSE(scan->body_panel->visible());
  until(tapped + 0.5);
  EXPECT_EQ(scan->bag_panel->position(), eng::Vec2f(115, 310));
  until(tapped + 1.0);
  EXPECT_EQ(scan->bag_panel->position(), eng::Vec2f(115, 150));
  EXPECT_TRUE(scan->body_panel->visible());
  until(tapped + 1.5);
  EXPECT_EQ(scan->bag_panel->position(), eng::Vec2f(115, 310));
  EXPECT_EQ(scan->body_panel->position(), eng::Vec2f(782, 120));
  until(tapped + 2.05);
  EXPECT_TRUE(scan->bag_items[1]->visible());
  EXPECT_TRUE(scan->body_items[1]->visible());
  EXPECT_EQ(scan->bag_items[1]->color(), eng::Rgb(100, 100, 100));
  EXPECT_FALSE(scan->bag_items[2]->visible());
  until(tapped + 2.5);
  EXPECT_EQ(scan->body_panel->position(), eng::Vec2f(782, 520));

  until(tapped + 5.05);
  EXPECT_EQ(scan->bag_items[1]->color(), eng::Rgb(255, 255, 255));
  EXPECT_FALSE(scan->body_panel->visible());
  EXPECT_FALSE(h.dispatcher_enabled());
  until(tapped + 5.55);
  EXPECT_EQ(scan->bag_panel->position(), eng::Vec2f(-443, 370));
  until(tapped + 6.15);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(tapped + 6.25);
  EXPECT_TRUE(h.dispatcher_enabled());
  // The items pulse until they are taken.
  EXPECT_GT(scan->bag_items[1]->running_actions(), 0);
}

// ---- the items ----

TEST_F(ScannerTest, AnItemDropsTheMomentItTouchesTheBasket) {
  scan_turn();
  eng::Sprite* item = scan->bag_items[1];
  drag_item(item, h.touch_point(scan->basket_front), false);  // the finger stays down
  EXPECT_EQ(item->opacity(), 254);
  EXPECT_EQ(item->local_z(), 21);
  EXPECT_FLOAT_EQ(item->position().y, 112);
  EXPECT_GE(item->position().x, 520);
  EXPECT_LE(item->position().x, 573);
  EXPECT_EQ(scan->held_bag_item, 0);
  EXPECT_EQ(plays("tool_particle.mp3"), 1);
  h.touch_up(1, h.touch_point(scan->basket_front));
  h.step();
  EXPECT_EQ(item->opacity(), 254);

  // One item does not end the turn.
  EXPECT_EQ(scan->placed, 1);
  h.advance(1);
  EXPECT_EQ(scan->passengers[1]->position(), eng::Vec2f(774, 76));
  EXPECT_EQ(scan->scan_index, 1);
}

TEST_F(ScannerTest, AnItemLetGoElsewhereGoesHomeAndStopsPulsing) {
  scan_turn();
  eng::Sprite* item = scan->body_items[1];
  drag_item(item, window_of({700, 500}));
  EXPECT_EQ(item->position(), eng::Vec2f(776, 230));
  EXPECT_EQ(item->local_z(), 50);
  EXPECT_EQ(item->running_actions(), 0);
  EXPECT_EQ(scan->held_body_item, 0);
  EXPECT_EQ(scan->placed, 0);
  // Still there to take.
  into_basket(item);
  EXPECT_EQ(scan->placed, 1);
}

TEST_F(ScannerTest, TheSecondDropSendsThePassengerOut) {
  scan_turn();
  into_basket(scan->bag_items[1]);
  into_basket(scan->body_items[1]);
  const double out = dropped_at;
  EXPECT_EQ(scan->scan_index, 2);
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_FALSE(scan->scheduled("char_1_idel_animation"));
  EXPECT_TRUE(scan->scheduled("char_2_idel_animation"));
  EXPECT_GT(scan->green_lights[1]->running_actions(), 0);
  EXPECT_EQ(scan->red_lights[1]->running_actions(), 0);
  EXPECT_EQ(skeleton(1)->current(1)->animation, "Walk_2");
  until(out + 1.05);
  EXPECT_EQ(scan->passengers[1]->position(), eng::Vec2f(778, 4));
  EXPECT_EQ(scan->bags[1]->position(), eng::Vec2f(778, 163));
  until(out + 1.15);
  EXPECT_FALSE(scan->bags[1]->visible());
  EXPECT_FALSE(scan->bags[2]->visible());
  EXPECT_EQ(skeleton(1)->slot_alpha("Side_1"), 1.0f);
  // The next turn 3 s after the exit, touches back at 4 s, the button armed at 5 s.
  until(out + 3.05);
  EXPECT_EQ(scan->passengers[2]->local_z(), 11);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(out + 3.7);
  EXPECT_FALSE(scan->passengers[1]->visible());
  until(out + 3.95);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(out + 4.05);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(scan->button->opacity(), 254);
  until(out + 4.45);
  EXPECT_EQ(scan->passengers[2]->position(), eng::Vec2f(771, 72));
  until(out + 5.05);
  EXPECT_EQ(scan->button->opacity(), 255);
}

// ---- the level's end ----

TEST_F(ScannerTest, TheFourthPassengerEndsTheLevel) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    whole_turn(n);
    EXPECT_FALSE(h.store().get_bool("islevel4"));
  }
  whole_turn(4);
  const double last_drop = t();
  // Unlocked and flushed at the last drop.
  EXPECT_TRUE(h.store().get_bool("islevel4"));
  EXPECT_EQ(scan->scan_index, 4);
  EXPECT_TRUE(h.dispatcher_enabled());
  const int endings = plays("ending particle.mp3");
  until(last_drop + 2.05);
  EXPECT_EQ(plays("ending particle.mp3"), endings + 1);
  until(last_drop + 2.95);
  EXPECT_EQ(Popup_show_Count, 0);
  until(last_drop + 3.6);
  EXPECT_EQ(Popup_show_Count, 1);
  EXPECT_EQ(luaggage_view_setting->end_popup->position(), eng::Vec2f(0, 0));
  EXPECT_FLOAT_EQ(luaggage_view_setting->end_popup->scale_x(), 1.0f);
  // No fifth turn.
  h.advance(10);
  EXPECT_EQ(scan->button->opacity(), 254);
  EXPECT_EQ(scan->scan_index, 4);
}

// ---- idle ----

TEST_F(ScannerTest, IdleQueuesStayShortInALongWait) {
  // Nobody taps the button for ten minutes: the passengers idle on, in the queue and in the scanner.
  // The idle timers queue faster than the clips play; were the queue left to fill up to the
  // skeleton's own limit, that limit would drop each clip before its turn and the passengers would
  // stand frozen after a few minutes. So the queue stays short and something always plays.
  // The extra idle pairs are the only way to "Left_Cross_Down" and "Right_Cross_Up", drawn as two of
  // five pairs by timers that run at least every 3.4 s: they must show about that often, not be kept
  // out by the single clips.
  constexpr int kFrames = 10 * 60 * 60;
  int crosses[5] = {};
  std::optional<eng::TrackEntry> before[5];
  for (int frame = 0; frame < kFrames; ++frame) {
    h.step();
    for (int k = 1; k <= 4; ++k) {
      ASSERT_LE(skeleton(k)->queued_count(0), passenger::kIdleQueueMax) << k << " frame " << frame;
      const std::optional<eng::TrackEntry> now = skeleton(k)->current(0);
      const bool started =
          now && (!before[k] || before[k]->animation != now->animation || now->time < before[k]->time);
      if (started && (now->animation == "Left_Cross_Down" || now->animation == "Right_Cross_Up"))
        ++crosses[k];
      before[k] = now;
      if (t() < 30) continue;  // the walk in and the first turn
      ASSERT_TRUE(now.has_value()) << k << " frame " << frame;
      ASSERT_LT(now->time, 5.0) << k << " starts nothing after " << now->animation << " at " << t();
    }
  }
  const double pair_calls = (t() - 10) / 3.4;
  for (int k = 1; k <= 4; ++k) {
    EXPECT_GE(crosses[k], 0.8 * 0.4 * pair_calls) << "passenger " << k;
  }
  // One idle loop per passenger, still running.
  EXPECT_EQ(scan->background->running_actions(), 4);
}

// A character the loading screen could not cache leaves its passenger out; the scanner still plays.
class ScannerWithoutACharacterTest : public ScannerTest {
 protected:
  void SetUp() override {
    enter_scanner([] { CharacterSkeleRendererCache.erase("character_3"); });
  }
};

TEST_F(ScannerWithoutACharacterTest, TheLevelStillEnds) {
  EXPECT_EQ(skeleton(3), nullptr);
  for (int n = 1; n <= 4; ++n) whole_turn(n);
  EXPECT_TRUE(h.store().get_bool("islevel4"));
}

}  // namespace
