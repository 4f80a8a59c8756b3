// The level router's table, and the placeholder level scene it opens until a level exists.

#include <string>

#include "engine/action/action.h"
#include "engine/core/make.h"
#include "engine/scene/label.h"
#include "engine/services/rng.h"
#include "engine/widgets/menu.h"
#include "shell/Hand_Indication.h"
#include "shell/LevelPlaceholder.h"
#include "shell/game_fixture.h"
#include "shell/level_router.h"
#include "shell/setting_panel.h"

namespace {

using game_test::GameTest;

// One row of the expected table: a level number and the exact name level_scene_name has to give
// for it.
struct Route {
  int level;
  const char* scene;
};

// Written out by hand and not read from the router, so a changed name or order there fails here.
// The rows run from 1 to 14 without a gap.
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
    // Guards the front() below, which is undefined on an empty list.
    ASSERT_FALSE(scene->children().empty());
    // Until the level is built its stand-in names it.
    if (auto* stand_in = dynamic_cast<LevelPlaceholder*>(scene->children().front())) {
      EXPECT_EQ(stand_in->level(), r.level);
    }
  }
}

// 0 and 15 lie right beside the valid range, so an off-by-one at either end shows. The name for
// such a level has to be an empty string and not null: EXPECT_STREQ treats those two as different.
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
  // A fatal failure in SetUp makes gtest skip the test body, so the tests below use level without
  // checking it again.
  void SetUp() override {
    launch_to_title();
    level = enter_placeholder(9);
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
  // After entry how_open is 1, the layout that lists the panel's items in a column on the left.
  EXPECT_EQ(how_open, 1);
  EXPECT_FALSE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(level->anchor(), (eng::Vec2f{0.5f, 1}));
  EXPECT_FLOAT_EQ(level->scale_x(), 0.85f);
  EXPECT_FLOAT_EQ(level->scale_y(), 1);
}

// The layer is scaled to 0.85 in x about the window's middle, so a touch maps to 512 + (x - 512) /
// 0.85. Window 0 gives 512 - 602.35 = -90.35, window 1024 gives 1114.35, and 512 stays put. The
// vertical scale is 1, so y comes through unchanged.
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
    // A tap adds two records, so its first one is at index `before`; the list keeps growing from
    // case to case.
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
  // The cancel must arrive as a third record with phase ended, so a scene that waits for the end
  // of a drag is not left hanging.
  h.touch_cancel(1);
  h.step();
  using Phase = LevelPlaceholder::TouchRecord::Phase;
  ASSERT_EQ(level->touches().size(), 3u);
  EXPECT_EQ(level->touches()[0].phase, Phase::began);
  EXPECT_EQ(level->touches()[1].phase, Phase::moved);
  EXPECT_EQ(level->touches()[2].phase, Phase::ended);
}

TEST_F(PlaceholderTest, TheVerticalScaleIsBackToOneInEveryFrame) {
  // The x target equals the present scale, so only y is under test. At 60 frames a second the 70
  // steps last about 1.17 s, which covers the whole 1 s action and some frames after it. Since y
  // is checked after each step, the reset has to come later in the frame than the action.
  level->run(eng::act::scale_to(1, 0.85f, 2));
  for (int frame = 0; frame < 70; ++frame) {
    h.step();
    ASSERT_FLOAT_EQ(level->scale_y(), 1) << frame;
  }
  EXPECT_FLOAT_EQ(level->scale_x(), 0.85f);
}

// The template clips, drawn in turn: praise 1 to 7, wrong move 1 to 4, and the tap.
TEST_F(PlaceholderTest, TemplateClipsPlayTheirTables) {
  const std::vector<std::string> praise = {"amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3", "owsome.mp3",
                                           "perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3"};
  const std::vector<std::string> wrong = {"No.mp3", "ohono.mp3", "wrong_ans123.mp3",
                                          "girl-oops-try-again.mp3"};
  // The queue feeds the next random draws in order: seven for the praise calls, then four for the
  // wrong ones. A draw of n picks the nth clip of its table, so 3 means GOOD_JOB.mp3 first and
  // wrong_ans123.mp3 later.
  eng::Rng::get().queue_int({1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4});
  const std::size_t before = h.audio().calls().size();
  for (std::size_t i = 0; i < praise.size(); ++i) level->appriciation();
  for (std::size_t i = 0; i < wrong.size(); ++i) level->wrong_appriciation();
  level->Tap_Sound();
  std::vector<std::string> expected = praise;
  expected.insert(expected.end(), wrong.begin(), wrong.end());
  expected.push_back("tap button.mp3");
  std::vector<std::string> played;
  const auto& calls = h.audio().calls();
  // Starts at `before` to leave out whatever played on the way into the level.
  for (std::size_t i = before; i < calls.size(); ++i) {
    played.push_back(calls[i].file);
    EXPECT_FALSE(calls[i].loop);
  }
  EXPECT_EQ(played, expected);
}

TEST_F(PlaceholderTest, TheHangarPraiseBringsThePanelBackFirst) {
  level->panel->Hide_Panal();
  // Without this check the test would pass even if Hide_Panal had hidden nothing.
  ASSERT_FALSE(level->panel->gear_item->visible());
  eng::Rng::get().queue_int({3});
  level->appriciation(level->panel);
  EXPECT_TRUE(level->panel->gear_item->visible());
  EXPECT_EQ(h.audio().count_started("GOOD_JOB.mp3"), 1);
}

// A layer that counts the keys its handler hears.
class KeyCounter : public SceneFrame {
 public:
  // Does not call the base handler, so a key raises the count and has no other effect.
  void onKeyReleased(int, eng::Event*) override { ++heard; }
  int heard = 0;
};

TEST_F(GameTest, KeyBackOnTwiceStillAnswersEachKeyOnce) {
  eng::Scene* stage = eng::Scene::create();
  KeyCounter* layer = eng::make<KeyCounter>();
  ASSERT_NE(layer, nullptr);
  stage->add_child(layer);
  // The game is not launched here; the layer's scene is run directly, so no title or panel
  // competes for the key.
  eng::Director::get().run(stage);
  h.back_key();
  h.step();
  EXPECT_EQ(layer->heard, 0);
  layer->KeyBackOn();
  layer->KeyBackOn();
  h.back_key();
  h.step();
  EXPECT_EQ(layer->heard, 1);
}

}  // namespace
