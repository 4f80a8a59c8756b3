// Level 4 in the first hangar, played by the scripted player from the flip to the level-end popup.

#include "levels/hangar/hangar_fixture.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_4.h"

namespace {

using hangar_test::HangarTest;

TEST_F(HangarTest, TheScriptLooksInsideJoinsTheWiresAndUnlocksLevelFive) {
  enter(1);
  player::Player p(h, true);
  p.set_deadline(h.now() + 200);
  ASSERT_TRUE(level4::wash_and_service(p, hangar)) << (p.failures().empty() ? "" : p.failures().back());
  ASSERT_TRUE(level4::look_inside(p, static_cast<Hangar_1*>(hangar)))
      << (p.failures().empty() ? "" : p.failures().back());
  EXPECT_TRUE(p.failures().empty());
  EXPECT_TRUE(static_cast<Hangar_1*>(hangar)->wire_popup->all_joined());
  EXPECT_EQ(player::shown_end_popup(p), Plane_Hangar1);
  EXPECT_TRUE(h.store().get_bool("islevel5"));
}

}  // namespace
