// The hold-to-drive road on a bare scene, over the three columns of the drive table (levels 6, 7 and
// 11) and a long fixture road: the unbroken hold, a hold broken into several presses, the engine
// sound's gate, presses that must change nothing, and the apron's clouds.

#include "levels/departure/hold_to_drive_road.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/services/rng.h"
#include "levels/departure/road_fixture.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

// A scene with nothing but the road: the arrow armed from the start, the hooks counted, the arrival
// only ending the drive.
class bare_road : public hold_to_drive_road {
 public:
  static DriveColumn column;
  static eng::Scene* createScene() { return scene_with<bare_road>(); }

  bool init() override {
    if (!SceneFrame::init()) return false;
    level_frame(true, false, &hand, 100, 0, &panel, 101);
    distance = column.start_distance;
    build_apron(column);
    build_arrow();
    arrow_button->set_opacity(255);
    closing_frame(true);
    return true;
  }
  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override {
    SceneFrame::onTouchesBegan(touch, event);
    press_arrow(hand);
    return true;
  }
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override {
    SceneFrame::onTouchesEnded(touch, event);
    release_arrow();
  }

  Hand_Indication* hand = nullptr;
  setting_panel* panel = nullptr;
  int starts = 0, stops = 0, arrivals = 0;
  double arrived_at = -1;

 protected:
  void vehicle_starts() override { ++starts; }
  void vehicle_stops() override { ++stops; }
  void arrive() override {
    ++arrivals;
    end_drive();
  }
};
DriveColumn bare_road::column{};

struct ColumnCase {
  int level;
  eng::Vec2f world_start;
  int start_distance;
  int steps;         // to arrive, the first one at the press
  int end_distance;  // where the last step leaves distance
  eng::Vec2f arrow_at;
  float arrow_scale_x;
  int cloud_z;
  float cloud_end_x;
};

const ColumnCase kColumns[] = {
    {6, {5812, 0}, 5812, 71, 132, {955, 450}, 1, 2, 2176},
    {7, {5812, 0}, 5812, 59, 1092, {955, 190}, 1, 2, 2176},
    {11, {176, 0}, 1024, 51, 5104, {69, 190}, -1, 0, 2000},
};

class RoadTest : public road_test::RoadSceneTest<bare_road> {
 protected:
  // The column is read once the launch has set the layout globals.
  void enter_column(const std::function<DriveColumn()>& column) {
    enter([&] { bare_road::column = column(); });
  }
  void enter_level(int level) {
    enter_column([level] { return drive_column(level); });
  }
  // Where cloud i has drifted to by now, from its start at x0.
  float cloud_x(int i, float x0, float end_x) const {
    const double seconds = 750 - 50 * i;
    return float(x0 + (end_x - x0) * t() / seconds);
  }
  // Steps frames with the arrow held until the drive step has run `n` more times.
  void steps(int n) {
    for (int done = 0; done < n && scene->arrivals == 0;) {
      const int before = scene->distance;
      h.step();
      if (scene->distance != before) ++done;
    }
  }
};

TEST_F(RoadTest, EachColumnBuildsItsApronAndItsArrow) {
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(c.level);
    enter_level(c.level);
    EXPECT_EQ(scene->distance, c.start_distance);
    EXPECT_EQ(scene->world_layer->position(), c.world_start);
    EXPECT_EQ(scene->world_layer->local_z(), 1);
    EXPECT_EQ(scene->world_layer->parent(), scene);
    EXPECT_EQ(scene->arrow_button->position(), c.arrow_at);
    EXPECT_EQ(scene->arrow_button->scale_x(), c.arrow_scale_x);
    EXPECT_EQ(scene->arrow_button->local_z(), 2);
    EXPECT_EQ(scene->sound_timer->position(), kParked);
    EXPECT_EQ(scene->sound_timer->local_z(), -50);
    EXPECT_EQ(scene->sound_timer->picture(), "");
    // The six pictures, 1300 apart, at the screen's half height.
    const char* const pictures[] = {"level_7_bg_1.png", "level_7_bg_2.png", "level_7_bg_3.png",
                                    "level_7_bg_2.png", "level_7_bg_3.png", "level_7_bg_4.png"};
    std::vector<eng::Sprite*> apron;
    for (eng::Node* child : scene->world_layer->children()) {
      auto* sprite = dynamic_cast<eng::Sprite*>(child);
      if (sprite != nullptr && sprite->picture().rfind("level_7_bg_", 0) == 0) apron.push_back(sprite);
    }
    ASSERT_EQ(apron.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(apron[i]->picture(), pictures[i]);
      EXPECT_EQ(apron[i]->position(), eng::Vec2f(-5988 + 1300 * i, 384));
    }
    for (int i = 0; i < hold_to_drive_road::kCloudCount; ++i) {
      EXPECT_EQ(scene->clouds[i]->local_z(), c.cloud_z);
      EXPECT_EQ(scene->clouds[i]->parent(), scene->world_layer);
    }
    h.new_run();
  }
}

TEST_F(RoadTest, CloudsDrawTheirRiseAndSizeFromThirtyTwoBitValuesAndDriftToTheirEnd) {
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(c.level);
    // r = value modulo 61, u = value / 4294967295, drawn in that order cloud by cloud.
    eng::Rng::get().queue_u32({60, 0, 61, 4294967295u, 30, 2147483648u});
    enter_level(c.level);
    const float rises[3] = {60, 0, 30};
    const float scales[3] = {0.5f, 1.0f, 0.75f};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(scene->clouds[i]->position().y, 700 + rises[i]);
      EXPECT_NEAR(scene->clouds[i]->scale_x(), scales[i], 1e-6);
    }
    for (int i = 0; i < hold_to_drive_road::kCloudCount; ++i) {
      const eng::Vec2f at = scene->clouds[i]->position();
      EXPECT_NEAR(at.x, cloud_x(i, -7500 + 500 * i, c.cloud_end_x), 0.5) << i;
      EXPECT_TRUE(at.y >= 700 && at.y <= 760) << at.y;
      EXPECT_TRUE(scene->clouds[i]->scale_x() >= 0.5f && scene->clouds[i]->scale_x() <= 1.0f);
    }
    // The last cloud drifts for 50 s, the first for 750 s; both end at the column's x and stay.
    const float last_y = scene->clouds[14]->position().y;
    h.advance(50.1);
    EXPECT_EQ(scene->clouds[14]->position(), eng::Vec2f(c.cloud_end_x, last_y));
    EXPECT_LT(scene->clouds[0]->position().x, c.cloud_end_x);
    h.new_run();
  }
}

TEST_F(RoadTest, AnUnbrokenHoldArrivesAfterTheColumnsSteps) {
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(c.level);
    enter_level(c.level);
    const int taps = plays("tap button.mp3");
    press_arrow();
    const double pressed = h.now();
    // The first step comes with the press.
    EXPECT_EQ(scene->distance, c.start_distance + (c.end_distance - c.start_distance) / c.steps);
    EXPECT_EQ(scene->is_driving, 1);
    EXPECT_EQ(scene->starts, 1);
    EXPECT_EQ(plays("tap button.mp3"), taps + 1);
    EXPECT_TRUE(h.audio().is_playing("car_run.mp3"));

    ASSERT_TRUE(h.run_until([&] { return scene->arrivals > 0; }, 15));
    EXPECT_NEAR(h.now() - pressed, 0.15 * (c.steps - 1), 0.02);
    EXPECT_EQ(scene->distance, c.end_distance);
    EXPECT_EQ(scene->arrivals, 1);
    EXPECT_EQ(scene->is_driving, 0);
    EXPECT_EQ(scene->arrow_button->position(), kParked);
    EXPECT_EQ(scene->arrow_button->opacity(), 0);
    EXPECT_FALSE(scene->scheduled("check_isrun"));
    EXPECT_FALSE(h.dispatcher_enabled());
    EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));
    // The last move is left to finish: the apron comes to rest at the last distance.
    h.advance(0.2);
    EXPECT_EQ(scene->world_layer->position(), eng::Vec2f(float(c.end_distance), 0));
    // Nothing drives on: the arrow is parked for good.
    h.advance(1);
    EXPECT_EQ(scene->distance, c.end_distance);
    EXPECT_EQ(scene->stops, 0);
    h.new_run();
  }
}

TEST_F(RoadTest, AHoldBrokenIntoSeveralPressesKeepsDistanceAndLeavesTheApronWhereItStopped) {
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(c.level);
    enter_level(c.level);
    int presses = 0;
    while (scene->arrivals == 0 && presses < 40) {
      press_arrow();
      ++presses;
      steps(4);
      // Halfway through a 0.1 s move.
      h.advance(0.05);
      if (scene->arrivals > 0) break;
      lift();
      EXPECT_EQ(scene->is_driving, 0);
      EXPECT_EQ(scene->stops, presses);
      EXPECT_EQ(scene->arrow_button->opacity(), 255);
      EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));
      // Released: distance and the apron stand still where the interrupted move left them.
      const int at = scene->distance;
      const eng::Vec2f apron = scene->world_layer->position();
      EXPECT_NE(apron, eng::Vec2f(float(at), 0));
      h.advance(0.5);
      EXPECT_EQ(scene->distance, at);
      EXPECT_EQ(scene->world_layer->position(), apron);
    }
    lift();
    EXPECT_GT(presses, 1);
    EXPECT_EQ(scene->arrivals, 1);
    EXPECT_EQ(scene->distance, c.end_distance);
    EXPECT_EQ(scene->starts, presses);
    // Each press starts the engine sound from its beginning.
    EXPECT_EQ(plays("car_run.mp3"), presses);
    h.new_run();
  }
}

TEST_F(RoadTest, OnALongRoadTheEngineSoundIsPlayedAgainOnceItsLengthHasRunOut) {
  enter_column([] {
    DriveColumn long_road = drive_column(6);
    long_road.start_distance = 100000;
    long_road.world_start = {100000, 0};
    return long_road;
  });
  press_arrow();
  const double pressed = h.now();
  ASSERT_EQ(plays("car_run.mp3"), 1);
  std::vector<double> played;
  std::size_t seen = h.audio().calls().size();
  while (h.now() - pressed < 30) {
    h.step();
    const auto& calls = h.audio().calls();
    for (; seen < calls.size(); ++seen) {
      if (calls[seen].kind == eng::AudioCall::Kind::effect_play && calls[seen].file == "car_run.mp3")
        played.push_back(eng::to_seconds(calls[seen].at));
    }
  }
  // At the press, then at the first step once 13.68 s have run out: 13.8 s and 27.6 s after it.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_NEAR(played[0] - pressed, 13.80, 0.02);
  EXPECT_NEAR(played[1] - pressed, 27.60, 0.02);
  EXPECT_EQ(plays("car_run.mp3"), 3);
  EXPECT_TRUE(h.audio().is_playing("car_run.mp3"));
  EXPECT_EQ(scene->car_sound_id, h.audio().last_effect("car_run.mp3")->id);
  lift();
  EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));
}

TEST_F(RoadTest, PressesOnAnUnarmedArrowOrWhileDrivingChangeNothing) {
  enter_level(7);
  // Not armed: transparent.
  scene->arrow_button->set_opacity(0);
  const int taps = plays("tap button.mp3");
  press_arrow();
  h.advance(0.5);
  EXPECT_EQ(scene->distance, 5812);
  EXPECT_EQ(scene->is_driving, 0);
  EXPECT_EQ(scene->starts, 0);
  EXPECT_EQ(plays("tap button.mp3"), taps);
  EXPECT_EQ(plays("car_run.mp3"), 0);
  lift();

  // Armed and held: a second finger on the arrow adds no press and no faster drive.
  scene->arrow_button->set_opacity(255);
  press_arrow();
  EXPECT_EQ(scene->distance, 5812 - 80);
  h.touch_down(2, h.touch_point(scene->arrow_button));
  h.step();
  EXPECT_EQ(scene->starts, 1);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_EQ(plays("car_run.mp3"), 1);
  steps(10);
  EXPECT_EQ(scene->distance, 5812 - 80 * 11);
  // Every touch end releases the drive, this second finger's too.
  h.touch_up(2, h.touch_point(scene->arrow_button));
  h.step();
  EXPECT_EQ(scene->is_driving, 0);
  EXPECT_EQ(scene->stops, 1);
  lift();
  EXPECT_EQ(scene->stops, 1);
}

}  // namespace
