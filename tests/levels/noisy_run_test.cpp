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
    {0, 0},     // (none yet; one line per case found: level, seed)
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
