/*
 * Plays the level map in a simulated game and checks where the map rests, which level a touch
 * picks and which scene comes next. The fixture fades into a new map and notes the time, and the
 * tests then step the clock to moments counted from that entry. The map and its neighbours share
 * globals: redirect_view holds the level picked, bg_layer_pos the saved map position, and is_Home
 * whether the intro pan is due. A test that wants a given start must set these, and the stored
 * level flags, before the map is created.
 */
#include "shell/LevelScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/format.h"
#include "engine/director/director.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "game_fixture.h"
#include "shell/MainScreen.h"
#include "shell/animation_functions.h"
#include "shell/globals.h"
#include "shell/loading_add.h"

namespace {

// Where the intro pan leaves the map, and the far ends of a drag.
constexpr eng::Vec2f kSettled{-140.8f, 0};
// From kSettled a drag to the right has 35.2 left to go, from -140.8 to -105.6, and an upward drag
// has nothing, since y already rests at 0.
constexpr eng::Vec2f kRightTopClamp{-105.6f, 0};
constexpr eng::Vec2f kLeftBottomClamp{-380.2f, -147.4f};
constexpr eng::Vec2f kFarLeft{-380.2f, 0};  // dragged left as far as it goes: the east side shows

void expect_at(eng::Vec2f got, eng::Vec2f want, const char* what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what << " " << got;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what << " " << got;
}

class LevelScreenTest : public game_test::GameTest {
 protected:
  void SetUp() override { launch(); }

  // The title's Play: a 1 s fade into a new map. Returns in the frame the fade starts.
  void fade_into_map() {
    eng::Director::get().replace(LevelScreen::createScene(), eng::Transition::fade(1));
    h.step();
    entered_ = h.now();
  }
  // A later visit of the run: the map starts where the last level tap left it.
  void enter_settled(eng::Vec2f at = kSettled) {
    // With is_Home still true the map would run its intro pan and not start at bg_layer_pos, so
    // both are set before the map is built.
    is_Home = false;
    bg_layer_pos = at;
    fade_into_map();
    h.advance(1.0);
  }
  void open_in_store(const std::vector<int>& levels) {
    for (int n : levels) h.store().set_bool(eng::format("islevel%d", n), true);
  }
  // Counts from the map's entry and runs just the time still missing: after enter_settled, about 1
  // s in, advance_to(2.1) runs some 1.1 s more. The target must lie ahead of the clock.
  void advance_to(double since_entry) { h.advance(since_entry - (h.now() - entered_)); }

  // The layer of the scene that takes input (the incoming one during a fade).
  template <class T>
  T* active() const {
    // The screen is taken to be the scene's first child. An empty scene, or a first child of
    // another type, gives null, so tests can ask which screen is coming in.
    eng::Scene* s = eng::Director::get().active_scene();
    if (s == nullptr || s->children().empty()) return nullptr;
    return dynamic_cast<T*>(s->children().front());
  }
  LevelScreen* map() const { return active<LevelScreen>(); }
  // The routed level's first scene runs (whatever it is), its fade over.
  bool in_level() const {
    return !h.in_transition() && scene<loading_add>() == nullptr && scene<LevelScreen>() == nullptr;
  }

  // A finger tap on the node where it is now; the release is delivered too.
  void tap_on(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }

  double entered_ = 0;
};

// ---- what the map shows ----

struct OpenCase {
  const char* name;
  std::vector<int> open;  // beside level 1, which the first run opens
};

class MapColours : public LevelScreenTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MapColours, OpenLevelsAreLitAndTheirBuildingsAnimated) {
  open_in_store(GetParam().open);
  enter_settled();
  LevelScreen* m = map();
  ASSERT_NE(m, nullptr);
  for (int n = 1; n <= 14; ++n) {
    const bool open =
        n == 1 || std::find(GetParam().open.begin(), GetParam().open.end(), n) != GetParam().open.end();
    EXPECT_EQ(islevelOpen[n], open) << "level " << n;
    const eng::Sprite* overlay = m->level_overlay[n];
    // An open level shows its overlay in full colour, a locked one as a black shade at opacity
    // 150. For levels_3_and_6 that makes levels 1, 3 and 6 lit and the other 11 dark.
    EXPECT_EQ(overlay->opacity(), open ? 255 : 150) << "level " << n;
    EXPECT_EQ(overlay->color(), open ? (eng::Rgb{255, 255, 255}) : (eng::Rgb{0, 0, 0})) << "level " << n;
  }
  // Building 2 stands for level 6, building 3 for level 3; building 1 always plays.
  const auto playing = [&](int b) {
    return m->building[b]->current(0).value_or(eng::TrackEntry{}).animation;
  };
  EXPECT_EQ(playing(1), "Animation_2");
  EXPECT_EQ(playing(2), islevelOpen[6] ? "Animation_2" : "Unlock_2");
  EXPECT_EQ(playing(3), islevelOpen[3] ? "Animation_2" : "Unlock_2");
  // The two buildings take the place of these levels' pictures, so base and overlay stay hidden
  // whether the level is open or not. The overlay's colour is still set, as the loop above checks.
  for (int n : {3, 6}) {
    EXPECT_FALSE(m->level_base[n]->visible());
    EXPECT_FALSE(m->level_overlay[n]->visible());
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, MapColours,
                         ::testing::Values(OpenCase{"fresh", {}}, OpenCase{"levels_3_and_6", {3, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScreenTest, EveryPointOfALevelsMarkerOrPlatePicksThatLevel) {
  enter_settled();
  LevelScreen* m = map();
  // The level a tap at p picks: the first whose marker or plate it lands on.
  const auto picked = [&](eng::Vec2f p) {
    // The lowest number wins, so if two levels overlapped, the higher one's point would come back
    // with the lower number and fail below.
    for (int n = 1; n <= 14; ++n)
      if (Object_Touch(m, m->level_overlay[n], p) || Object_Touch(m, m->level_plate[n], p)) return n;
    return 0;
  };
  // Boxes of these sizes cannot cross without one holding a corner of the other, so the corners and
  // the centre are enough to show that no two levels share a spot.
  for (int n = 1; n <= 14; ++n) {
    for (const eng::Sprite* s : {m->level_overlay[n], m->level_plate[n]}) {
      const eng::Vec2f c = m->to_local(s->parent()->to_world(s->position()));
      const float w = s->content_size().w / 2 - 0.5f;  // just inside the edges
      const float hh = s->content_size().h / 2 - 0.5f;
      for (eng::Vec2f p : {c, eng::Vec2f{c.x - w, c.y - hh}, eng::Vec2f{c.x + w, c.y - hh},
                           eng::Vec2f{c.x - w, c.y + hh}, eng::Vec2f{c.x + w, c.y + hh}})
        EXPECT_EQ(picked(p), n) << s->picture_file() << " at " << p;
    }
  }
}

TEST_F(LevelScreenTest, EnteringClearsTheTaxiSubSceneResults) {
  is_coin_done = 1;
  is_luggage_done = 1;
  enter_settled();
  EXPECT_EQ(is_coin_done, 0);
  EXPECT_EQ(is_luggage_done, 0);
}

// ---- the intro pan and re-entry ----

TEST_F(LevelScreenTest, FirstVisitPansAcrossAndIgnoresDragsMeanwhile) {
  fade_into_map();
  LevelScreen* m = map();
  ASSERT_NE(m, nullptr);
  // The pan has a first leg to 2 s, a pause to 3 s and a last leg to 5 s, each checked at its end.
  advance_to(2.0);
  expect_at(m->map_layer->position(), {-354.4f, -160}, "after the first leg");
  advance_to(3.0);
  expect_at(m->map_layer->position(), {-354.4f, -160}, "after the pause");
  // Taps work from the end of the fade, but a drag does not fight the pan.
  h.drag({512, 384}, {900, 500});
  h.step();
  advance_to(5.0);
  expect_at(m->map_layer->position(), kSettled, "settled");
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_TRUE(is_Home) << "only a level tap clears it";
}

TEST_F(LevelScreenTest, LaterVisitStartsAtTheSavedPositionWithoutAPan) {
  fade_into_map();
  advance_to(5.2);
  h.drag({512, 300}, {412, 300});
  h.step();
  // A drag of 100 left from -140.8 gives -240.8, well inside the limits of -380.2 and -105.6, so
  // no clamp hides the travel.
  const eng::Vec2f dragged = map()->map_layer->position();
  EXPECT_NEAR(dragged.x, kSettled.x - 100, 1e-3);
  tap_on(map()->level_overlay[1]);
  expect_at(bg_layer_pos, dragged);

  // Round the loop: loading screen, the level, then back to the map as the exit popup does it.
  ASSERT_TRUE(h.run_until([&] { return in_level(); }, 6));
  eng::Director::get().replace(LevelScreen::createScene(), eng::Transition::fade(1));
  h.step();
  LevelScreen* again = map();
  ASSERT_NE(again, nullptr);
  expect_at(again->map_layer->position(), dragged);
  EXPECT_EQ(again->map_layer->running_actions(), 0);
  h.advance(1.0);
  EXPECT_TRUE(h.dispatcher_enabled());
}

// ---- dragging ----

struct DragCase {
  const char* name;
  eng::Vec2f to;  // from the window centre
  eng::Vec2f rests_at;
};

class MapDrag : public LevelScreenTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MapDrag, LongDragsStopAtTheBounds) {
  enter_settled();
  h.drag({512, 384}, GetParam().to, 8);
  h.step();
  expect_at(map()->map_layer->position(), GetParam().rests_at);
  EXPECT_EQ(redirect_view, 0);
}

INSTANTIATE_TEST_SUITE_P(Bounds, MapDrag,
                         ::testing::Values(DragCase{"right_and_up", {1012, 760}, kRightTopClamp},
                                           DragCase{"left_and_down", {12, 8}, kLeftBottomClamp},
                                           DragCase{"left_only", {12, 384}, kFarLeft}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwipeCase {
  const char* name;
  // Distance in y between press and release. Up to 25 the release still counts as a tap, though
  // the finger went more than 150 sideways; at 26 it does not.
  float vertical_travel;
  bool taps;
};

class MapSwipe : public LevelScreenTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(MapSwipe, ASidewaysSwipeEndsAsATapWhereItIsReleased) {
  enter_settled();
  const eng::Vec2f marker = h.touch_point(map()->level_overlay[1]);
  const eng::Vec2f from{marker.x + 150, marker.y + GetParam().vertical_travel};
  h.touch_down(1, from);
  h.step();
  h.touch_move(1, {from.x - 100, from.y});
  h.step();
  ASSERT_NEAR(map()->map_layer->position().x, kSettled.x - 100, 1e-3) << "the swipe moved the map";
  // The marker moved with the map, so its window point is read again. The press was
  // vertical_travel away from it in y, which makes that the whole vertical distance.
  h.touch_up(1, h.touch_point(map()->level_overlay[1]));
  h.step();
  EXPECT_EQ(redirect_view, GetParam().taps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(VerticalTravel, MapSwipe,
                         ::testing::Values(SwipeCase{"none", 0, true}, SwipeCase{"at_the_limit", 25, true},
                                           SwipeCase{"beyond", 26, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- level taps ----

TEST_F(LevelScreenTest, LockedTapShowsOneMessageAndChangesNothing) {
  enter_settled();
  LevelScreen* m = map();
  tap_on(m->level_overlay[2]);
  ASSERT_EQ(h.message_boxes().size(), 1u);
  EXPECT_EQ(h.message_boxes()[0].text, "Complete The Previous Levels To Play This Level");
  EXPECT_EQ(h.message_boxes()[0].title, "Information");
  EXPECT_EQ(redirect_view, 0);
  expect_at(bg_layer_pos, kSettled);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_FALSE(m->leaving());
  EXPECT_EQ(h.audio().count_started("PARTICLE 1.mp3"), 0);
  h.advance(2.0);
  EXPECT_EQ(h.running_scene(), eng::Director::get().active_scene());
  EXPECT_EQ(scene<LevelScreen>(), m);
}

TEST_F(LevelScreenTest, OpenTapBurstsThenFadesToTheLoadingScreenASecondLater) {
  enter_settled(kFarLeft);
  LevelScreen* m = map();
  const int taps_before = h.audio().count_started("tap button.mp3");
  tap_on(m->level_overlay[1]);
  const double tapped = h.now();

  EXPECT_EQ(h.audio().count_started("tap button.mp3"), taps_before + 1);
  EXPECT_EQ(h.audio().count_started("PARTICLE 1.mp3"), 1);
  expect_at(m->burst->position(), m->level_overlay[1]->position(), "burst on the marker");
  EXPECT_EQ(m->burst->restart_count(), 1);
  expect_at(bg_layer_pos, kFarLeft);
  EXPECT_FALSE(is_Home);
  EXPECT_EQ(redirect_view, 1);
  EXPECT_FALSE(h.dispatcher_enabled());

  // Stops two frames short of the 1 s wait; dividing by 6e6 turns ticks into seconds. At 60 frames
  // a second that is 0.967 s, so the fade must start within the next 0.1 s.
  h.advance(1.0 - 2 * h.dt_ticks() / 6e6);
  EXPECT_FALSE(h.in_transition()) << "still waiting at " << h.now() - tapped;
  ASSERT_TRUE(h.run_until([&] { return h.in_transition(); }, 0.1));
  EXPECT_NEAR(h.now() - tapped, 1.0, 1.0 / 60);
  EXPECT_NE(active<loading_add>(), nullptr);
  ASSERT_TRUE(h.run_until([&] { return scene<loading_add>() != nullptr && !h.in_transition(); }, 1.1));
  const double loaded = h.now();
  ASSERT_TRUE(h.run_until([&] { return in_level(); }, 3.1));
  // The variable loaded is read when the fade-in ends, 1 s into the loading screen's 2 s. The
  // remaining 1 s and the 1 s fade out add up to 2.
  EXPECT_NEAR(h.now() - loaded, 2.0, 0.05) << "2 s after its own fade began, then a 1 s fade";
}

class BuildingPlates : public LevelScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(BuildingPlates, ThePlateOpensTheLevelBehindItsBuilding) {
  // Both levels are opened first, as a locked one would answer with the message and leave
  // redirect_view at 0.
  open_in_store({3, 6});
  enter_settled(kFarLeft);
  const int level = GetParam();
  tap_on(map()->level_plate[level]);
  EXPECT_EQ(redirect_view, level);
  EXPECT_TRUE(map()->leaving());
}

INSTANTIATE_TEST_SUITE_P(Levels, BuildingPlates, ::testing::Values(3, 6));

// ---- home button and back key ----

TEST_F(LevelScreenTest, HomeButtonBumpsThenGoesToTheTitleWithoutAFade) {
  enter_settled();
  LevelScreen* left = map();
  const int taps = h.audio().count_started("tap button.mp3");
  tap_on(left->home_button);
  EXPECT_EQ(h.audio().count_started("tap button.mp3"), taps + 1);
  EXPECT_FALSE(h.dispatcher_enabled());
  // Down to 0.9 in 0.1 s, back in 0.4 s: the map stays for the whole bump.
  h.advance(0.1 - 1.0 / 60);
  EXPECT_NEAR(left->home_button->scale_x(), 0.9f, 0.01f);
  // tap_on has already run a frame, so the check above falls about 0.1 s after the tap. This one
  // comes at about 0.45 s, just before the bump ends at 0.5 s, and the next at 0.55 s.
  h.advance(0.35);
  EXPECT_EQ(scene<LevelScreen>(), left);
  EXPECT_GT(left->home_button->scale_x(), 0.9f);
  EXPECT_LT(left->home_button->scale_x(), 1.0f);
  h.advance(0.1);
  ASSERT_NE(scene<MainScreen>(), nullptr);
  EXPECT_FALSE(h.in_transition());
}

TEST_F(LevelScreenTest, BackKeyIsDeafForTheFirstTwoSeconds) {
  enter_settled();
  h.back_key();
  h.step();
  EXPECT_FALSE(h.in_transition());
  EXPECT_NE(scene<LevelScreen>(), nullptr);
}

TEST_F(LevelScreenTest, BackKeyFadesToTheTitleOnce) {
  enter_settled();
  advance_to(2.1);
  h.back_key();
  h.step();
  ASSERT_TRUE(h.in_transition());
  EXPECT_NE(active<MainScreen>(), nullptr);
  MainScreen* title = active<MainScreen>();
  // Half of the 1 s fade is over when the second press comes. The 1 s after it is long enough for
  // the fade to end, and the same title must still be there.
  h.advance(0.5);
  h.back_key();
  h.step();
  h.advance(1.0);
  EXPECT_FALSE(h.in_transition());
  EXPECT_EQ(scene<MainScreen>(), title) << "a second press during the fade starts nothing";
  // The title answers the back key with popup1, so a count of 0 shows that the incoming screen did
  // not take the press either.
  EXPECT_EQ(h.jni().count("popup1"), 0);
}

TEST_F(LevelScreenTest, BackKeyAfterALevelTapDoesNothing) {
  enter_settled();
  advance_to(2.1);
  tap_on(map()->level_overlay[1]);
  h.back_key();
  h.step();
  EXPECT_FALSE(h.in_transition());
  ASSERT_TRUE(h.run_until([&] { return h.in_transition(); }, 1.1));
  EXPECT_NE(active<loading_add>(), nullptr);
}

// ---- the hand-over latch ----

TEST_F(LevelScreenTest, LevelTapDuringThePanKeepsTouchesOffWhenThePanEnds) {
  fade_into_map();
  // 4.5 s lies in the last leg of the pan, and the level's own wait runs to about 5.5 s, so the
  // pan ends while the hand-over is pending.
  advance_to(4.5);
  ASSERT_TRUE(h.dispatcher_enabled()) << "the fade's end switched touches on";
  tap_on(map()->level_overlay[1]);
  ASSERT_EQ(redirect_view, 1);
  advance_to(5.1);
  expect_at(map()->map_layer->position(), kSettled, "the pan itself still runs to its end");
  // The end of the pan must not switch touches back on, or the home button below could start a
  // second scene change.
  EXPECT_FALSE(h.dispatcher_enabled());
  const int taps = h.audio().count_started("tap button.mp3");
  tap_on(map()->home_button);
  EXPECT_EQ(h.audio().count_started("tap button.mp3"), taps);
  ASSERT_TRUE(h.run_until([&] { return h.in_transition(); }, 1));
  EXPECT_NE(active<loading_add>(), nullptr);
  EXPECT_EQ(redirect_view, 1);
}

TEST_F(LevelScreenTest, HomePressDuringThePanIsNotFollowedByALevelTap) {
  fade_into_map();
  // The home bump takes 0.5 s, so the title comes at about 5.1 s. The check at 5.05 s falls in the
  // gap after the pan ends and before the map goes, when a level tap could otherwise get through.
  advance_to(4.6);
  tap_on(map()->home_button);
  advance_to(5.05);
  EXPECT_FALSE(h.dispatcher_enabled());
  tap_on(map()->level_overlay[1]);
  EXPECT_EQ(redirect_view, 0);
  ASSERT_TRUE(h.run_until([&] { return scene<MainScreen>() != nullptr; }, 1));
  EXPECT_EQ(redirect_view, 0);
  EXPECT_TRUE(is_Home);
}

}  // namespace
