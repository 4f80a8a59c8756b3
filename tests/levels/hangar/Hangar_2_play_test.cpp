// Level 4 in the second hangar, played by the scripted player from the flip to the level-end popup.

#include "levels/hangar/hangar_fixture.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_4.h"

namespace {

using hangar_test::HangarTest;

TEST_F(HangarTest, TheScriptFixesTheEngineAndUnlocksLevelFive) {
  enter(2);
  player::Player p(h, true);
  p.set_deadline(h.now() + 200);
  ASSERT_TRUE(level4::wash_and_service(p, hangar)) << (p.failures().empty() ? "" : p.failures().back());
  ASSERT_TRUE(level4::fix_the_engine(p, static_cast<Hangar_2*>(hangar)))
      << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_EQ(static_cast<Hangar_2*>(hangar)->fix_count, 12);
  EXPECT_EQ(player::shown_end_popup(p), Plane_Hangar2);
  EXPECT_TRUE(h.store().get_bool("islevel5"));
  EXPECT_EQ(redirect_view, 4);
}

}  // namespace
