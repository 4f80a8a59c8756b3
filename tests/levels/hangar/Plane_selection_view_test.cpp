// Level 4's plane choice: the popup of planes, the choice and its flip to the hangar, the back button,
// and the ways out of a hangar that lead back here.

#include <string>

#include "engine/director/director.h"
#include "levels/hangar/Plane_selection_view.h"
#include "levels/hangar/hangar_fixture.h"
#include "shell/LevelScreen.h"
#include "shell/loading_add.h"

namespace {

using hangar_test::HangarTest;
using hangar_test::parked;

class PlaneChoiceTest : public HangarTest {
 public:
  // Through the loading screen and the router's 1 s fade, as the map opens level 4.
  Plane_selection_view* open_choice() {
    launch_to_title();
    open_level(4);
    EXPECT_TRUE(
        h.run_until([&] { return scene<Plane_selection_view>() != nullptr && !h.in_transition(); }, 10));
    choice = scene<Plane_selection_view>();
    return choice;
  }
  void tap(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
  eng::Vec2f back_button_at() const { return h.touch_point(choice->back_button); }
  // A frame after which exactly one scene change has happened since `scene` showed.
  bool settled() const { return !h.in_transition() && !eng::Director::get().change_waiting(); }

  Plane_selection_view* choice = nullptr;
};

TEST_F(PlaneChoiceTest, ThePlanesStandOnAPopupWithNoPanelAndNoHand) {
  ASSERT_NE(open_choice(), nullptr);
  EXPECT_FALSE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 2);
  EXPECT_EQ(find_panel(h.running_scene()), nullptr);
  EXPECT_TRUE(h.by_picture("Hand_Indication.png").empty());
  EXPECT_FLOAT_EQ(choice->scale_x(), 0.85f);
  EXPECT_EQ(choice->anchor(), (eng::Vec2f{0.5f, 1}));
  // The popup has grown in the fade's first half.
  EXPECT_EQ(choice->choice_popup->position(), (eng::Vec2f{0, 0}));
  EXPECT_FLOAT_EQ(choice->choice_popup->scale_x(), 1);
  EXPECT_EQ(choice->choice_popup->opacity(), 255);
  EXPECT_EQ(choice->choice_background->position(), (eng::Vec2f{512, 384}));
  EXPECT_EQ(choice->choice_panel->parent(), choice->choice_popup);
  const eng::Vec2f rings[3] = {{293, 501}, {684, 501}, {482, 232}};
  const eng::Vec2f planes[3] = {{333, 504}, {715, 513}, {495, 235}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(choice->plane_ring[k]->position(), rings[k]) << k;
    EXPECT_EQ(choice->plane_picture[k]->position(), planes[k]) << k;
    EXPECT_EQ(choice->plane_picture[k]->parent(), choice->choice_popup) << k;
    // Each plane over its ring.
    EXPECT_EQ(choice->plane_picture[k]->arrival(), choice->plane_ring[k]->arrival() + 1) << k;
  }
  EXPECT_EQ(choice->back_button->position(), (eng::Vec2f{-32, 706}));
  EXPECT_EQ(choice->back_button->local_z(), 5);
  // Narrowed, it shows near the left edge of the screen.
  EXPECT_GT(back_button_at().x, 0);
  EXPECT_LT(back_button_at().x, 80);
}

TEST_F(PlaneChoiceTest, EachPlaneFlipsOverToItsOwnHangarAndNothingIsStored) {
  for (int plane = 1; plane <= 3; ++plane) {
    SCOPED_TRACE(plane);
    ASSERT_NE(open_choice(), nullptr);
    const std::size_t writes = h.store().log().size();
    tap(choice->plane_picture[plane - 1]);
    const double tapped = h.now();
    EXPECT_EQ(plays("particle.mp3"), 1);
    EXPECT_EQ(plays("tap button.mp3"), 1);
    EXPECT_GT(choice->choice_background->running_actions(), 0);
    // A second tap within the 3 s lock does nothing.
    tap(choice->plane_picture[plane % 3]);
    EXPECT_EQ(plays("tap button.mp3"), 1);
    ASSERT_TRUE(h.run_until([&] { return h.in_transition(); }, 2));
    EXPECT_NEAR(h.now() - tapped, 0.9, 0.04);
    EXPECT_EQ(eng::Director::get().transition_kind(), eng::Transition::Kind::flip);
    ASSERT_TRUE(h.run_until([&] { return !h.in_transition(); }, 2));
    Hangar_base* hangar = scene<Hangar_base>();
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(class_name(*hangar), "Hangar_" + std::to_string(plane));
    EXPECT_EQ(h.store().log().size(), writes);
    EXPECT_EQ(redirect_view, 4);
    EXPECT_TRUE(h.dispatcher_enabled());
    h.new_run();
  }
}

TEST_F(PlaneChoiceTest, TheBackButtonFadesToTheMapWithTouchesOffUntilThen) {
  ASSERT_NE(open_choice(), nullptr);
  h.tap(back_button_at());
  h.step();
  const double tapped = h.now();
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_EQ(plays("tap button.mp3"), 1);
  ASSERT_TRUE(h.run_until([&] { return h.in_transition(); }, 1));
  EXPECT_NEAR(h.now() - tapped, 0.5, 0.04);
  EXPECT_EQ(eng::Director::get().transition_kind(), eng::Transition::Kind::fade);
  ASSERT_TRUE(h.run_until([&] { return !h.in_transition(); }, 1));
  EXPECT_NEAR(h.now() - tapped, 1.0, 0.04);
  EXPECT_NE(scene<LevelScreen>(), nullptr);
  EXPECT_TRUE(h.dispatcher_enabled());
}

TEST_F(PlaneChoiceTest, ATapOutsideAndTheBackKeyDoNothing) {
  ASSERT_NE(open_choice(), nullptr);
  const std::size_t sounds = h.audio().started().size();
  h.tap(h.touch_point(choice->choice_background) + eng::Vec2f{0, -300});
  h.step();
  h.tap({900, 80});
  h.step();
  h.advance(2.5);  // the key would have been answered by now
  h.back_key();
  h.advance(2);
  EXPECT_EQ(h.audio().started().size(), sounds);
  EXPECT_EQ(scene<Plane_selection_view>(), choice);
  EXPECT_FALSE(h.in_transition());
  EXPECT_EQ(choice->choice_background->running_actions(), 0);
  EXPECT_EQ(h.jni().count("popup1"), 0);
}

// A back tap during the wobble: whichever change comes first, exactly one scene follows it, nothing of
// the plane choice runs on, and touches are on at the end.
TEST_F(PlaneChoiceTest, ABackTapDuringTheWobbleLeadsToExactlyOneScene) {
  struct Case {
    double back_after;  // seconds after the plane tap
    bool to_map;
  };
  for (const Case c : {Case{0.2, true}, Case{0.7, false}}) {
    SCOPED_TRACE(c.back_after);
    ASSERT_NE(open_choice(), nullptr);
    tap(choice->plane_picture[1]);
    h.advance(c.back_after - h.dt_ticks() / 6e6);
    h.tap(back_button_at());
    h.step();
    int changes = 0;
    bool was_in_transition = false;
    ASSERT_TRUE(h.run_until(
        [&] {
          if (h.in_transition() && !was_in_transition) ++changes;
          was_in_transition = h.in_transition();
          return changes == 1 && settled();
        },
        4));
    // Long after, nothing else follows: no call-back of the plane choice ran once it was leaving.
    for (int frame = 0; frame < 180; ++frame) {
      h.step();
      EXPECT_FALSE(h.in_transition());
    }
    EXPECT_EQ(scene<LevelScreen>() != nullptr, c.to_map);
    EXPECT_EQ(scene<Hangar_2>() != nullptr, !c.to_map);
    EXPECT_TRUE(h.dispatcher_enabled());
    h.new_run();
  }
}

// The ways out of any hangar: replay and the exit popup's yes come back here through a 1 s fade, and
// next goes on to level 5 through the loading screen.
TEST_F(PlaneChoiceTest, FromAHangarReplayAndExitLeadBackHereAndNextToLevelFive) {
  for (const std::string way : {"replay", "exit yes", "next"}) {
    for (int plane = 1; plane <= 3; ++plane) {
      SCOPED_TRACE(way + " from hangar " + std::to_string(plane));
      ASSERT_NE(open_choice(), nullptr);
      tap(choice->plane_picture[plane - 1]);
      ASSERT_TRUE(h.run_until([&] { return scene<Hangar_base>() != nullptr && !h.in_transition(); }, 3));
      setting_panel* panel = level_panel();
      h.advance(2.1);
      if (way == "exit yes") {
        h.back_key();
        h.advance(0.5);
        tap(panel->exit_yes);
      } else {
        panel->PopupShow();
        h.advance(0.6);
        tap(way == "replay" ? panel->restart_button : panel->next_button);
        h.advance(0.6);
      }
      ASSERT_TRUE(h.in_transition());
      if (way == "next") {
        ASSERT_TRUE(h.run_until([&] { return scene<loading_add>() != nullptr && !h.in_transition(); }, 2));
        EXPECT_EQ(redirect_view, 5);
      } else {
        const double started = h.now();
        ASSERT_TRUE(h.run_until([&] { return !h.in_transition(); }, 2));
        EXPECT_NEAR(h.now() - started, 1.0, 0.04);
        EXPECT_NE(scene<Plane_selection_view>(), nullptr);
        EXPECT_EQ(redirect_view, 4);
        EXPECT_EQ(h.stack_depth(), 1u);
      }
      h.new_run();
    }
  }
}

}  // namespace
