// Bus boarding: the walk-up and the boarding, taps that come too early, the drive's tyres and the
// arrival at the plane, getting out with the bus handed to the apron, the pass, the boarding of the
// plane with the level end, and the idle loops over a long wait.

#include "levels/departure/passonger_airport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/services/rng.h"
#include "engine/skeleton/skeleton_node.h"
#include "levels/departure/road_fixture.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

class BusTest : public road_test::RoadSceneTest<passonger_airport> {
 protected:
  eng::SkeletonNode* traveller() const { return scene->passengers[1]; }
  eng::Vec2f on_screen(const eng::Node* node) const { return node->parent()->to_world(node->position()); }

  // The tap on the door once the passenger waits there.
  void board() {
    enter();
    until(3.05);
    ASSERT_EQ(scene->bus_door->opacity(), 255);
    tap_on(scene->bus_door);
    boarded = h.now();
  }
  // Boarded and driven to the plane without a break; touches are off until 4 s after the arrival.
  void drive() {
    board();
    hold_to_arrival();
    arrived = h.now();
  }
  // The door tapped again once touches are back.
  void get_out() {
    drive();
    h.advance(4.05);
    ASSERT_TRUE(h.dispatcher_enabled());
    ASSERT_EQ(scene->bus_door->opacity(), 253);
    tap_on(scene->bus_door);
    got_out = h.now();
  }
  // Until the passenger waits by the plane.
  void wait_by_plane() {
    get_out();
    ASSERT_TRUE(h.run_until([&] { return scene->pass_picture->tag() == 10; }, 10));
  }
  void hand_over() {
    wait_by_plane();
    tap_on(scene->thinking_popup);
    ASSERT_EQ(scene->pass_picture->tag(), 55);
  }
  void board_plane() {
    hand_over();
    tap_on(traveller());
    ASSERT_EQ(traveller()->tag(), 500);
    boarded_plane = h.now();
  }

  double boarded = 0, arrived = 0, got_out = 0, boarded_plane = 0;
};

// ---- the stage ----

TEST_F(BusTest, ThePassengerWalksUpToTheBusWhereTheDoorWaitsForATap) {
  enter();
  EXPECT_EQ(how_open, 1);
  EXPECT_EQ(scene->bus_layer->parent(), scene);
  EXPECT_EQ(scene->bus_layer->position(), eng::Vec2f(0, 0));
  EXPECT_EQ(scene->bus_door->opacity(), 254);
  EXPECT_EQ(scene->bus_door->picture(), "Door_Close.png");
  EXPECT_EQ(scene->bus_door->position(), eng::Vec2f(407.5f, 378.5f));
  const eng::Vec2f seats[5] = {{}, {}, {511, 318}, {628, 318}, {213, 324}};
  for (int k = 2; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(scene->passengers[k]->parent(), scene->bus_layer);
    EXPECT_EQ(scene->passengers[k]->position(), seats[k]);
    EXPECT_FLOAT_EQ(scene->passengers[k]->scale_x(), 0.18f);
    for (const char* slot : {"Bag_1", "Bag_2", "Tolls_1", "bubble", "Side_1"})
      EXPECT_EQ(scene->passengers[k]->slot_alpha(slot), 0.0f) << slot;
    EXPECT_EQ(scene->passengers[k]->slot_alpha("Bag_3"), 1.0f);
  }
  for (const char* slot : {"Bag_3", "Bag_4", "side_2"}) EXPECT_EQ(traveller()->slot_alpha(slot), 0.0f);
  EXPECT_EQ(scene->bus_driver->position(), eng::Vec2f(839, 303));
  EXPECT_EQ(scene->tyres[0]->position(), eng::Vec2f(280, 272));
  EXPECT_EQ(scene->tyres[1]->position(), eng::Vec2f(709, 272));
  EXPECT_EQ(scene->arrow_button->position(), eng::Vec2f(955, 190));
  EXPECT_EQ(scene->takeoff_view->current(0)->animation, "Animation_0");
  EXPECT_EQ(scene->plane_door->picture(), "plane_door_open.png");
  EXPECT_EQ(scene->pass_picture->tag(), 5000);
  EXPECT_EQ(scene->thinking_popup->tag(), 50);

  EXPECT_EQ(traveller()->current(0)->animation, "Side_Walk_2");
  until(2.95);
  EXPECT_EQ(scene->bus_door->opacity(), 254);
  until(3.05);
  EXPECT_EQ(traveller()->position(), eng::Vec2f(418, 120));
  EXPECT_EQ(scene->bus_door->opacity(), 255);
  // Idling at the door: a side idle queued every second.
  EXPECT_EQ(traveller()->current(0)->animation.rfind("Side_Idle", 0), 0u);
  until(3.3);
  EXPECT_GT(passonger_hand->hand->opacity(), 0);
  EXPECT_EQ(passonger_hand->hand->position(), eng::Vec2f(411, 409));
  // The door's box holds the hint.
  EXPECT_TRUE(scene->bus_door->box().contains({411, 409}));
}

TEST_F(BusTest, AtTheDoorTapThePassengerClimbsInAndSitsAndTheArrowComesUpSevenSecondsLater) {
  board();
  const int praised = praises();
  EXPECT_EQ(scene->bus_door->opacity(), 254);
  EXPECT_EQ(traveller()->opacity(), 254);
  EXPECT_EQ(scene->bus_door->picture(), "Door_Open.png");
  EXPECT_EQ(traveller()->current(0)->animation, "Back_Walk_2");
  h.advance(4.0);
  EXPECT_EQ(scene->bus_door->picture(), "Door_Close.png");
  EXPECT_EQ(traveller()->local_z(), 3);
  EXPECT_FLOAT_EQ(traveller()->scale_x(), -0.15f);
  EXPECT_EQ(traveller()->current(0)->animation, "Side_Walk_2");
  h.advance(2.05);
  EXPECT_EQ(traveller()->position(), eng::Vec2f(291, 324));
  EXPECT_FLOAT_EQ(traveller()->scale_x(), 0.18f);
  EXPECT_EQ(traveller()->opacity(), 255);
  EXPECT_EQ(praises(), praised);

  h.advance(boarded + 6.95 - h.now());
  EXPECT_EQ(scene->arrow_button->opacity(), 0);
  h.advance(0.1);
  EXPECT_EQ(scene->arrow_button->opacity(), 255);
  h.advance(1.2);
  EXPECT_GT(passonger_hand->hand->opacity(), 0);
  EXPECT_EQ(passonger_hand->hand->position(), eng::Vec2f(955, 190));
}

// ---- taps at the wrong time ----

struct EarlyTap {
  const char* when;
  const char* target;
};

TEST_F(BusTest, TapsThatComeTooEarlyDoNothing) {
  const EarlyTap kCases[] = {
      {"walking up", "door"},
      {"boarding", "door"},
      {"boarding", "arrow"},
      {"paused on the way", "door"},
      {"out at the plane", "thought"},
      {"waiting by the plane", "passenger"},
      {"boarding the plane", "passenger"},
  };
  for (const EarlyTap& c : kCases) {
    SCOPED_TRACE(std::string(c.when) + ", " + c.target);
    const std::string when = c.when;
    if (when == "walking up") {
      enter();
      until(2.0);
    } else if (when == "boarding") {
      board();
      h.advance(1);
    } else if (when == "paused on the way") {
      board();
      ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->opacity() == 255; }, 8));
      press_arrow();
      h.advance(2);
      lift();
    } else if (when == "out at the plane") {
      get_out();
      // The pass is not yet waiting: 4.5 s after the bus is left behind.
      h.advance(5 + 4.3);
      ASSERT_EQ(scene->pass_picture->tag(), 5000);
    } else if (when == "waiting by the plane") {
      wait_by_plane();
    } else {
      board_plane();
    }
    const std::string target = c.target;
    const eng::Node* node = traveller();
    if (target == "door") node = scene->bus_door;
    if (target == "arrow") node = scene->arrow_button;
    if (target == "thought") node = scene->thinking_popup;
    const int door = scene->bus_door->opacity(), pass = scene->pass_picture->tag();
    const int tag = traveller()->tag(), distance = scene->distance, praised = praises();
    const int taps = plays("tap button.mp3");
    const std::size_t writes = h.store().log().size();
    tap_on(node);
    EXPECT_EQ(scene->bus_door->opacity(), door);
    EXPECT_EQ(scene->pass_picture->tag(), pass);
    EXPECT_EQ(traveller()->tag(), tag);
    EXPECT_EQ(scene->distance, distance);
    EXPECT_EQ(scene->is_driving, 0);
    EXPECT_EQ(praises(), praised);
    EXPECT_EQ(plays("tap button.mp3"), taps);
    EXPECT_EQ(h.store().log().size(), writes);
    h.new_run();
  }
}

// ---- the drive and the arrival ----

TEST_F(BusTest, TheTyresTurnWhileTheArrowIsHeldAndTheBusArrivesAfterFiftyNineSteps) {
  board();
  ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->opacity() == 255; }, 8));
  press_arrow();
  h.advance(0.4);
  // 90 degrees every 0.2 s.
  EXPECT_NEAR(scene->tyres[0]->rotation(), 180, 8);
  EXPECT_NEAR(scene->tyres[1]->rotation(), 180, 8);
  lift();
  const float stopped = scene->tyres[0]->rotation();
  h.advance(0.5);
  EXPECT_EQ(scene->tyres[0]->rotation(), stopped);
  EXPECT_EQ(scene->tyres[0]->running_actions(), 0);

  const int praised = praises();
  const int before_break = (5812 - scene->distance) / 80;
  EXPECT_EQ(before_break, 3);
  const double pressed = h.now();
  press_arrow();
  ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->position() == kParked; }, 12));
  lift();
  const double arrival = h.now();
  // 59 steps in all, the first of this hold at the press.
  EXPECT_NEAR(arrival - pressed, 0.15 * (59 - before_break - 1), 0.05);
  EXPECT_EQ(scene->distance, 1092);
  EXPECT_EQ(scene->tyres[0]->running_actions(), 0);
  EXPECT_EQ(scene->tyres[1]->running_actions(), 0);
  EXPECT_EQ(scene->bus_door->opacity(), 253);
  EXPECT_EQ(praises(), praised + 1);
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));

  // One second later the passenger walks along the bus to the door.
  h.advance(1.05);
  EXPECT_EQ(traveller()->opacity(), 254);
  EXPECT_EQ(traveller()->current(0)->animation, "Side_Walk_2");
  h.advance(2.0);
  EXPECT_EQ(traveller()->position(), eng::Vec2f(406, 340));
  EXPECT_EQ(traveller()->current(0)->animation, "Idle");
  // Touches back 4 s after the arrival, the hand on the door.
  h.advance(arrival + 3.95 - h.now());
  EXPECT_FALSE(h.dispatcher_enabled());
  h.advance(0.1);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(passonger_hand->hand->position(), eng::Vec2f(407, 386));
  EXPECT_TRUE(scene->bus_door->box().contains({407, 386}));
}

// ---- getting out and the walk to the plane ----

TEST_F(BusTest, GettingOutTheBusIsLeftOnTheApronAndThePassengerStaysOnTheScreen) {
  get_out();
  EXPECT_EQ(scene->bus_door->opacity(), 252);
  EXPECT_EQ(traveller()->opacity(), 254);
  EXPECT_EQ(scene->bus_door->picture(), "Door_Open.png");
  EXPECT_EQ(traveller()->current(0)->animation, "Walk_2");
  h.advance(2.05);
  EXPECT_EQ(scene->bus_door->picture(), "Door_Close.png");

  // Frame by frame up to the hand-over, 5 s after the tap, as the walk out ends.
  eng::Vec2f passenger_before, bus_before;
  ASSERT_TRUE(h.run_until(
      [&] {
        if (traveller()->parent() == scene) return true;
        passenger_before = on_screen(traveller());
        bus_before = scene->bus_layer->to_world({0, 0});
        return false;
      },
      4));
  EXPECT_NEAR(h.now() - got_out, 5, 0.05);
  EXPECT_EQ(traveller()->current(0)->animation, "Side_Idle_EB");
  EXPECT_EQ(scene->bus_layer->parent(), scene->world_layer);
  EXPECT_EQ(scene->bus_layer->local_z(), 10);
  EXPECT_EQ(scene->bus_layer->position(), eng::Vec2f(-1010, 0));
  EXPECT_EQ(traveller()->parent(), scene);
  EXPECT_EQ(traveller()->local_z(), 10);
  EXPECT_EQ(traveller()->position(), eng::Vec2f(407, 101));
  // Within the last frame's step of its walk.
  EXPECT_NEAR(on_screen(traveller()).x, passenger_before.x, 1);
  EXPECT_NEAR(on_screen(traveller()).y, passenger_before.y, 1);
  // The bus moves 82 units to the right (narrowed on the screen), then scrolls away with the apron.
  EXPECT_NEAR(scene->bus_layer->to_world({0, 0}).x - bus_before.x, 82 * 0.85f, 0.01);

  // The view pans to the plane while the passenger walks to the waiting place.
  h.advance(4.5);
  EXPECT_EQ(scene->world_layer->position(), eng::Vec2f(0, 0));
  EXPECT_LT(on_screen(scene->bus_driver).x, 0);
  EXPECT_EQ(traveller()->position(), eng::Vec2f(103, 132));
  EXPECT_FLOAT_EQ(traveller()->scale_x(), 0.3f);
  EXPECT_EQ(scene->pass_picture->tag(), 10);
  EXPECT_FALSE(scene->thinking_popup->visible());
  h.advance(0.5);
  EXPECT_TRUE(scene->thinking_popup->visible());
  EXPECT_EQ(passonger_hand->hand->position(), eng::Vec2f(308, 512));
  EXPECT_TRUE(scene->thinking_popup->box().contains({308, 512}));
  // The thought and the waiting passenger do not meet, so one tap cannot do both.
  EXPECT_FALSE(scene->thinking_popup->box().meets(traveller()->box()));

  // The driver's and the seated passengers' loops go on with the bus.
  std::vector<eng::SkeletonNode*> looping = {scene->bus_driver, scene->passengers[2], scene->passengers[3],
                                             scene->passengers[4]};
  for (eng::SkeletonNode* s : looping) s->clear_tracks();
  h.advance(2.1);
  for (eng::SkeletonNode* s : looping) EXPECT_TRUE(s->current(0).has_value());
}

TEST_F(BusTest, TheThoughtAnswersFromFourAndAHalfSecondsThoughItShowsOnlyAtFive) {
  get_out();
  // The bus is left behind 5 s after the tap; the pass waits 4.5 s after that.
  h.advance(5 + 4.6);
  ASSERT_EQ(scene->pass_picture->tag(), 10);
  ASSERT_FALSE(scene->thinking_popup->visible());
  tap_on(scene->thinking_popup);
  EXPECT_EQ(scene->pass_picture->tag(), 55);
}

// ---- the pass and the plane ----

TEST_F(BusTest, TheTapOnTheThoughtHandsThePassOverAndTheTapOnThePassengerEndsTheLevel) {
  wait_by_plane();
  const int praised = praises();
  tap_on(scene->thinking_popup);
  EXPECT_EQ(scene->pass_picture->tag(), 55);
  EXPECT_EQ(traveller()->tag(), 50);
  EXPECT_EQ(praises(), praised + 1);
  EXPECT_TRUE(scene->pass_picture->visible());
  EXPECT_EQ(passonger_hand->hand->position(), eng::Vec2f(99, 229));
  // The hint blinks over the passenger, inside the passenger's box.
  EXPECT_TRUE(traveller()->box().contains({99, 229}));
  h.advance(0.65);
  EXPECT_FALSE(scene->pass_picture->visible());
  EXPECT_FALSE(scene->thinking_popup->visible());
  EXPECT_FALSE(h.store().get_bool("islevel8"));

  const std::size_t writes = h.store().log().size();
  const int popups = Popup_show_Count;
  tap_on(traveller());
  const double tapped = h.now();
  EXPECT_EQ(traveller()->tag(), 500);
  EXPECT_EQ(scene->takeoff_view->current(0)->animation, "Animation_1");
  std::vector<std::string> lines = h.store().log_lines();
  lines.erase(lines.begin(), lines.begin() + long(writes));
  EXPECT_EQ(lines, (std::vector<std::string>{"islevel8=true", "flush"}));
  EXPECT_EQ(praises(), praised + 2);

  // 9 s of walking up into the plane, the door closes 3 s later, the popup 13 s after the tap.
  h.advance(9.05);
  EXPECT_FALSE(traveller()->visible());
  EXPECT_EQ(scene->plane_door->picture(), "plane_door_open.png");
  h.advance(3.0);
  EXPECT_EQ(scene->plane_door->picture(), "plane_door_close.png");
  const int endings = plays("ending particle.mp3");
  EXPECT_EQ(Popup_show_Count, popups);
  h.advance(tapped + 13.05 - h.now());
  EXPECT_EQ(plays("ending particle.mp3"), endings + 1);
  EXPECT_EQ(Popup_show_Count, popups + 1);
}

TEST_F(BusTest, ReleasesNeverBringThePanelIn) {
  board();
  passonger_setting->Hide_Panal();
  ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->opacity() == 255; }, 8));
  press_arrow();
  h.advance(1);
  lift();
  tap_at({500, 600});
  EXPECT_FALSE(passonger_setting->gear_item->visible());
}

// ---- a long wait ----

TEST_F(BusTest, OverALongWaitTheIdleQueuesStayBoundedAndKeepPlaying) {
  // Clips longer than the loops' periods (1 s for the passengers, 2 s for the driver).
  enter([&] { lengthen_idle_clips(5); });
  expect_idle_queues_bounded(
      {scene->bus_driver, scene->passengers[2], scene->passengers[3], scene->passengers[4], traveller()}, 5);
}

}  // namespace
