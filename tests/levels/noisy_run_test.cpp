#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/format.h"
#include "engine/headless/harness.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/noise.h"
#include "player/scripts/noisy_run.h"
#include "shell/globals.h"

namespace {

// Every level with a script, played by it while a restless child taps, drags, cancels, presses back and
// puts the phone away beside it: the level must still be finished once the noise stops, and the run's
// checks (one scene at least, one level end, one unlock write, no stray loop, no stuck touches) hold.
struct NoisyCase {
  int level;
  std::uint64_t seed;
};

// Seeds that once found a soft-lock or a broken check, kept as fixed cases once mended.
constexpr NoisyCase kFoundBefore[] = {
    {5, 262},   // the hint's button tapped while the exit popup still shrank away: its yes took the tap
    {5, 291},   // the same, and the map's noise then led into another level
    {10, 161},  // a second finger left an item lying over the next one's home: grip it where it is free
    {13, 272},  // a second finger took another item while one was held; the first stayed mid-counter
};

std::vector<NoisyCase> cases() {
  std::vector<NoisyCase> out;
  for (const player::LevelScript& script : player::level_scripts()) {
    for (std::uint64_t seed : {1, 2, 3}) out.push_back({script.level, seed});
  }
  for (const NoisyCase& found : kFoundBefore) {
    if (found.level != 0) out.push_back(found);
  }
  return out;
}

class NoisyRunTest : public ::testing::TestWithParam<NoisyCase> {
 protected:
  NoisyRunTest() {
    static const bool registered = (eng::test::Harness::on_new_run(reset_game_globals), true);
    (void)registered;
  }
};

TEST_P(NoisyRunTest, TheLevelIsFinishedAfterTheNoiseStops) {
  eng::test::Harness h;
  EXPECT_EQ(player::play_noisy_runs(h, {GetParam().level}, GetParam().seed, 1, /*quiet=*/true), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, NoisyRunTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<NoisyCase>& info) {
                           return eng::format("Level%dSeed%d", info.param.level, int(info.param.seed));
                         });

}  // namespace

namespace {

// A player who answers the exit popup with "no" and at once taps the level again (the cabin's hint
// button lies where the popup's yes stands) must still be in the level: the popup takes touches while it
// shrinks away, so the answer waits for it to be gone.
TEST(ExitPopupTest, ATouchRightAfterNoStaysInTheLevel) {
  static const bool registered = (eng::test::Harness::on_new_run(reset_game_globals), true);
  (void)registered;
  eng::test::Harness h;
  h.store().set_bool("isFirst", true);
  h.store().set_bool("First_Time_Use", false);
  for (int n = 1; n <= 5; ++n) h.store().set_bool(eng::format("islevel%d", n), true);
  h.store().flush();
  player::Player p(h, /*quiet=*/true);
  ASSERT_EQ(player::play_game(p, {}), 0);
  ASSERT_TRUE(player::map_to_level(p, 5));
  eng::Scene* level = h.running_scene();

  // The back key is listened to a moment after the level starts.
  h.advance(2.5);
  h.back_key();
  eng::Node* yes = nullptr;
  ASSERT_TRUE(h.run_until(
      [&] {
        for (eng::Node* node : h.by_picture("UP_ExitYes.png")) {
          if (node->parent()->scale_x() == 1.0f && node->parent()->running_actions() == 0) yes = node;
        }
        return isExitPopupVisible && yes != nullptr;
      },
      2));
  const eng::Vec2f yes_at = h.touch_point(yes);
  ASSERT_TRUE(player::close_exit_popup(p));
  h.tap(yes_at);
  h.advance(1.5);
  EXPECT_EQ(h.running_scene(), level);
  EXPECT_FALSE(h.in_transition());
}

// A case found by a seed must play out the same way again, or it cannot be looked into.
TEST(NoiseTest, TheSameSeedMakesTheSameNoise) {
  static const bool registered = (eng::test::Harness::on_new_run(reset_game_globals), true);
  (void)registered;
  std::string first;
  for (int run = 0; run < 2; ++run) {
    eng::test::Harness h;
    player::Player p(h, /*quiet=*/true);
    ASSERT_EQ(player::play_game(p, {}), 0);
    player::Noise noise(7);
    noise.start(h, 10);
    p.watch([&] { noise.tick(h); });
    ASSERT_TRUE(h.run_until([&] { return !noise.active(); }, 11));
    p.watch(nullptr);
    h.step();
    if (run == 0) first = noise.recent();
    EXPECT_EQ(noise.recent(), first);
    EXPECT_NE(noise.recent().find("noise stops"), std::string::npos);
  }
}

}  // namespace
