// Seating by ticket: the cabin, the two travellers with their tickets and names, the seat taps, the
// touch lock of each entry, the door closing at the end, and a traveller left waiting for minutes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "levels/departure/ticket_view.h"
#include "shell/Hand_Indication.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/loading_add.h"
#include "shell/seated_fidget.h"
#include "shell/setting_panel.h"

namespace {

struct SeatRow {
  eng::Vec2f tap, aisle, seated;
  double walk;
};
// Seats 1 to 4 as a player sees them.
const SeatRow kSeatRows[5] = {
    {},
    {{63, 247}, {63, 16}, {59, 38}, 3},
    {{235, 239}, {245, 16}, {241, 38}, 2},
    {{778, 240}, {782, 16}, {778, 35}, 2},
    {{963, 243}, {951, 16}, {961, 35}, 3},
};
// The other seat of the pair a seat belongs to.
int other_of_pair(int seat) {
  return seat % 2 == 1 ? seat + 1 : seat - 1;
}

class TicketViewTest : public game_test::GameTest {
 protected:
  // As the map does it: the loading screen, then the router's fade. `before` runs once the loading
  // screen stands alone, just before the router builds the cabin.
  void enter(const std::function<void()>& before = {}) {
    launch_to_title();
    open_level(8);
    ASSERT_TRUE(h.run_until([&] { return scene<loading_add>() != nullptr && !h.in_transition(); }, 5));
    if (before) before();
    ASSERT_TRUE(h.run_until([&] { return scene<ticket_view>() != nullptr; }, 5));
    cabin = scene<ticket_view>();
    entered = h.now();
  }
  // The seats drawn for the two travellers, then the intervals of the two seated passengers' fidgets.
  void enter_with_seats(int first, int second, const std::function<void()>& also = {}) {
    enter([&] {
      eng::Rng::get().queue_int({first, second, 3, 4});
      if (also) also();
    });
  }

  // Seconds since the cabin's entry fade began.
  double t() const { return h.now() - entered; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }

  eng::Vec2f window_of(eng::Vec2f in_layer) const { return cabin->to_world(in_layer); }
  void tap_at(eng::Vec2f in_layer) {
    h.tap(window_of(in_layer));
    h.step();
  }
  int plays(const std::string& file) const { return eng::Audio::get().count_started(file); }
  int praises() const {
    int n = 0;
    for (int i = 1; i <= 7; ++i) n += plays(kPraiseClips[i]);
    return n;
  }

  // The seat named on traveller k's ticket, tapped once it is armed; returns the time of the tap.
  double take_seat(int k) {
    EXPECT_TRUE(
        h.run_until([&] { return cabin->seat_area[k]->opacity() == 255 && h.dispatcher_enabled(); }, 30));
    tap_at(kSeatRows[cabin->traveller_seat[k]].tap);
    EXPECT_EQ(cabin->seat_area[k]->opacity(), 254);
    return t();
  }
  // When traveller 2 comes in after traveller 1 was seated at `tapped`.
  double second_entry(double tapped) const { return tapped + kSeatRows[cabin->traveller_seat[1]].walk + 3; }

  bool popup_shown() const {
    return ticket_setting->end_popup->position() == eng::Vec2f(0, 0) &&
           ticket_setting->end_popup->scale_x() > 0;
  }

  ticket_view* cabin = nullptr;
  double entered = 0;
};

// ---- the stage ----

TEST_F(TicketViewTest, TheCabinIsBuiltOnTheLevelFrame) {
  enter_with_seats(2, 3);
  EXPECT_TRUE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 0);
  ASSERT_NE(ticket_hand, nullptr);
  ASSERT_NE(ticket_setting, nullptr);
  EXPECT_EQ(ticket_hand->parent(), cabin);
  EXPECT_EQ(ticket_hand->local_z(), 1000);
  EXPECT_EQ(ticket_setting->local_z(), 1001);
  EXPECT_FLOAT_EQ(cabin->scale_x(), 0.85f);
  EXPECT_EQ(cabin->anchor(), eng::Vec2f(0.5f, 1));
  EXPECT_EQ(cabin->background->picture(), "ticket_view_door_open_bg.png");

  // Four skeletons added once, from their own files, in the order the travellers and the seated need.
  int skeletons = 0;
  for (eng::Node* child : cabin->children())
    if (dynamic_cast<eng::SkeletonNode*>(child) != nullptr) ++skeletons;
  EXPECT_EQ(skeletons, 4);
  const char* files[5] = {"", "character_1.json", "character_4.json", "character_2.json", "character_3.json"};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    eng::SkeletonNode* c = cabin->characters[k];
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->data()->json_file(), files[k]);
    EXPECT_FLOAT_EQ(c->scale_x(), -0.3f);
    EXPECT_FLOAT_EQ(c->scale_y(), 0.3f);
    for (const char* slot : {"Bag_1", "Bag_2", "Tolls_1", "Side_1", "bubble"})
      EXPECT_EQ(c->slot_alpha(slot), 0.0f);
    EXPECT_EQ(c->slot_alpha("Bag_3"), k == 1 ? 0.0f : 1.0f);
  }
  EXPECT_FALSE(cabin->characters[2]->visible());
  EXPECT_EQ(cabin->characters[2]->position(), eng::Vec2f(514, 280));
  EXPECT_EQ(cabin->characters[2]->local_z(), 4);
  EXPECT_EQ(cabin->characters[2]->current(0)->animation, "Walk_2");
  const eng::Vec2f seated_at[5] = {{}, {}, {}, {146, 165}, {709, 142}};
  for (int k = 3; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(cabin->characters[k]->visible());
    EXPECT_EQ(cabin->characters[k]->position(), seated_at[k]);
    EXPECT_EQ(cabin->characters[k]->local_z(), 2);
    EXPECT_EQ(cabin->characters[k]->current(0)->animation, "Sitting_Happy");
    EXPECT_TRUE(cabin->characters[k]->current(0)->loop);
  }

  // The ticket waits off screen; its labels take the first name as set.
  EXPECT_EQ(cabin->ticket->position(), eng::Vec2f(1500, 130));
  EXPECT_FLOAT_EQ(cabin->ticket->scale_x(), 0.8f);
  const eng::Vec2f label_at[3] = {{}, {115, 126}, {374, 136}};
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    eng::Label* label = cabin->ticket_labels[i];
    EXPECT_EQ(label->parent(), cabin->ticket);
    EXPECT_EQ(label->position(), label_at[i]);
    EXPECT_EQ(label->font(), "cambria.ttf");
    EXPECT_FALSE(label->fallback_font());
    EXPECT_FLOAT_EQ(label->font_size(), 20);
    EXPECT_EQ(label->text_color(), eng::Rgb(0, 0, 0));
    // Level 8 played straight from the map: no name was typed.
    EXPECT_EQ(label->text(), "");
  }

  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cabin->seat_area[k]->picture(), "Dumy_chair.png");
    EXPECT_EQ(cabin->seat_area[k]->local_z(), -4);
    EXPECT_EQ(cabin->seat_area[k]->opacity(), 0);
  }
  EXPECT_TRUE(cabin->scheduled("char_3_idel_animation"));
  EXPECT_TRUE(cabin->scheduled("char_4_idel_animation"));
  EXPECT_FALSE(cabin->scheduled("char_1_idel_animation"));
}

TEST_F(TicketViewTest, SeatAreasKeepToTheirSeatAndHoldTheHint) {
  enter_with_seats(1, 3);
  const eng::Rect2f area = cabin->seat_area[1]->box();
  // Narrower than the space between the seats of either pair, tall enough for the blinking hand.
  EXPECT_LT(area.w, 172);
  EXPECT_GE(area.h, 110);
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    const eng::Vec2f p = kSeatRows[seat].tap;
    const eng::Rect2f box{p.x - area.w / 2, p.y - area.h / 2, area.w, area.h};
    EXPECT_TRUE(box.contains({p.x, p.y + 50}));
    EXPECT_FALSE(box.contains(kSeatRows[other_of_pair(seat)].tap));
  }
}

TEST_F(TicketViewTest, SeatedPassengersFidgetAtTheirOwnIntervals) {
  enter_with_seats(1, 4);
  eng::Rng::get().queue_int({5});
  until(3.05);
  // Interval 3 for passenger 3, whose fidget draws 5.
  EXPECT_EQ(cabin->characters[3]->current(0)->animation, "Sitting_Eating");
  EXPECT_FALSE(cabin->characters[3]->current(0)->loop);
  EXPECT_EQ(cabin->characters[3]->queued(0), std::vector<std::string>{"Sitting_Idle"});
  EXPECT_EQ(cabin->characters[4]->current(0)->animation, "Sitting_Happy");
  until(4.05);
  const std::string fidget = cabin->characters[4]->current(0)->animation;
  bool known = false;
  for (int i = 1; i <= 5; ++i) known = known || fidget == kSittingFidgets[i];
  EXPECT_TRUE(known) << fidget;
}

// ---- the seats, for every pair of draws ----

struct Draw {
  int first, second;
};

class TicketSeatsTest : public TicketViewTest, public ::testing::WithParamInterface<Draw> {};

TEST_P(TicketSeatsTest, EachTicketNamesItsSeatAndTheTravellerSitsThere) {
  const Draw d = GetParam();
  // Names that hold format signs still show as typed.
  enter_with_seats(d.first, d.second, [] {
    userName[1] = "50% %s Ann";
    userName[4] = "%d%n";
  });
  ASSERT_EQ(cabin->traveller_seat[1], d.first);
  ASSERT_EQ(cabin->traveller_seat[2], d.second);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(cabin->ticket_labels[i]->text(), "50% %s Ann");

  const int seats[3] = {0, d.first, d.second};
  double tapped = 0;
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const int seat = seats[k];
    const SeatRow& row = kSeatRows[seat];
    const double arrived = k == 1 ? 0 : second_entry(tapped);
    until(arrived + 3.6);
    EXPECT_EQ(cabin->ticket->picture(), "boy_ticket_" + std::to_string(seat) + ".png");
    EXPECT_EQ(cabin->ticket->position(), eng::Vec2f(813, 120));
    EXPECT_EQ(cabin->seat_area[k]->position(), row.tap);
    EXPECT_EQ(cabin->characters[k]->position(), (k == 1 ? eng::Vec2f(514, 60) : eng::Vec2f(514, 35)));
    EXPECT_FLOAT_EQ(cabin->characters[k]->scale_x(), -0.4f);

    // Armed at 5 s; the other seat of the pair never answers.
    until(arrived + 5.1);
    ASSERT_EQ(cabin->seat_area[k]->opacity(), 255);
    const int taps = plays("tap button.mp3");
    tap_at(kSeatRows[other_of_pair(seat)].tap);
    EXPECT_EQ(cabin->seat_area[k]->opacity(), 255);
    EXPECT_EQ(cabin->traveller, k);
    EXPECT_EQ(plays("tap button.mp3"), taps);

    tapped = take_seat(k);
    EXPECT_EQ(cabin->traveller, k + 1);
    EXPECT_EQ(plays("tap button.mp3"), taps + 1);
    EXPECT_EQ(cabin->characters[k]->current(0)->animation, "Side_Walk_2");
    EXPECT_FLOAT_EQ(cabin->characters[k]->scale_x(), k == 1 ? -0.4f : 0.4f);
    EXPECT_EQ(ticket_hand->hand->opacity(), 0);
    EXPECT_EQ(ticket_hand->round1->opacity(), 0);

    // The walk to the aisle takes the seat's time, then the traveller sits down a second later.
    until(tapped + row.walk - 0.1);
    EXPECT_NE(cabin->characters[k]->position(), row.aisle);
    until(tapped + row.walk + 0.05);
    EXPECT_EQ(cabin->characters[k]->position(), row.aisle);
    EXPECT_EQ(cabin->characters[k]->current(0)->animation, "Sitting_Idle_S");
    until(tapped + row.walk + 1.05);
    EXPECT_EQ(cabin->characters[k]->position(), row.seated);
    EXPECT_EQ(cabin->ticket->position(), eng::Vec2f(1500, 120));
  }
  // The second name came on both labels when traveller 1 sat down.
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(cabin->ticket_labels[i]->text(), "%d%n");
}

INSTANTIATE_TEST_SUITE_P(Pairs, TicketSeatsTest,
                         ::testing::Values(Draw{1, 3}, Draw{1, 4}, Draw{2, 3}, Draw{2, 4}),
                         [](const ::testing::TestParamInfo<Draw>& info) {
                           return "Seats" + std::to_string(info.param.first) + "And" +
                                  std::to_string(info.param.second);
                         });

TEST_F(TicketViewTest, TheSeatDrawsCoverAllFourSeats) {
  bool drawn[5] = {};
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    eng::Rng::get().seed(seed);
    const int first = eng::Rng::get().int_in(1, 2);
    const int second = eng::Rng::get().int_in(3, 4);
    drawn[first] = drawn[second] = true;
  }
  for (int seat = 1; seat <= 4; ++seat) EXPECT_TRUE(drawn[seat]) << seat;
  // And the scene draws them in that order from the engine's generator.
  enter([] { eng::Rng::get().seed(7); });
  eng::Rng::get().seed(7);
  const int first = eng::Rng::get().int_in(1, 2);
  EXPECT_EQ(cabin->traveller_seat[1], first);
  EXPECT_EQ(cabin->traveller_seat[2], eng::Rng::get().int_in(3, 4));
}

// ---- hints and the touch lock ----

TEST_F(TicketViewTest, HintsComeAtFourSecondsOverTheNamedSeat) {
  enter_with_seats(2, 4);
  until(3.9);
  EXPECT_EQ(ticket_hand->round1->opacity(), 0);
  until(4.6);
  EXPECT_EQ(ticket_hand->round1->color(), eng::Rgb(0, 173, 243));
  EXPECT_EQ(ticket_hand->round1->position(), eng::Vec2f(699, 78));
  EXPECT_EQ(ticket_hand->round1->opacity(), 255);
  EXPECT_EQ(ticket_hand->hand->position(), eng::Vec2f(235, 289));
  EXPECT_FLOAT_EQ(ticket_hand->hand->rotation(), 45);
  EXPECT_FLOAT_EQ(ticket_hand->hand->scale_x(), 0.5f);
  EXPECT_GT(ticket_hand->hand->opacity(), 0);
  // Where the hand blinks lies on the armed area.
  until(5.1);
  EXPECT_TRUE(cabin->seat_area[1]->box().contains(ticket_hand->hand->position()));
}

TEST_F(TicketViewTest, ATapWithinTheFirstFiveSecondsOfAnEntryDoesNothing) {
  enter_with_seats(1, 4);
  // The first traveller: touches come back with the end of the entry fade.
  until(0.5);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(1.05);
  EXPECT_TRUE(h.dispatcher_enabled());
  until(4.9);
  tap_at(kSeatRows[1].tap);
  EXPECT_EQ(cabin->seat_area[1]->opacity(), 0);
  EXPECT_EQ(cabin->traveller, 1);
  until(5.05);
  const double tapped = take_seat(1);

  // The second: touches off from its entry until 4 s later, and the seat armed only at 5 s.
  const double entry = second_entry(tapped);
  until(entry - 0.05);
  EXPECT_TRUE(h.dispatcher_enabled());
  until(entry + 0.05);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(entry + 3.9);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(entry + 4.05);
  EXPECT_TRUE(h.dispatcher_enabled());
  tap_at(kSeatRows[4].tap);
  EXPECT_EQ(cabin->seat_area[2]->opacity(), 0);
  EXPECT_EQ(cabin->traveller, 2);
  until(entry + 5.05);
  EXPECT_EQ(cabin->seat_area[2]->opacity(), 255);
  take_seat(2);
  EXPECT_EQ(cabin->traveller, 3);
}

// ---- the end ----

TEST_F(TicketViewTest, TheDoorClosesFourSecondsAfterTheLastTapAndThePopupFollows) {
  enter_with_seats(2, 3);
  take_seat(1);
  const double tapped = take_seat(2);
  h.store().clear_log();
  const int praised = praises();
  EXPECT_TRUE(cabin->scheduled("char_2_idel_animation"));

  until(tapped + 3.95);
  EXPECT_EQ(cabin->background->picture(), "ticket_view_door_open_bg.png");
  EXPECT_FALSE(h.store().get_bool("islevel9"));
  until(tapped + 4.05);
  EXPECT_EQ(cabin->background->picture(), "ticket_view_door_close_bg.png");
  EXPECT_EQ(h.store().log_lines(), (std::vector<std::string>{"islevel9=true", "flush"}));
  EXPECT_FALSE(popup_shown());
  until(tapped + 4.95);
  EXPECT_FALSE(popup_shown());
  EXPECT_EQ(praises(), praised);
  until(tapped + 5.1);
  EXPECT_TRUE(popup_shown());
  EXPECT_EQ(plays("ending particle.mp3"), 1);
  // The praise for the second traveller 2 s after it sits (a walk of 2 s to seat 3): with the popup.
  EXPECT_EQ(praises(), praised + 1);

  // Flushed: the next run's map has level 9 open.
  relaunch();
  EXPECT_TRUE(islevelOpen[9]);
}

TEST_F(TicketViewTest, LeavingWithinFourSecondsOfTheLastTapLeavesLevelNineLocked) {
  enter_with_seats(1, 3);
  take_seat(1);
  const double tapped = take_seat(2);
  until(tapped + 3.5);
  relaunch();
  EXPECT_FALSE(islevelOpen[9]);
}

// ---- a traveller left waiting ----

TEST_F(TicketViewTest, ATravellerLeftWaitingForMinutesKeepsABoundedQueueAndStillSits) {
  // Long standing clips, so the idle loop (one every 2 s) queues much faster than they play.
  enter_with_seats(2, 3, [this] {
    for (const char* clip : {"Down", "Happy", "Idle", "Left", "Right", "Idle_EB"})
      h.assets().skeleton("character_1.json").animations[clip] = 60;
  });
  std::size_t most = 0;
  while (t() < 620) {
    h.advance(10);
    most = std::max(most, cabin->characters[1]->queued_count(0));
  }
  EXPECT_EQ(most, eng::SkeletonNode::max_queued);
  EXPECT_EQ(cabin->characters[1]->queued_count(0), eng::SkeletonNode::max_queued);
  // The loop is still running, and a tap still seats the traveller.
  EXPECT_GT(cabin->background->running_actions(), 0);
  take_seat(1);
  EXPECT_EQ(cabin->characters[1]->queued_count(0), 0u);
  EXPECT_EQ(cabin->characters[1]->current(0)->animation, "Side_Walk_2");
  h.advance(2.1);
  EXPECT_EQ(cabin->background->running_actions(), 0);
  h.advance(3);
  EXPECT_EQ(cabin->characters[1]->position(), kSeatRows[2].seated);
}

}  // namespace
