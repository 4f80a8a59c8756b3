// The bus back to the terminal: the walk from the plane to the mirrored bus, the four changes of
// parent, the door tested where it is drawn, taps at the wrong times, the drive with its jump at the
// terminal, the idle loops, the walk into the terminal and the level end.

#include "levels/arrival/passonger_back_airport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_node.h"
#include "levels/departure/road_fixture.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

class BackTest : public road_test::RoadSceneTest<passonger_back_airport> {
 protected:
  eng::SkeletonNode* traveller() const { return scene->passengers[1]; }
  // Where a node's position shows in the window.
  static eng::Vec2f on_screen(const eng::Node* node) { return node->parent()->to_world(node->position()); }
  // The window point of a point of the scene layer.
  eng::Vec2f screen_of(eng::Vec2f in_scene) const { return scene->to_world(in_scene); }

  void out_of_plane() {
    enter();
    tap_on(scene->plane_door);
    plane_tapped = h.now();
    ASSERT_EQ(scene->plane_door->opacity(), 254);
  }
  // Until the passenger has been handed to the bus, 10 s after the plane door tap.
  void to_bus() {
    out_of_plane();
    ASSERT_TRUE(h.run_until([&] { return scene->bus_door->opacity() == 255; }, 11));
  }
  void board() {
    to_bus();
    tap_on(scene->bus_door);
    boarded = h.now();
    ASSERT_EQ(scene->bus_door->opacity(), 254);
  }
  void drive() {
    board();
    hold_to_arrival();
    arrived = h.now();
  }
  // Until the door can be tapped again at the terminal, 6 s after the arrival.
  void at_terminal() {
    drive();
    ASSERT_TRUE(h.run_until([&] { return scene->bus_door->opacity() == 252 && h.dispatcher_enabled(); }, 7));
  }
  void get_out() {
    at_terminal();
    tap_on(scene->bus_door);
    got_out = h.now();
    ASSERT_EQ(scene->bus_door->opacity(), 251);
  }

  // Steps frame by frame until `moved()` holds, keeping the screen place of `node` from the frame
  // before; returns it.
  eng::Vec2f screen_place_before(const eng::Node* node, const std::function<bool()>& moved, double timeout) {
    eng::Vec2f before = on_screen(node);
    EXPECT_TRUE(h.run_until(
        [&] {
          if (moved()) return true;
          before = on_screen(node);
          return false;
        },
        timeout));
    return before;
  }

  double plane_tapped = 0, boarded = 0, arrived = 0, got_out = 0;
};

// ---- the stage ----

TEST_F(BackTest, TheBusWaitsMirroredOutOfViewAndThePassengerUnseenInThePlanesDoorway) {
  enter();
  EXPECT_EQ(how_open, 0);
  EXPECT_EQ(scene->world_layer->position(), eng::Vec2f(176, 0));
  EXPECT_EQ(scene->distance, 1024);
  EXPECT_EQ(scene->bus_layer->parent(), scene->world_layer);
  EXPECT_EQ(scene->bus_layer->position(), eng::Vec2f(-1040, 0));
  EXPECT_EQ(scene->bus_layer->scale_x(), -1);
  EXPECT_EQ(scene->bus_door->position(), eng::Vec2f(449, 378));
  EXPECT_EQ(scene->bus_driver->position(), eng::Vec2f(872, 302));
  EXPECT_EQ(scene->tyres[0]->position(), eng::Vec2f(320, 272));
  EXPECT_EQ(scene->tyres[1]->position(), eng::Vec2f(750, 272));
  EXPECT_EQ(scene->arrow_button->position(), eng::Vec2f(69, 190));
  EXPECT_EQ(scene->arrow_button->scale_x(), -1);
  EXPECT_EQ(scene->police->position(), eng::Vec2f(213, 253));
  EXPECT_EQ(scene->plane_door->picture(), "plane_door_close.png");
  EXPECT_EQ(scene->airport_doors[0]->position(), eng::Vec2f(-4744, 599));
  EXPECT_EQ(scene->terminal_back->position(), eng::Vec2f(-4776, 644));
  for (int i = 0; i < hold_to_drive_road::kCloudCount; ++i) EXPECT_EQ(scene->clouds[i]->local_z(), 0);

  EXPECT_EQ(traveller()->parent(), scene);
  EXPECT_EQ(traveller()->local_z(), 6);
  EXPECT_EQ(traveller()->position(), eng::Vec2f(879, 411));
  EXPECT_FALSE(traveller()->visible());
  EXPECT_EQ(traveller()->current(0)->animation, "Idle");
  // The travelling passenger does not idle by the loop: nothing is queued on it.
  h.advance(4.5);
  EXPECT_TRUE(traveller()->queued(0).empty());
  // The seated ones do.
  for (int k = 2; k <= 4; ++k) EXPECT_TRUE(scene->passengers[k]->current(0).has_value()) << k;
  // The hand on the plane door from 1 s.
  EXPECT_EQ(passonger_back_hand->hand->position(), eng::Vec2f(876, 468));
  EXPECT_TRUE(h.world_box(scene->plane_door).contains(screen_of({876, 468})));
}

TEST_F(BackTest, ThePlaneDoorLetsThePassengerOutAndTheViewPansToTheBus) {
  out_of_plane();
  EXPECT_EQ(scene->plane_door->picture(), "plane_door_open.png");
  EXPECT_EQ(scene->takeoff_view->current(0)->animation, "Animation_1");
  h.advance(0.25);
  EXPECT_TRUE(traveller()->visible());
  EXPECT_EQ(traveller()->current(0)->animation, "Walk_2");
  h.advance(3.0);
  // Down at (865, 64), mirrored, and just setting off across to the bus.
  EXPECT_NEAR(traveller()->position().x, 865, 10);
  EXPECT_EQ(traveller()->position().y, 64);
  EXPECT_FLOAT_EQ(traveller()->scale_x(), -0.4f);
  EXPECT_EQ(traveller()->current(0)->animation, "Side_Walk_2_EB");
  h.advance(plane_tapped + 7.05 - h.now());
  EXPECT_EQ(scene->world_layer->position(), eng::Vec2f(1040, 0));
  // The bus layer now shows at the screen's offset 0.
  EXPECT_NEAR(scene->bus_layer->to_world({1024, 0}).x, scene->to_world({0, 0}).x, 0.01);
  EXPECT_EQ(traveller()->current(0)->animation, "Back_Walk_2");
  h.advance(2.0);
  EXPECT_EQ(traveller()->position(), eng::Vec2f(572, 235));
  EXPECT_EQ(traveller()->current(0)->animation, "Back_Idle");
  EXPECT_EQ(scene->bus_door->opacity(), 254);
  h.advance(plane_tapped + 10.05 - h.now());
  EXPECT_EQ(scene->bus_door->opacity(), 255);
  EXPECT_GT(passonger_back_hand->hand->opacity(), 0);
  EXPECT_EQ(passonger_back_hand->hand->position(), eng::Vec2f(572, 404));
}

// ---- the changes of parent ----

TEST_F(BackTest, EachChangeOfParentKeepsThePassengerOrTheBusInItsScreenPlace) {
  struct Case {
    const char* what;
    int stage;  // 1: into the bus, 2: the bus onto the screen, 3: out of the bus, 4: onto the apron
  };
  for (const Case c : {Case{"into the bus", 1}, Case{"the bus onto the screen", 2}, Case{"out of the bus", 3},
                       Case{"onto the apron", 4}}) {
    SCOPED_TRACE(c.what);
    eng::Vec2f before, after;
    if (c.stage == 1) {
      out_of_plane();
      before = screen_place_before(
          traveller(), [&] { return traveller()->parent() == scene->bus_layer; }, 11);
      EXPECT_EQ(traveller()->position(), eng::Vec2f(451, 235));
      EXPECT_EQ(traveller()->local_z(), 10);
      after = on_screen(traveller());
    } else if (c.stage == 2) {
      board();
      before = screen_place_before(
          scene->bus_door, [&] { return scene->bus_layer->parent() == scene; }, 8);
      EXPECT_NEAR(h.now() - boarded, 7, 0.05);
      EXPECT_EQ(scene->bus_layer->local_z(), 100);
      EXPECT_EQ(scene->bus_layer->position(), eng::Vec2f(0, 0));
      after = on_screen(scene->bus_door);
      // In the same frame the arrow has come up, before any press could come.
      EXPECT_EQ(scene->arrow_button->opacity(), 255);
    } else if (c.stage == 3) {
      get_out();
      before = screen_place_before(
          traveller(), [&] { return traveller()->parent() == scene; }, 6);
      EXPECT_EQ(traveller()->local_z(), 2000);
      EXPECT_FLOAT_EQ(traveller()->scale_x(), -0.3f);
      after = on_screen(traveller());
    } else {
      get_out();
      ASSERT_TRUE(h.run_until([&] { return traveller()->parent() == scene; }, 6));
      const double out = h.now();
      before = screen_place_before(
          traveller(), [&] { return traveller()->parent() == scene->world_layer; }, 3);
      // The 2.5 s walk ended just before.
      EXPECT_NEAR(h.now() - out, 2.51, 0.02);
      EXPECT_EQ(traveller()->position(), eng::Vec2f(-4720, 195));
      after = on_screen(traveller());
    }
    EXPECT_NEAR(after.x, before.x, 3);
    EXPECT_NEAR(after.y, before.y, 5);
    h.new_run();
  }
}

TEST_F(BackTest, TheBusDoorAnswersWhereItIsDrawnNotAtItsOwnX) {
  to_bus();
  // Mirrored: the door at x 449 shows at 1024 - 449 = 575 with the bus layer at the screen's origin.
  const eng::Vec2f drawn = scene->to_local(h.touch_point(scene->bus_door));
  EXPECT_NEAR(drawn.x, 575, 0.5);
  tap_at({449, 378});
  EXPECT_EQ(scene->bus_door->opacity(), 255);
  tap_at({575, 378});
  EXPECT_EQ(scene->bus_door->opacity(), 254);
}

// ---- taps at the wrong time ----

TEST_F(BackTest, TapsAtTheWrongTimeDoNothing) {
  struct Case {
    const char* when;
    const char* target;
  };
  const Case kCases[] = {
      {"after the plane door", "plane door"},
      {"before the hand-over", "bus door"},
      {"boarding", "bus door"},
      {"boarding", "arrow"},
      {"paused on the way", "bus door"},
      {"just arrived", "bus door"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.when) + ", " + c.target);
    const std::string when = c.when;
    if (when == "after the plane door") {
      out_of_plane();
      h.advance(0.5);
    } else if (when == "before the hand-over") {
      out_of_plane();
      h.advance(9.8);
    } else if (when == "boarding") {
      board();
      h.advance(3);
    } else if (when == "paused on the way") {
      board();
      ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->opacity() == 255; }, 8));
      press_arrow();
      h.advance(2);
      lift();
    } else {
      drive();
      // Touches are back 5 s after the arrival; the door answers only from 6 s.
      h.advance(5.5);
      ASSERT_TRUE(h.dispatcher_enabled());
      ASSERT_EQ(scene->bus_door->opacity(), 253);
    }
    const std::string target = c.target;
    const eng::Node* node = scene->bus_door;
    if (target == "plane door") node = scene->plane_door;
    if (target == "arrow") node = scene->arrow_button;
    const int plane = scene->plane_door->opacity(), door = scene->bus_door->opacity();
    const int distance = scene->distance, praised = praises(), taps = plays("tap button.mp3");
    const std::size_t writes = h.store().log().size();
    tap_on(node);
    EXPECT_EQ(scene->plane_door->opacity(), plane);
    EXPECT_EQ(scene->bus_door->opacity(), door);
    EXPECT_EQ(scene->distance, distance);
    EXPECT_EQ(scene->is_driving, 0);
    EXPECT_EQ(praises(), praised);
    EXPECT_EQ(plays("tap button.mp3"), taps);
    EXPECT_EQ(h.store().log().size(), writes);
    h.new_run();
  }
}

// ---- the drive ----

TEST_F(BackTest, HeldWithoutABreakTheBusReachesTheTerminalAfterFiftyOneStepsAndTheApronJumps) {
  board();
  ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->opacity() == 255; }, 8));
  const int praised = praises();
  press_arrow();
  const double pressed = h.now();
  EXPECT_EQ(scene->distance, 1104);
  EXPECT_GT(scene->tyres[0]->running_actions(), 0);
  ASSERT_TRUE(h.run_until([&] { return scene->arrow_button->position() == kParked; }, 10));
  const double arrival = h.now();
  EXPECT_NEAR(arrival - pressed, 0.15 * 50, 0.02);
  EXPECT_EQ(scene->distance, 5104);
  // Stopped and placed past the last target.
  EXPECT_EQ(scene->world_layer->position(), eng::Vec2f(5120.8f, 0));
  EXPECT_EQ(scene->world_layer->running_actions(), 0);
  EXPECT_NEAR(scene->to_local(scene->world_layer->to_world(scene->terminal_front->position())).x, 376.8,
              0.01);
  EXPECT_EQ(scene->bus_door->opacity(), 253);
  EXPECT_EQ(praises(), praised + 1);
  EXPECT_FALSE(h.dispatcher_enabled());

  // The finger is still down: its lift is lost, and nothing is left running.
  lift();
  h.advance(0.5);
  EXPECT_EQ(scene->world_layer->position(), eng::Vec2f(5120.8f, 0));
  EXPECT_FALSE(scene->scheduled("check_isrun"));
  EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));
  EXPECT_EQ(scene->tyres[0]->running_actions(), 0);
  EXPECT_EQ(scene->tyres[1]->running_actions(), 0);
  EXPECT_EQ(scene->arrow_button->running_actions(), 0);
  EXPECT_EQ(scene->is_driving, 0);

  // The passenger walks to the door from 2 s to 4 s; touches from 5 s; the door from 6 s.
  h.advance(arrival + 4.05 - h.now());
  EXPECT_EQ(traveller()->position(), eng::Vec2f(450, 345));
  EXPECT_EQ(traveller()->current(0)->animation, "Idle");
  EXPECT_GT(passonger_back_hand->hand->opacity(), 0);
  EXPECT_EQ(passonger_back_hand->hand->position(), eng::Vec2f(574, 399));
  EXPECT_FALSE(h.dispatcher_enabled());
  h.advance(1.0);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(scene->bus_door->opacity(), 253);
  h.advance(1.0);
  EXPECT_EQ(scene->bus_door->opacity(), 252);
}

// ---- the idle loops ----

TEST_F(BackTest, TheSeatedPassengersStopIdlingAtTheArrivalAndTheDriverGoesOnToTheEnd) {
  drive();
  std::vector<eng::SkeletonNode*> seated = {scene->passengers[2], scene->passengers[3], scene->passengers[4]};
  for (eng::SkeletonNode* s : seated) s->clear_tracks();
  scene->bus_driver->clear_tracks();
  h.advance(2.5);
  for (eng::SkeletonNode* s : seated) EXPECT_FALSE(s->current(0).has_value());
  EXPECT_TRUE(scene->bus_driver->current(0).has_value());

  // Past the bus's change of parent and off along the road: the driver still idles.
  h.advance(4);
  tap_on(scene->bus_door);
  ASSERT_EQ(scene->bus_door->opacity(), 251);
  h.advance(8);
  scene->bus_driver->clear_tracks();
  h.advance(2.1);
  EXPECT_TRUE(scene->bus_driver->current(0).has_value());
}

TEST_F(BackTest, OverALongWaitTheIdleQueuesStayBoundedAndKeepPlaying) {
  // Clips much longer than the loops' 2 s periods; the seated passengers and the driver idle from the
  // start.
  enter([&] { lengthen_idle_clips(10); });
  expect_idle_queues_bounded(
      {scene->bus_driver, scene->passengers[2], scene->passengers[3], scene->passengers[4]}, 2);
}

// ---- into the terminal ----

TEST_F(BackTest, GettingOutTheBusDrivesOffTheDoorsSlideAndTheLevelEndsInTheTerminal) {
  get_out();
  EXPECT_EQ(scene->bus_door->picture(), "Door_Open.png");
  EXPECT_EQ(traveller()->current(0)->animation, "Walk_2");
  h.advance(3.05);
  EXPECT_EQ(scene->bus_door->picture(), "Door_Close.png");
  EXPECT_EQ(traveller()->current(0)->animation, "Side_Idle");

  h.advance(got_out + 5.05 - h.now());
  EXPECT_GT(scene->bus_layer->running_actions(), 0);
  EXPECT_GT(scene->tyres[0]->running_actions(), 0);
  // The doors slide open from half a second later.
  h.advance(got_out + 6.05 - h.now());
  EXPECT_EQ(scene->airport_doors[0]->position(), eng::Vec2f(-4814, 599));
  EXPECT_EQ(scene->airport_doors[1]->position(), eng::Vec2f(-4601, 592));
  EXPECT_EQ(scene->airport_doors[2]->position(), eng::Vec2f(-4909, 596));

  const std::size_t writes = h.store().log().size();
  ASSERT_TRUE(h.run_until([&] { return traveller()->parent() == scene->world_layer; }, 3));
  const double ended = h.now();
  std::vector<std::string> lines = h.store().log_lines();
  lines.erase(lines.begin(), lines.begin() + long(writes));
  EXPECT_EQ(lines, (std::vector<std::string>{"islevel12=true", "flush"}));

  // Into the doorway behind the doors, which close after it.
  h.advance(3.15);
  EXPECT_EQ(traveller()->local_z(), 2);
  h.advance(0.5);
  EXPECT_EQ(scene->airport_doors[0]->position(), eng::Vec2f(-4744, 599));
  EXPECT_EQ(scene->airport_doors[1]->position(), eng::Vec2f(-4671, 592));

  const int popups = Popup_show_Count, praised = praises(), endings = plays("ending particle.mp3");
  h.advance(ended + 4.95 - h.now());
  EXPECT_EQ(Popup_show_Count, popups);
  h.advance(0.1);
  EXPECT_EQ(Popup_show_Count, popups + 1);
  EXPECT_EQ(praises(), praised + 1);
  EXPECT_EQ(plays("ending particle.mp3"), endings + 1);
  h.advance(3.5);
  EXPECT_FALSE(traveller()->visible());
  EXPECT_EQ(traveller()->position(), eng::Vec2f(-4193, 450));
}

}  // namespace
