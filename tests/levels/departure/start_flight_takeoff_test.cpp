// Level 9, the take-off: the runway rolls, the gear lever is armed and pulled, the plane climbs
// through the clouds and the level ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "levels/departure/start_flight_fixture.h"

namespace {

using game_test::StartFlightTest;

TEST_F(StartFlightTest, TheRunwayRollsAndTheLeverIsArmedTwoSecondsLater) {
  throttles_up();
  wait(3.65);
  // The runway's three frames, a fifth of a second each.
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(flight->runway->picture());
    wait(0.2);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"road_Background_1.png", "road_Background_2.png",
                                            "road_Background_3.png", "road_Background_1.png"}));
  EXPECT_EQ(start_flight_hand->hand->position(), (eng::Vec2f{496, 237}));
  EXPECT_EQ(flight->gear_lever->opacity(), 255);
  // Not ready yet: a tap does nothing.
  tap(flight->gear_lever);
  EXPECT_EQ(flight->gear_lever->opacity(), 255);
  EXPECT_FALSE(h.store().get_bool("islevel10"));
  until(ended + 5.65);
  EXPECT_EQ(flight->gear_lever->opacity(), 250);
  EXPECT_GT(start_flight_hand->hand->opacity(), 0);
}

TEST_F(StartFlightTest, ThePullUnlocksLevelTenAndTheLevelEndsSixSecondsLater) {
  lever_ready();
  const int taps = plays("tap button.mp3");
  const int praised = praises();
  h.store().clear_log();
  tap(flight->gear_lever);
  const double pulled = t();
  EXPECT_EQ(flight->gear_lever->opacity(), 251);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_TRUE(parked(start_flight_hand->hand));
  EXPECT_EQ(h.store().log_lines(), (std::vector<std::string>{"islevel10=true", "flush"}));
  EXPECT_TRUE(h.dispatcher_enabled());
  // A second tap does nothing.
  tap(flight->gear_lever);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);

  wait(0.55);
  EXPECT_EQ(flight->gear_lever->position(), (eng::Vec2f{495, 178}));
  until(pulled + 2.95);
  EXPECT_EQ(flight->sky_background->position(), (eng::Vec2f{512, 0}));
  until(pulled + 3.05);
  EXPECT_EQ(flight->runway->position(), (eng::Vec2f{512, 99}));
  // The frames keep rolling down there.
  EXPECT_GT(flight->runway->running_actions(), 0);
  until(pulled + 5.95);
  EXPECT_EQ(plays("ending particle.mp3"), 0);
  EXPECT_EQ(Popup_show_Count, 0);
  EXPECT_GT(flight->sky_background->position().y, 0);
  until(pulled + 6.1);
  EXPECT_EQ(plays("ending particle.mp3"), 1);
  EXPECT_EQ(praises(), praised + 1);
  EXPECT_EQ(Popup_show_Count, 1);
  until(pulled + 8.1);
  EXPECT_EQ(flight->sky_background->position(), (eng::Vec2f{512, 768}));
  EXPECT_EQ(Popup_show_Count, 1);
}

TEST_F(StartFlightTest, EachCloudPopsOnItsOwnRhythm) {
  lever_ready();
  // The clouds' pauses, drawn at the pull in cloud order.
  const double pauses[11] = {0, 0.5, 0.6, 0.55, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.58};
  eng::Rng::get().queue_real({0.5, 0.6, 0.55, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.58});
  tap(flight->gear_lever);
  const double pulled = t() - 1.0 / 60;  // the tap's frame
  // A cloud's n-th pop starts 1.8 s + d after the pull, then every d + 1.1 s: it grows for 1 s, stays
  // for 0.1 s and is gone.
  struct Look {
    double at;
    int cloud;
    float scale;
    float within;
  };
  std::vector<Look> looks;
  for (int k : {1, 2, 3, 10}) {
    for (int n = 0; n < 3; ++n) {
      const double start = pulled + 1.8 + pauses[k] + n * (pauses[k] + 1.1);
      looks.push_back({start - 0.05, k, 0, 0});
      looks.push_back({start + 0.5, k, 0.5f, 0.05f});
      looks.push_back({start + 1.05, k, 1, 0});
      looks.push_back({start + 1.13, k, 0, 0});
    }
  }
  std::sort(looks.begin(), looks.end(), [](const Look& a, const Look& b) { return a.at < b.at; });
  for (const Look& look : looks) {
    until(look.at);
    EXPECT_NEAR(flight->sky_cloud[look.cloud]->scale_x(), look.scale, look.within + 1e-6)
        << "cloud " << look.cloud << " at " << look.at - pulled;
  }
}

TEST_F(StartFlightTest, LeavingDuringTheClimbKeepsLevelTenOpen) {
  lever_ready();
  tap(flight->gear_lever);
  wait(2);
  relaunch();
  EXPECT_TRUE(islevelOpen[10]);
}

}  // namespace
