// Level 4 from the map's tap to the level-end popup, played by the scripted player once per plane.

#include <set>
#include <string>

#include "levels/hangar/Plane_selection_view.h"
#include "levels/hangar/hangar_fixture.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_4.h"

namespace {

// Plays level 4 with the scripted player once for each of the three planes, from the title through
// the map to the level end, and checks that this unlocks level 5. The fixture fills the store
// beforehand so that the run starts with levels 1 to 4 open and level 5 closed. A second, plain
// test needs no harness: it checks how a run's seed picks the plane.
class Level4PlayTest : public hangar_test::HangarTest {
 public:
  // An earlier run finished levels 1 to 3.
  void SetUp() override {
    h.store().preload({{"isFirst", true},
                       {"First_Time_Use", false},
                       {"islevel1", true},
                       {"islevel2", true},
                       {"islevel3", true},
                       {"islevel4", true}});
  }
};

TEST_F(Level4PlayTest, FromTheMapThroughEachPlaneToTheLevelEndUnlockingLevelFive) {
  for (int plane = 1; plane <= 3; ++plane) {
    SCOPED_TRACE(plane);
    launch();
    player::Player p(h, true);
    ASSERT_TRUE(player::reach_title(p));
    ASSERT_TRUE(player::title_to_map(p));
    ASSERT_FALSE(islevelOpen[5]);
    ASSERT_TRUE(player::map_to_level(p, 4));
    ASSERT_NE(scene<Plane_selection_view>(), nullptr);
    EXPECT_EQ(redirect_view, 4);
    ASSERT_TRUE(play_level_4_on(p, plane)) << (p.failures().empty() ? "" : p.failures().back());
    EXPECT_TRUE(p.failures().empty());
    EXPECT_EQ(class_name(*level_layer()), "Hangar_" + std::to_string(plane));
    EXPECT_TRUE(h.store().get_bool("islevel5"));
    relaunch();
    EXPECT_TRUE(islevelOpen[5]);
    h.new_run();
    // The store outlives new_run, so the unlock is taken back here; otherwise the next plane's
    // check that level 5 is still closed would fail.
    h.store().set_bool("islevel5", false);
    h.store().flush();
  }
}

TEST(Level4Script, ThePlaneFollowsTheRunsSeedAndEveryPlaneComesUp) {
  std::set<int> planes;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    const int plane = level4::plane_for_run(seed);
    EXPECT_GE(plane, 1);
    EXPECT_LE(plane, 3);
    // Asked twice with one seed, the answer must not change.
    EXPECT_EQ(level4::plane_for_run(seed), plane);
    planes.insert(plane);
  }
  EXPECT_EQ(planes.size(), 3u);
}

}  // namespace
