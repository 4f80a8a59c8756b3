#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/format.h"
#include "engine/headless/harness.h"
#include "player/scripts/game_flow.h"
#include "shell/globals.h"

namespace {

// A child who taps, drags, lifts several fingers, gets touches cancelled and presses back at random,
// anywhere on the screen, in every scene a run can reach. Nothing may crash or leave the director
// without a scene; the sanitizer build checks the memory side.
class RandomFingersTest : public ::testing::TestWithParam<int> {
 protected:
  RandomFingersTest() {
    static const bool registered = (eng::test::Harness::on_new_run(reset_game_globals), true);
    (void)registered;
  }

  // A small deterministic generator of our own, so the run is the same everywhere.
  std::uint32_t next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return std::uint32_t(state_ >> 33);
  }
  float coordinate(float size) { return float(next() % std::uint32_t(size + 1)); }

  void fidget(eng::test::Harness& h, double seconds) {
    const double until = h.now() + seconds;
    while (h.now() < until) {
      const int finger = 1 + int(next() % 3);
      const eng::Vec2f at{coordinate(1024), coordinate(768)};
      switch (next() % 10) {
        case 0:
        case 1:
        case 2:
          h.touch_down(finger, at);
          break;
        case 3:
        case 4:
          h.touch_move(finger, at);
          break;
        case 5:
        case 6:
          h.touch_up(finger, at);
          break;
        case 7:
          h.touch_cancel(finger);
          break;
        case 8:
          if (next() % 8 == 0) h.back_key();
          break;
        default:
          break;
      }
      h.step(1 + int(next() % 6));
      ASSERT_NE(h.running_scene(), nullptr);
      ASSERT_GE(h.stack_depth(), 1u);
    }
  }

  std::uint64_t state_ = 0;
};

TEST_P(RandomFingersTest, NoSceneCrashesUnderRandomFingers) {
  state_ = std::uint64_t(GetParam()) * 0x9E3779B97F4A7C15ull + 1;
  eng::test::Harness h;
  // A store from earlier runs that opened every level.
  h.store().set_bool("isFirst", true);
  h.store().set_bool("First_Time_Use", false);
  for (int n = 1; n <= 14; ++n) h.store().set_bool(eng::format("islevel%d", n), true);
  h.store().flush();
  player::Player p(h, /*quiet=*/true);
  // Into the scene the parameter names, the way a player gets there, then random fingers for a while.
  const int level = GetParam();
  ASSERT_EQ(player::play_game(p, {}), 0);  // launch, the title and the map
  if (level > 0) {
    ASSERT_TRUE(player::map_to_level(p, level));
  }
  fidget(h, 240);
  // The game is still there: whatever scene the fingers reached goes on running.
  h.advance(5);
  EXPECT_NE(h.running_scene(), nullptr);
}

// The level map, and every level that has a script (so the way into it is known).
std::vector<int> scenes() {
  std::vector<int> out{0};
  for (const player::LevelScript& script : player::level_scripts()) out.push_back(script.level);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomFingersTest, ::testing::ValuesIn(scenes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("LevelMap")
                                                  : eng::format("Level%d", info.param);
                         });

}  // namespace
