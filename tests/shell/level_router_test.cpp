// The level router's table, and the placeholder level scene it opens until a level exists.

#include <string>

#include "engine/scene/label.h"
#include "shell/Hand_Indication.h"
#include "shell/LevelPlaceholder.h"
#include "shell/game_fixture.h"
#include "shell/level_router.h"
#include "shell/setting_panel.h"

namespace {

using game_test::GameTest;

struct Route {
  int level;
  const char* scene;
};

constexpr Route kExpected[] = {
    {1, "taxi_airport_road"},
    {2, "boarding_pass"},
    {3, "passport_check"},
    {4, "Plane_selection_view"},
    {5, "plane_cleaning"},
    {6, "luggage_airport"},
    {7, "passonger_airport"},
    {8, "ticket_view"},
    {9, "start_flight"},
    {10, "food_view"},
    {11, "passonger_back_airport"},
    {12, "luggage_collect_view"},
    {13, "found_view"},
    {14, "parking_view"},
};

TEST_F(GameTest, EveryLevelHasItsFirstScene) {
  for (const Route& r : kExpected) {
    SCOPED_TRACE(r.level);
    EXPECT_TRUE(has_level_scene(r.level));
    EXPECT_STREQ(level_scene_name(r.level), r.scene);
    eng::Scene* scene = create_level_scene(r.level);
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->children().empty());
    // Until the level is built its stand-in names it.
    if (auto* stand_in = dynamic_cast<LevelPlaceholder*>(scene->children().front())) {
      EXPECT_EQ(stand_in->level(), r.level);
    }
  }
}

TEST_F(GameTest, NoSceneOutsideOneToFourteen) {
  for (int level : {0, -1, 15, 20, 1000}) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(has_level_scene(level));
    EXPECT_EQ(create_level_scene(level), nullptr);
    EXPECT_STREQ(level_scene_name(level), "");
  }
}

class PlaceholderTest : public GameTest {
 protected:
  void SetUp() override {
    launch_to_title();
    open_level(9);
    h.advance(3.2);
    level = scene<LevelPlaceholder>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(h.dispatcher_enabled());
  }
  LevelPlaceholder* level = nullptr;
};

TEST_F(PlaceholderTest, BuiltOnTheLevelFrame) {
  EXPECT_EQ(level->level(), 9);
  EXPECT_EQ(level->title->text(), "Level 9");
  ASSERT_NE(level->hand, nullptr);
  ASSERT_NE(level->panel, nullptr);
  EXPECT_EQ(level->hand->parent(), level);
  EXPECT_EQ(level->hand->local_z(), 100);
  EXPECT_EQ(level->panel->parent(), level);
  EXPECT_EQ(level->panel->local_z(), 101);
  EXPECT_EQ(how_open, 1);
  EXPECT_FALSE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(level->anchor(), (eng::Vec2f{0.5f, 1}));
  EXPECT_FLOAT_EQ(level->scale_x(), 0.85f);
  EXPECT_FLOAT_EQ(level->scale_y(), 1);
}

TEST_F(PlaceholderTest, TheNarrowedLayerMapsWindowTouchesIntoItsOwnSpace) {
  struct Case {
    float window_x;
    float layer_x;
  };
  for (const Case& c : {Case{512, 512}, Case{0, -90.35294f}, Case{1024, 1114.3529f}}) {
    SCOPED_TRACE(c.window_x);
    const std::size_t before = level->touches().size();
    h.tap({c.window_x, 384});
    h.step();
    ASSERT_EQ(level->touches().size(), before + 2);
    const auto& began = level->touches()[before];
    EXPECT_EQ(began.phase, LevelPlaceholder::TouchRecord::Phase::began);
    EXPECT_NEAR(began.point.x, c.layer_x, 0.01);
    EXPECT_NEAR(began.point.y, 384, 0.01);
  }
}

TEST_F(PlaceholderTest, ACancelledTouchEndsLikeALiftedFinger) {
  h.touch_down(1, {400, 300});
  h.step();
  h.touch_move(1, {420, 310});
  h.step();
  h.touch_cancel(1);
  h.step();
  using Phase = LevelPlaceholder::TouchRecord::Phase;
  ASSERT_EQ(level->touches().size(), 3u);
  EXPECT_EQ(level->touches()[0].phase, Phase::began);
  EXPECT_EQ(level->touches()[1].phase, Phase::moved);
  EXPECT_EQ(level->touches()[2].phase, Phase::ended);
}

}  // namespace
