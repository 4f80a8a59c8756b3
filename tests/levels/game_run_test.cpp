#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "engine/headless/harness.h"
#include "player/scripts/game_flow.h"
#include "shell/globals.h"

namespace {

// The scripted player's whole run, as the player program makes it: every level that can be played,
// from the title screen, each next level through the level-end popup's next button.
class GameRunTest : public ::testing::Test {
 protected:
  GameRunTest() {
    static const bool registered = (eng::test::Harness::on_new_run(reset_game_globals), true);
    (void)registered;
  }
  std::vector<int> playable() const {
    std::vector<int> levels;
    for (const player::LevelScript& script : player::level_scripts()) levels.push_back(script.level);
    return levels;
  }
};

TEST_F(GameRunTest, EveryPlayableLevelIsFinishedInOneRunAndStaysUnlockedForTheNext) {
  eng::test::Harness h;
  const std::vector<int> levels = playable();
  ASSERT_FALSE(levels.empty());
  {
    player::Player p(h, /*quiet=*/true);
    EXPECT_EQ(player::play_game(p, levels), int(levels.size()));
    EXPECT_TRUE(p.failures().empty()) << p.failures().front();
  }
  for (int level : levels) {
    EXPECT_TRUE(h.store().get_bool(eng::format("islevel%d", level + 1))) << level;
  }
  // The rating popup came with the second level end and was cancelled: nothing was rated.
  EXPECT_FALSE(h.store().get_bool("First_Time_Use"));

  // A second process on the same store starts with those levels open, so the last one can be picked
  // on the map straight away.
  h.new_run();
  player::Player p(h, /*quiet=*/true);
  EXPECT_EQ(player::play_game(p, {levels.back()}), 1);
  EXPECT_TRUE(p.failures().empty()) << p.failures().front();
}

TEST_F(GameRunTest, ALockedLevelIsReportedAndNotPlayed) {
  eng::test::Harness h;
  player::Player p(h, /*quiet=*/true);
  EXPECT_EQ(player::play_game(p, {2}), 0);
  ASSERT_FALSE(p.failures().empty());
  EXPECT_FALSE(h.store().get_bool("islevel3"));
}

TEST_F(GameRunTest, ALevelThatDoesNotFollowTheLastOneIsPickedOnTheMap) {
  eng::test::Harness h;
  player::Player p(h, /*quiet=*/true);
  // An earlier run opened level 3; this one skips level 2.
  for (const char* key : {"isFirst", "islevel1", "islevel3"}) h.store().set_bool(key, true);
  h.store().flush();
  EXPECT_EQ(player::play_game(p, {1, 3}), 2);
  EXPECT_TRUE(p.failures().empty()) << p.failures().front();
  EXPECT_TRUE(h.store().get_bool("islevel4"));
}

TEST_F(GameRunTest, ALevelAfterOneWithoutAScriptIsMarkedOpenAfterTheLaunch) {
  const int unscripted = [] {
    for (int level = 2; level <= 14; ++level) {
      if (player::script_for(level) == nullptr) return level;
    }
    return 0;
  }();
  if (unscripted == 0 || unscripted == 14) GTEST_SKIP() << "every level before the last has a script";
  eng::test::Harness h;
  player::Player p(h, /*quiet=*/true);
  player::play_game(p, {unscripted + 1});
  EXPECT_TRUE(h.store().get_bool(eng::format("islevel%d", unscripted + 1)));
  // The first-run block came first and still wrote its keys.
  EXPECT_TRUE(h.store().get_bool("isFirst"));
}

}  // namespace
