#pragma once
// What the arrival levels' tests share: a scene entered as the map does it (loading screen, router,
// 1 s fade) with a clock from the start of its entry fade, the sounds a player hears, the passengers
// waiting off stage, and a play from the map's tap by the scripted player.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"
#include "engine/services/audio.h"
#include "player/scripts/game_flow.h"
#include "shell/SceneFrame.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/loading_add.h"
#include "shell/passengers.h"

namespace arrival_test {

template <class Layer>
class SceneTest : public game_test::GameTest {
 protected:
  explicit SceneTest(int level) : level_(level) {}

  // `before` runs once the loading screen stands alone, just before the router builds the scene.
  void enter(const std::function<void()>& before = {}) {
    launch_to_title();
    open_level(level_);
    ASSERT_TRUE(h.run_until([&] { return scene<loading_add>() != nullptr && !h.in_transition(); }, 5));
    if (before) before();
    ASSERT_TRUE(h.run_until([&] { return scene<Layer>() != nullptr; }, 5));
    view = scene<Layer>();
    entered = h.now();
  }

  // Seconds since the scene's entry fade began.
  double t() const { return h.now() - entered; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }
  eng::Vec2f window_of(eng::Vec2f in_layer) const { return view->to_world(in_layer); }

  int plays(std::string_view file) const { return eng::Audio::get().count_started(file); }
  int praises() const {
    int n = 0;
    for (int k = 1; k <= 7; ++k) n += plays(kPraiseClips[k]);
    return n;
  }
  int wrongs() const {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += plays(kWrongClips[k]);
    return n;
  }

  Layer* view = nullptr;
  double entered = 0;

 private:
  int level_;
};

// The four passengers (index 1 to 4) as a scene builds them: off stage at `start`, first pose then the
// walk in place, what they carry elsewhere hidden.
inline void expect_waiting(eng::Node* const* people, eng::Vec2f start, float scale, int z) {
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    eng::SkeletonNode* p = passenger::skeleton(people[k]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position(), start);
    EXPECT_FLOAT_EQ(p->scale_x(), scale);
    EXPECT_EQ(p->local_z(), z);
    EXPECT_EQ(p->current(0)->animation, "Side_Idle");
    EXPECT_EQ(p->queued(0), std::vector<std::string>{"Side_Walk_2"});
    for (const char* slot : {"Bag_1", "Bag_2", "Tolls_1", "Side_1", "bubble"})
      EXPECT_EQ(p->slot_alpha(slot), 0.0f) << slot;
    for (const char* slot : {"Bag_3", "Bag_4", "side_2"})
      EXPECT_EQ(p->slot_alpha(slot), k == 1 ? 0.0f : 1.0f);
  }
}

inline bool is_dance(const std::string& clip) {
  return clip == "Tap_1_jump" || clip == "Tap_5_Dance" || clip == "Tap_11_Clap" || clip == "Tap_9_Dance";
}

inline eng::test::HarnessConfig strict_assets() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

// A level played by its script from the map's tap, on a store an earlier run left with the level open;
// every asset the scene asks for must be in the manifest.
class PlayTest : public game_test::GameTest {
 protected:
  explicit PlayTest(int level) : GameTest(strict_assets()), level_(level) {}

  void SetUp() override {
    const std::string key = eng::format("islevel%d", level_);
    h.store().preload({{"isFirst", true}, {"First_Time_Use", false}, {"islevel1", true}, {key, true}});
  }

  // Launch, the title, the map, the level's plate, then the script; true when all of it went through.
  bool play(const std::function<bool(player::Player&)>& script) {
    launch();
    player::Player p(h, true);
    const bool ok =
        player::reach_title(p) && player::title_to_map(p) && player::map_to_level(p, level_) && script(p);
    failures = p.failures();
    return ok && failures.empty() && player::shown_end_popup(p) != nullptr;
  }
  std::string first_unknown_asset() const {
    return h.unknown_assets().empty() ? std::string() : h.unknown_assets().front();
  }
  std::string last_failure() const { return failures.empty() ? std::string() : failures.back(); }

  std::vector<std::string> failures;

 private:
  int level_;
};

}  // namespace arrival_test
