// Luggage loading: the car's arrival and the arrow, the drive's car animations and touch ends, the
// arrival at the plane, picking, dragging and dropping the five bags, and the level end.

#include "levels/departure/luggage_airport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/services/rng.h"
#include "levels/departure/road_fixture.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

const eng::Vec2f kHomes[6] = {{}, {144, 196}, {87, 200}, {45, 199}, {51, 276}, {122, 264}};

bool slot_shown(const eng::SkeletonNode* car, int bag) {
  return car->slot_alpha(eng::format("Bag/%d", bag)).value_or(-1) == 1.0f;
}

class LuggageTest : public road_test::RoadSceneTest<luggage_airport> {
 protected:
  // Driven to the plane, the finger lifted while touches were off, and touches back.
  void enter_arrived() {
    enter();
    hold_to_arrival();
    arrived = h.now();
    h.advance(3.05);
    ASSERT_TRUE(h.dispatcher_enabled());
  }
  bool panel_shown() const { return luggage_setting->gear_item->visible(); }

  // Finger 1 down on bag k where it rests (it is invisible there, drawn by the car).
  void take(int k) {
    h.touch_down(1, h.touch_point(scene->bags[k]));
    h.step();
  }
  // With finger 1 down: slides it so that the held bag's centre comes to a point of the scene layer.
  void carry_to(eng::Vec2f bag_at) {
    const eng::Vec2f finger{bag_at.x, bag_at.y - 20};
    h.touch_move(1, window(finger));
    h.step();
  }
  void drop() {
    h.touch_up(1, window(scene->touch_point));
    h.step();
  }
  // Takes bag k, carries it onto the drop area and lets go.
  void deliver(int k) {
    take(k);
    ASSERT_EQ(scene->selected_bag, k);
    carry_to(scene->drop_area->position());
    drop();
  }

  double arrived = 0;
};

// ---- the intro and the arrow ----

TEST_F(LuggageTest, TheCarPullsInAndTheArrowComesUpAfterTwoSecondsWithTheHandOnIt) {
  enter();
  EXPECT_EQ(scene->luggage_car->position(), eng::Vec2f(180, 102));
  EXPECT_EQ(scene->luggage_car->local_z(), 5);
  EXPECT_FLOAT_EQ(scene->luggage_car->time_scale(), 1.3f);
  EXPECT_EQ(scene->luggage_car->current(0)->animation, "Animation_1");
  EXPECT_EQ(scene->luggage_car->queued(0), std::vector<std::string>{"Idal"});
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(slot_shown(scene->luggage_car, k));
    EXPECT_FALSE(scene->bags[k]->visible());
    EXPECT_EQ(scene->bags[k]->position(), kHomes[k]);
    EXPECT_FLOAT_EQ(scene->bags[k]->scale_x(), 0.45f);
    EXPECT_EQ(scene->bags[k]->local_z(), 21);
    EXPECT_NE(scene->bags[k]->tag(), 10);
    // No bag's box on the car holds another bag's home.
    for (int j = 1; j <= 5; ++j) {
      if (j == k) continue;
      EXPECT_FALSE(scene->bags[k]->box().contains(kHomes[j])) << j;
    }
  }
  EXPECT_EQ(scene->world_layer->position(), eng::Vec2f(5812, 0));
  EXPECT_FALSE(scene->plane_hole->visible());
  EXPECT_EQ(scene->belt_loader->position(), eng::Vec2f(1500, 30));
  EXPECT_EQ(scene->belt_loader->parent(), scene->plane_layer);
  EXPECT_EQ(scene->police->position(), eng::Vec2f(130, 296));
  EXPECT_EQ(how_open, 0);
  EXPECT_FLOAT_EQ(scene->scale_x(), 0.85f);

  until(1.95);
  EXPECT_EQ(scene->arrow_button->opacity(), 0);
  until(2.05);
  EXPECT_EQ(scene->arrow_button->opacity(), 255);
  EXPECT_EQ(luggage_hand->hand->position(), eng::Vec2f(955, 450));
  EXPECT_EQ(luggage_hand->hand->opacity(), 0);
  until(3.3);
  EXPECT_GT(luggage_hand->hand->opacity(), 0);
}

TEST_F(LuggageTest, APressBeforeTheArrowIsUpDoesNothing) {
  enter();
  until(1.5);
  press_arrow();
  h.advance(0.4);
  EXPECT_EQ(scene->is_driving, 0);
  EXPECT_EQ(scene->distance, 5812);
  EXPECT_EQ(plays("car_run.mp3"), 0);
  // The finger still down when the arrow comes up does not start the car either.
  until(2.5);
  EXPECT_EQ(scene->is_driving, 0);
  lift();
}

TEST_F(LuggageTest, TheCarRunsWhileHeldAndIdlesWhenReleased) {
  enter();
  until(2.1);
  press_arrow();
  EXPECT_EQ(scene->luggage_car->current(0)->animation, "Run");
  EXPECT_TRUE(scene->luggage_car->current(0)->loop);
  EXPECT_EQ(luggage_hand->hand->position(), kParked);
  h.advance(1);
  lift();
  EXPECT_EQ(scene->luggage_car->current(0)->animation, "Idal");
  EXPECT_TRUE(scene->luggage_car->current(0)->loop);
}

// ---- touch ends ----

TEST_F(LuggageTest, EveryTouchEndStopsTheEngineSoundAndShowsThePanel) {
  enter();
  until(2.1);
  // With nothing played yet the id is 0: stopping it ends no clip.
  EXPECT_EQ(scene->car_sound_id, 0u);
  luggage_setting->Hide_Panal();
  const eng::EffectId other = h.audio().effect_play("tap button.mp3");
  tap_at({500, 600});
  EXPECT_TRUE(panel_shown());
  auto last_stop = [&] {
    for (auto it = h.audio().calls().rbegin(); it != h.audio().calls().rend(); ++it)
      if (it->kind == eng::AudioCall::Kind::effect_stop) return *it;
    return eng::AudioCall{};
  };
  EXPECT_EQ(last_stop().id, 0u);
  EXPECT_FALSE(last_stop().hit);
  EXPECT_TRUE(h.audio().playing(other));

  // A drive, then a lift elsewhere: the engine stops at once.
  press_arrow();
  const eng::EffectId engine = scene->car_sound_id;
  EXPECT_TRUE(h.audio().playing(engine));
  luggage_setting->Hide_Panal();
  tap_at({500, 600}, 2);
  EXPECT_FALSE(h.audio().playing(engine));
  EXPECT_TRUE(panel_shown());
  // The second finger's lift released the drive: the car stands until the arrow is pressed again.
  EXPECT_EQ(scene->is_driving, 0);
  const int at = scene->distance;
  h.advance(0.5);
  EXPECT_EQ(scene->distance, at);
  lift();

  // Long after the clip has ended, a new clip gets an id of its own that the next touch end spares.
  h.advance(15);
  const eng::EffectId later = h.audio().effect_play("tap button.mp3");
  EXPECT_NE(later, engine);
  tap_at({500, 600});
  EXPECT_EQ(last_stop().id, engine);
  EXPECT_FALSE(last_stop().hit);
  EXPECT_TRUE(h.audio().playing(later));
}

TEST_F(LuggageTest, ACancelledHoldStopsTheCarLikeALiftedFinger) {
  enter();
  until(2.1);
  press_arrow();
  h.advance(0.5);
  h.touch_cancel(1);
  h.step();
  EXPECT_EQ(scene->is_driving, 0);
  EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));
  EXPECT_EQ(scene->luggage_car->current(0)->animation, "Idal");
  EXPECT_EQ(scene->arrow_button->opacity(), 255);
  const int at = scene->distance;
  h.advance(0.5);
  EXPECT_EQ(scene->distance, at);
}

TEST_F(LuggageTest, AFingerStillOnTheArrowAtTheArrivalLosesItsLift) {
  enter();
  until(2.1);
  press_arrow();
  ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->position() == kParked; }, 12));
  const std::size_t calls = h.audio().calls().size();
  luggage_setting->Hide_Panal();
  // Touches are off: the lift never reaches the scene.
  lift();
  EXPECT_FALSE(panel_shown());
  EXPECT_EQ(h.audio().calls().size(), calls);
  h.advance(3.1);
  ASSERT_TRUE(h.dispatcher_enabled());
  // Nothing came of it: the arrow stays parked, nothing drives, no bag is held.
  EXPECT_EQ(scene->distance, 132);
  EXPECT_EQ(scene->is_driving, 0);
  EXPECT_EQ(scene->selected_bag, 0);
  EXPECT_EQ(scene->arrow_button->opacity(), 0);
}

// ---- the arrival ----

TEST_F(LuggageTest, AtThePlaneTheHoldOpensTheBeltLoaderRollsUpAndTheHintShowsTheWay) {
  enter();
  const int praised = praises();
  hold_to_arrival();
  EXPECT_EQ(scene->distance, 132);
  EXPECT_EQ(praises(), praised + 1);
  EXPECT_EQ(scene->luggage_car->current(0)->animation, "End");
  EXPECT_EQ(scene->luggage_car->queued(0), std::vector<std::string>{"Idal"});
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(scene->bags[k]->tag(), 10);
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_EQ(luggage_hand->hand->position(), eng::Vec2f(123, 266));

  h.advance(0.95);
  EXPECT_FALSE(scene->plane_hole->visible());
  h.advance(0.1);
  EXPECT_TRUE(scene->plane_hole->visible());
  EXPECT_EQ(scene->belt_loader->position(), eng::Vec2f(828, 30));
  EXPECT_EQ(scene->world_layer->position(), eng::Vec2f(132, 0));
  h.advance(1.9);
  EXPECT_FALSE(h.dispatcher_enabled());
  h.advance(0.1);
  EXPECT_TRUE(h.dispatcher_enabled());
  // The hand moves from the car to the drop area.
  ASSERT_TRUE(h.run_until([&] { return luggage_hand->hand->position().x > 800; }, 3));
  EXPECT_GT(luggage_hand->hand->opacity(), 0);
}

TEST_F(LuggageTest, NoBagCanBeTakenBeforeTheArrival) {
  enter();
  until(2.1);
  for (int k = 1; k <= 5; ++k) {
    take(k);
    EXPECT_EQ(scene->selected_bag, 0);
    EXPECT_FALSE(scene->bags[k]->visible());
    drop();
  }
}

// ---- the bags ----

TEST_F(LuggageTest, ATakenBagIsLiftedOffTheCarAndFollowsTheFingerTwentyAbove) {
  enter_arrived();
  const int taps = plays("tap button.mp3");
  take(4);
  EXPECT_EQ(scene->selected_bag, 4);
  EXPECT_TRUE(scene->bags[4]->visible());
  EXPECT_FLOAT_EQ(scene->bags[4]->scale_x(), 1.0f);
  EXPECT_EQ(scene->bags[4]->local_z(), 50);
  EXPECT_FALSE(slot_shown(scene->luggage_car, 4));
  EXPECT_TRUE(slot_shown(scene->luggage_car, 5));
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_FALSE(panel_shown());
  EXPECT_EQ(luggage_hand->hand->position(), kParked);

  // A second finger takes nothing.
  h.touch_down(2, h.touch_point(scene->bags[5]));
  h.step();
  EXPECT_EQ(scene->selected_bag, 4);
  EXPECT_FALSE(scene->bags[5]->visible());

  h.touch_move(1, window({400, 300}));
  h.step();
  EXPECT_NEAR(scene->bags[4]->position().x, 400, 0.01);
  EXPECT_NEAR(scene->bags[4]->position().y, 320, 0.01);
  h.touch_up(2, window({400, 300}));
  h.step();
  // That lift was a touch end too: the bag went back to the car.
  EXPECT_EQ(scene->selected_bag, 0);
  EXPECT_EQ(scene->bags[4]->position(), kHomes[4]);
  drop();
}

TEST_F(LuggageTest, AMissedDropReturnsTheBagToTheCarAndItCanBeTakenAgain) {
  enter_arrived();
  const int puts = plays("Put Sound.mp3");
  take(2);
  carry_to({500, 400});
  drop();
  EXPECT_EQ(scene->selected_bag, 0);
  EXPECT_FALSE(scene->bags[2]->visible());
  EXPECT_FLOAT_EQ(scene->bags[2]->scale_x(), 0.45f);
  EXPECT_EQ(scene->bags[2]->local_z(), 21);
  EXPECT_EQ(scene->bags[2]->position(), kHomes[2]);
  EXPECT_EQ(scene->bags[2]->opacity(), 255);
  EXPECT_TRUE(slot_shown(scene->luggage_car, 2));
  EXPECT_EQ(plays("Put Sound.mp3"), puts);
  EXPECT_EQ(scene->bag_count, 1);

  take(2);
  EXPECT_EQ(scene->selected_bag, 2);
  drop();
}

TEST_F(LuggageTest, ADropCountsWhenTheBagsBoxMeetsTheDropArea) {
  enter_arrived();
  const eng::Rect2f area = scene->drop_area->box();
  // The turned picture: wider than tall, holding the end of the hint's move.
  EXPECT_GT(area.w, area.h);
  EXPECT_TRUE(area.contains({856, 208}));
  struct Case {
    float gap;  // from the bag's right edge to the area's left edge
    bool hit;
  };
  for (const Case c : {Case{1, false}, Case{-1, true}}) {
    SCOPED_TRACE(c.gap);
    take(1);
    // Placed exactly by its centre; the lift does not move it.
    scene->bags[1]->set_position({area.min_x() - 45 - c.gap, area.centre().y});
    drop();
    EXPECT_EQ(scene->bags[1]->opacity() == 254, c.hit);
  }
}

TEST_F(LuggageTest, ADeliveredBagRidesUpTheBeltAndCannotBeTakenAgain) {
  enter_arrived();
  const int praised = praises();
  deliver(3);
  EXPECT_EQ(plays("Put Sound.mp3"), 1);
  EXPECT_EQ(praises(), praised + 1);
  EXPECT_EQ(scene->bag_count, 2);
  eng::Sprite* bag = scene->bags[3];
  EXPECT_EQ(bag->opacity(), 254);
  EXPECT_EQ(bag->local_z(), 21);
  EXPECT_EQ(bag->position(), eng::Vec2f(919, 165));
  EXPECT_EQ(scene->belt_loader->queued(0), (std::vector<std::string>{"Animation", "Idle"}));
  EXPECT_TRUE(slot_shown(scene->luggage_car, 3) == false);

  // Riding: neither the moving bag nor its old place on the car gives it back.
  take(3);
  EXPECT_EQ(scene->selected_bag, 0);
  drop();
  h.touch_down(1, h.touch_point(bag));
  h.step();
  EXPECT_EQ(scene->selected_bag, 0);
  drop();

  // The step burst 2 s after the drop, over the belt.
  const int bursts = plays("tool_particle.mp3");
  h.advance(2.05);
  EXPECT_EQ(plays("tool_particle.mp3"), bursts + 1);
  EXPECT_FALSE(bag->visible());
  EXPECT_EQ(bag->position(), eng::Vec2f(959.6f, 349));
  EXPECT_FLOAT_EQ(bag->scale_x(), 0.2f);
  // Delivered: taken no more.
  h.touch_down(1, h.touch_point(bag));
  h.step();
  EXPECT_EQ(scene->selected_bag, 0);
  drop();
}

TEST_F(LuggageTest, TheFiveBagsInAnyOrderEndTheLevel) {
  const std::vector<std::vector<int>> orders = {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {3, 1, 5, 2, 4}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    // Each order on a first run's store.
    h.store().preload({});
    enter_arrived();
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_FALSE(h.store().get_bool("islevel7"));
      deliver(order[i]);
      EXPECT_EQ(scene->bag_count, int(i) + 2);
    }
    EXPECT_TRUE(h.store().get_bool("islevel7"));
    h.new_run();
  }
}

// ---- the level end ----

TEST_F(LuggageTest, TheFifthBagUnlocksLevelSevenAtOnceAndThePopupOpensSixSecondsLater) {
  enter_arrived();
  for (int k = 1; k <= 4; ++k) deliver(k);
  const std::size_t store_at = h.store().log().size();
  const int popups = Popup_show_Count;
  deliver(5);
  const double last_drop = h.now();
  EXPECT_EQ(scene->bag_count, 6);
  // Written and flushed in the frame of the drop.
  std::vector<std::string> lines = h.store().log_lines();
  lines.erase(lines.begin(), lines.begin() + long(store_at));
  EXPECT_EQ(lines, (std::vector<std::string>{"islevel7=true", "flush"}));

  // The hold closes, the belt loader drives off, then the car.
  h.advance(2.15);
  EXPECT_FALSE(scene->plane_hole->visible());
  h.advance(2);
  EXPECT_EQ(scene->belt_loader->position(), eng::Vec2f(1214, 30));
  EXPECT_EQ(scene->luggage_car->position(), eng::Vec2f(180, 102));
  h.advance(0.5);
  EXPECT_EQ(scene->luggage_car->current(0)->animation, "Run");
  const int endings = plays("ending particle.mp3");
  h.advance(last_drop + 5.02 - h.now());
  EXPECT_EQ(plays("ending particle.mp3"), endings + 1);
  EXPECT_EQ(Popup_show_Count, popups);
  h.advance(1);
  EXPECT_EQ(Popup_show_Count, popups + 1);
  // The car has left the screen 6.5 s after the drop.
  h.advance(0.5);
  EXPECT_EQ(scene->luggage_car->position(), eng::Vec2f(1500, 102));

  // Touches afterwards only bring the panel's buttons back.
  luggage_setting->Hide_Panal();
  for (int k = 1; k <= 5; ++k) {
    take(k);
    EXPECT_EQ(scene->selected_bag, 0);
    drop();
  }
  EXPECT_TRUE(panel_shown());
  EXPECT_EQ(scene->bag_count, 6);
}

struct GestureCase {
  int drawn;
  const char* gesture;
};

TEST_F(LuggageTest, ThePoliceOfficerGesturesEveryFewSecondsAndIdlesAgain) {
  constexpr GestureCase kGestures[] = {
      {1, "Animation_6"}, {2, "Animation_3"}, {3, "Animation_4"}, {4, "Animation_5"}, {5, "Animation_6"},
  };
  // The timer's interval (3 to 5 s) is drawn once at creation, then one gesture per tick.
  enter([&] {
    eng::Rng::get().queue_int({4});
    for (const GestureCase& c : kGestures) eng::Rng::get().queue_int({c.drawn});
  });
  EXPECT_EQ(scene->police->current(0)->animation, "Animation_1");
  for (const GestureCase& c : kGestures) {
    SCOPED_TRACE(c.drawn);
    until(4.0 * c.drawn + 0.05);
    EXPECT_EQ(scene->police->current(0)->animation, c.gesture);
    EXPECT_FALSE(scene->police->current(0)->loop);
    EXPECT_EQ(scene->police->queued(0), std::vector<std::string>{"Animation_1"});
  }
}

}  // namespace
