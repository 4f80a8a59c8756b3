// Level 4: the scripted player's shelf helpers in each hangar.

#include "levels/hangar/hangar_fixture.h"
#include "player/scripts/level_4.h"

namespace {

using hangar_test::HangarTest;
using hangar_test::kPlanes;

TEST_F(HangarTest, TheScriptTakesTheCurrentToolWhereItShowsOnTheScreen) {
  for (const auto& plane : kPlanes) {
    SCOPED_TRACE(plane.number);
    enter(plane.create);
    player::Player p(h, true);
    ASSERT_EQ(level4::hangar(p), hangar);
    EXPECT_EQ(level4::current_tool(hangar), 1);
    ASSERT_TRUE(level4::take_current_tool(p, hangar));
    EXPECT_EQ(hangar->held_tool, 1);
    h.touch_up(1, {100, 100});
    h.step();
    // The pump stands mostly off the screen: the finger finds the part that shows.
    for (int i = 1; i <= 5; ++i) {
      hangar->tool_icons[i]->set_opacity(i == 5 ? 255 : 150);
      hangar->tool_icons[i]->set_position(hangar->tool_homes[i] + eng::Vec2f{i == 5 ? 0.0f : 800.0f, 0});
    }
    h.advance(0.5);
    EXPECT_EQ(level4::current_tool(hangar), 5);
    const eng::Vec2f at = level4::on_screen(h, hangar->tool_icons[5]);
    EXPECT_LE(at.x, 1024);
    EXPECT_GE(at.x, 0);
    ASSERT_TRUE(level4::take_current_tool(p, hangar));
    EXPECT_EQ(hangar->held_tool, 5);
    EXPECT_TRUE(p.failures().empty());
    h.new_run();
  }
}

}  // namespace

namespace {

TEST_F(HangarTest, TheScriptWashesRefuelsAndPumpsEachPlane) {
  for (const auto& plane : kPlanes) {
    SCOPED_TRACE(plane.number);
    enter(plane.create);
    player::Player p(h, true);
    p.set_deadline(h.now() + 200);
    ASSERT_TRUE(level4::wash_and_service(p, hangar)) << (p.failures().empty() ? "" : p.failures().back());
    EXPECT_TRUE(p.failures().empty());
    EXPECT_EQ(hangar->step_count, 93);
    for (eng::Sprite* spot : hangar->small_dusts) EXPECT_FALSE(spot->visible());
    EXPECT_EQ(hangar->flat_tyre()->picture(), hangar->values().pumped_picture);
    // The pump-done call's own end has run: the pump copy is home, icon 5 where the hangar leaves it.
    h.advance(1);
    EXPECT_FALSE(hangar->tool_copies[5]->visible());
    EXPECT_EQ(hangar->tool_icons[5]->opacity(), 150);
    EXPECT_EQ(hangar->tool_icons[5]->visible(), plane.number != 2);
    EXPECT_EQ(hangar->tool_icons[5]->position(), (hangar->tool_homes[5] + eng::Vec2f{800, 0}));
    h.new_run();
  }
}

}  // namespace
