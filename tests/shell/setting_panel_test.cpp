#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "engine/director/director.h"
#include "engine/services/audio.h"
#include "game_fixture.h"
#include "shell/LevelPlaceholder.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"
#include "shell/rate_popup.h"
#include "shell/setting_panel.h"

namespace {

using game_test::GameTest;

class SettingPanelTest : public GameTest {
 protected:
  // A stand-in level scene with its panel, past its entry fade.
  LevelPlaceholder* enter_level(int level) {
    // The way leads through the title because touches stay off until the title switches them on.
    launch_to_title();
    return enter_placeholder(level);
  }
  setting_panel* panel() { return h.scene_as<LevelPlaceholder>()->panel; }
  void tap(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
  int java_calls(const char* method) { return h.jni().count(method); }
};

TEST_F(SettingPanelTest, GearAndItemsFollowHowOpen) {
  struct Case {
    int how;
    eng::Vec2f gear, level, sound, more;
    float screen_x;  // where the gear lands in the narrowed scene
  };
  // Positions are in the layer's space, which is narrowed to 0.85 about x 512. The left gear at 60
  // - 88 = -28 lands at 512 - 0.85 * 540 = 53 in the window, the right one at 1038 lands at 512 +
  // 0.85 * 526 = 959.1. Layouts 0 and 3 spread the items in a row, 100 apart and away from the
  // edge; 1 and 2 hang them below the gear, 105 and 110 apart.
  const Case cases[] = {
      {0, {60 - 88, 698}, {160 - 88, 698}, {260 - 88, 698}, {360 - 88, 698}, 53},
      {1, {60 - 88, 710}, {60 - 88, 605}, {60 - 88, 500}, {60 - 88, 395}, 53},
      {2, {950 + 88, 700}, {950 + 88, 590}, {950 + 88, 480}, {950 + 88, 370}, 959.1f},
      {3, {950 + 88, 698}, {850 + 88, 698}, {750 + 88, 698}, {650 + 88, 698}, 959.1f},
      {7, {60 - 88, 710}, {60 - 88, 605}, {60 - 88, 500}, {60 - 88, 395}, 53},  // unknown: left column
  };
  enter_level(6);
  for (const Case& c : cases) {
    // Has to be set before the panel is made, because the panel picks its layout while it is
    // built.
    how_open = c.how;
    const std::size_t log_lines = h.logs().lines().size();
    auto* p = eng::make<setting_panel>();
    ASSERT_NE(p, nullptr);
    h.scene_as<LevelPlaceholder>()->add_child(p, 101);
    // Only the unknown value 7 may log; it then falls back to the layout of 1.
    EXPECT_EQ(h.logs().lines().size() > log_lines, c.how == 7) << "how_open " << c.how;
    EXPECT_EQ(p->gear_menu->position(), c.gear) << "how_open " << c.how;
    EXPECT_NEAR(h.touch_point(p->gear_item).x, c.screen_x, 0.5f) << "how_open " << c.how;
    // Drawn in, the items wait at the gear's own place until it is tapped.
    for (eng::Menu* m : {p->level_menu, p->sound_menu, p->more_menu}) EXPECT_EQ(m->position(), c.gear);
    tap(p->gear_item);
    h.advance(0.7);
    EXPECT_EQ(p->level_menu->position(), c.level) << "how_open " << c.how;
    EXPECT_EQ(p->sound_menu->position(), c.sound);
    EXPECT_EQ(p->more_menu->position(), c.more);
    // Taken out so that this gear cannot answer the tap meant for the next case's panel.
    p->remove_from_parent();
  }
}

TEST_F(SettingPanelTest, GearAnswersAgainOnlyAfterItsGates) {
  enter_level(6);
  setting_panel* p = panel();
  tap(p->gear_item);
  EXPECT_TRUE(p->items_out);
  h.advance(0.5);
  tap(p->gear_item);  // within 0.6 s of opening: nothing
  EXPECT_TRUE(p->items_out);
  // With the 0.5 s before and the frame each tap steps, this gets past the 0.6 s gate.
  h.advance(0.1);
  tap(p->gear_item);  // closes
  EXPECT_FALSE(p->items_out);
  h.advance(0.6);
  // The gear menu is on again at 0.6 s, but the 0.7 s turn still holds the gear.
  ASSERT_TRUE(p->gear_menu->enabled());
  tap(p->gear_item);
  EXPECT_FALSE(p->items_out);
  // Takes the time since closing past 0.7 s, when the turn has ended and the items are back at the
  // gear.
  h.advance(0.1);
  EXPECT_EQ(p->level_menu->position(), p->gear_position);
  tap(p->gear_item);
  EXPECT_TRUE(p->items_out);
}

TEST_F(SettingPanelTest, SoundItemMutesAndALaterPanelStartsMuted) {
  enter_level(6);
  setting_panel* p = panel();
  tap(p->gear_item);
  h.advance(0.7);
  tap(p->sound_item);
  EXPECT_EQ(isSound, 0);
  EXPECT_EQ(p->sound_item->normal_picture(), "Setting_mute.png");
  EXPECT_EQ(h.audio().effect_volume(), 0.0f);
  EXPECT_EQ(h.audio().music_volume(), 0.0f);

  // Built while isSound is 0, so it must show the mute picture from the start without having been
  // tapped.
  auto* later = eng::make<setting_panel>();
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->sound_item->normal_picture(), "Setting_mute.png");
  h.advance(0.3);
  tap(p->sound_item);
  EXPECT_EQ(isSound, 1);
  EXPECT_EQ(h.audio().effect_volume(), 1.0f);
  // Sound comes back at fixed levels, 1 for effects and 0.2 for music, and not at what was set
  // before muting.
  EXPECT_FLOAT_EQ(h.audio().music_volume(), 0.2f);

  // Volumes changed from elsewhere do not last: building a panel with the sound on sets both to
  // the fixed levels again.
  h.audio().set_effect_volume(0.5f);
  h.audio().set_music_volume(0.5f);
  ASSERT_NE(eng::make<setting_panel>(), nullptr);
  EXPECT_EQ(h.audio().effect_volume(), 1.0f);
  EXPECT_FLOAT_EQ(h.audio().music_volume(), 0.2f);
}

TEST_F(SettingPanelTest, BackKeyOpensClosesAndIsDebounced) {
  enter_level(6);
  setting_panel* p = panel();
  h.back_key();  // the panel's keys are not on yet (2 s after its creation)
  h.step();
  EXPECT_FALSE(isExitPopupVisible);
  h.advance(2);
  const int box_ads = java_calls("showRectangleBanner");
  const int taps = h.audio().count_started("tap button.mp3");
  // A looping effect would run on under the exit popup, so the back key has to stop it.
  h.audio().effect_play("car_run.mp3", true);
  h.back_key();
  h.step();
  EXPECT_FALSE(h.audio().is_playing("car_run.mp3"));
  EXPECT_EQ(h.audio().count_started("tap button.mp3"), taps + 1);
  EXPECT_GT(p->level_item->running_actions(), 0);
  EXPECT_FALSE(isExitPopupVisible);  // opens after the bump
  h.advance(0.5);
  EXPECT_TRUE(isExitPopupVisible);
  EXPECT_EQ(p->exit_popup->scale_x(), 1.0f);
  EXPECT_EQ(java_calls("showRectangleBanner"), box_ads + 1);
  h.back_key();  // within 1 s: dropped
  h.step();
  EXPECT_TRUE(isExitPopupVisible);
  // Makes 1.1 s since the key that was accepted. The dropped key must not restart the 1 s wait, or
  // the next one would be dropped too.
  h.advance(0.6);
  const int banners = java_calls("bannerAdBottom");
  h.back_key();
  h.advance(0.3);
  // The closing key works without a bump, so 0.3 s is enough here, and the bottom banner is asked
  // for again.
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(p->exit_popup->scale_x(), 0.0f);
  EXPECT_EQ(java_calls("bannerAdBottom"), banners + 1);

  // Also while the panel is hidden.
  p->Hide_Panal();
  h.advance(1.1);
  h.back_key();
  h.advance(0.5);
  EXPECT_TRUE(isExitPopupVisible);
}

TEST_F(SettingPanelTest, BackKeyClosesTheRatingPopupFirst) {
  enter_level(6);
  setting_panel* p = panel();
  // The panel hears keys only from 2 s after its creation.
  h.advance(2);
  p->own_rate_popup()->open_popup();
  h.advance(0.6);
  ASSERT_TRUE(is_rate_open);
  h.back_key();
  // Longer than the 0.5 s in which a back key brings up the exit popup, so a key that did both
  // would be caught below.
  h.advance(0.6);
  EXPECT_FALSE(is_rate_open);
  EXPECT_FALSE(isExitPopupVisible);
}

TEST_F(SettingPanelTest, HiddenPanelLetsTouchesThroughToTheScene) {
  LevelPlaceholder* scene = enter_level(6);
  setting_panel* p = panel();
  p->Hide_Panal();
  const std::size_t before = scene->touches().size();
  // The hidden gear still has a place to aim at. The touch must now fall through to the layer,
  // which records it, instead of opening the items.
  tap(p->gear_item);
  EXPECT_FALSE(p->items_out);
  EXPECT_GT(scene->touches().size(), before);
  p->Show_Panal();
  tap(p->gear_item);
  EXPECT_TRUE(p->items_out);
}

TEST_F(SettingPanelTest, ExitYesLeadsToTheMapOrToThePlaneChoiceInLevelFour) {
  for (int level : {6, 4}) {
    SCOPED_TRACE(level);
    if (level == 4) {
      // Level 4 is played in a hangar, reached from the router through the plane choice.
      launch_to_title();
      open_level(4);
      ASSERT_TRUE(h.run_until([&] { return showing_level(4) && !h.in_transition(); }, 10));
      tap(h.by_picture("Hanger_view_plane_selection_2.png").front());
      // Waits for a panel because the plane choice comes first and the hangar follows through a
      // transition.
      ASSERT_TRUE(h.run_until([&] { return level_panel() != nullptr && !h.in_transition(); }, 5));
    } else {
      enter_level(level);
    }
    h.advance(2);
    h.back_key();
    h.advance(0.5);
    const int banners = java_calls("bannerAdBottom");
    tap(level_panel()->exit_yes);
    EXPECT_TRUE(h.in_transition());
    EXPECT_EQ(java_calls("bannerAdBottom"), banners + 1);
    h.advance(1.1);
    if (level == 4) {
      // The router's first scene for level 4 is the plane choice, so leaving the hangar leads one
      // scene back and not to the map.
      EXPECT_TRUE(showing_level(4));
    } else {
      EXPECT_NE(h.scene_as<LevelScreen>(), nullptr);
    }
    EXPECT_EQ(h.stack_depth(), 1u);
    // Ends the run, so the next pass launches with the globals reset.
    h.new_run();
  }
}

TEST_F(SettingPanelTest, LeavingFromAPushedSceneDropsTheWholeStack) {
  for (bool replay : {false, true}) {
    SCOPED_TRACE(replay ? "replay" : "exit yes");
    enter_level(6);
    // Pushed without touching redirect_view, which stays 6. That is why the replay below leads to
    // level 6 although the scene on top was made for 7.
    eng::Director::get().push(LevelPlaceholder::createScene(7));
    h.step();
    ASSERT_EQ(h.stack_depth(), 2u);
    auto* top = h.scene_as<LevelPlaceholder>();
    h.advance(2);
    if (replay) {
      top->panel->PopupShow();
      h.advance(0.6);
      tap(top->panel->restart_button);
      h.advance(0.7);  // the button's bump comes first
    } else {
      top->panel->ShowExitPopup();
      h.advance(0.3);
      tap(top->panel->exit_yes);
    }
    ASSERT_TRUE(h.run_until([&] { return !h.in_transition(); }, 3));
    if (replay) {
      EXPECT_TRUE(showing_level(6));
    } else {
      EXPECT_NE(h.scene_as<LevelScreen>(), nullptr);
    }
    // A plain replace of the top scene would leave the old level waiting underneath, at depth 2.
    EXPECT_EQ(h.stack_depth(), 1u);
    h.new_run();
  }
}

TEST_F(SettingPanelTest, ClosingTheExitPopupEnablesTheItemsEvenWhenDrawnIn) {
  enter_level(6);
  setting_panel* p = panel();
  h.advance(2);
  h.back_key();
  h.advance(0.5);
  ASSERT_TRUE(isExitPopupVisible);
  EXPECT_FALSE(p->level_menu->enabled());
  EXPECT_FALSE(p->sound_menu->enabled());
  EXPECT_FALSE(p->more_menu->enabled());
  tap(p->exit_no);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_FALSE(p->items_out);
  // Closing switches the three menus on without regard to items_out, so they are enabled while
  // still lying at the gear.
  for (eng::Menu* m : {p->level_menu, p->sound_menu, p->more_menu}) {
    EXPECT_TRUE(m->enabled());
    EXPECT_EQ(m->position(), p->gear_position);
  }
}

TEST_F(SettingPanelTest, RatingPopupComesWithEverySecondLevelEndWhileUnrated) {
  enter_level(6);
  setting_panel* p = panel();
  // A later panel takes over the globals; this one still opens its own popup.
  auto* later = eng::make<setting_panel>();
  ASSERT_NE(later, nullptr);
  h.scene_as<LevelPlaceholder>()->add_child(later, 102);
  // Each PopupShow raises the count, and an even count opens the rating popup while First_Time_Use
  // is false: 1 does not, 2 does.
  p->PopupShow();
  h.advance(0.6);
  EXPECT_EQ(Popup_show_Count, 1);
  EXPECT_FALSE(is_rate_open);
  EXPECT_EQ(p->end_popup->scale_x(), 1.0f);
  p->PopupShow();
  h.advance(0.6);
  EXPECT_EQ(Popup_show_Count, 2);
  EXPECT_TRUE(is_rate_open);
  EXPECT_TRUE(p->own_rate_popup()->is_open());
  EXPECT_FALSE(later->own_rate_popup()->is_open());
  p->own_rate_popup()->close_popup();
  h.store().set_bool("First_Time_Use", true);
  p->PopupShow();
  p->PopupShow();
  // The fourth call is even again, so only the stored flag keeps the rating popup away.
  EXPECT_EQ(Popup_show_Count, 4);
  EXPECT_FALSE(is_rate_open);
}

TEST_F(SettingPanelTest, LevelEndButtonsGoHomeNextAndReplay) {
  struct Case {
    const char* button;
    // 0 stands for the title screen, where home leads; replay stays on 5 and next goes to 6.
    int level_after;
  };
  const Case cases[] = {{"home", 0}, {"next", 6}, {"replay", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    enter_level(5);
    setting_panel* p = panel();
    is_coin_done = 1;
    p->PopupShow();
    // PopupShow clears the flag by itself, so it is set again below to see which button clears it.
    EXPECT_EQ(is_coin_done, 0);
    h.step();
    is_coin_done = 1;  // only the replay clears them again
    is_luggage_done = 1;
    eng::Sprite* button = std::string(c.button) == "home"   ? p->home_button
                          : std::string(c.button) == "next" ? p->next_button
                                                            : p->restart_button;
    tap(button);  // still popping in: ignored
    EXPECT_FALSE(h.in_transition());
    h.advance(0.6);
    tap(button);
    // An accepted button turns touches off, so a second tap cannot start another change of scene.
    EXPECT_FALSE(h.dispatcher_enabled());
    ASSERT_TRUE(h.run_until([&] { return !h.in_transition() && h.dispatcher_enabled(); }, 6));
    if (c.level_after == 0) {
      EXPECT_NE(h.scene_as<MainScreen>(), nullptr);
    } else {
      if (std::string(c.button) == "next") {
        // Next goes by way of the loading screen, where the wait above may already end; this one
        // lasts until the level itself is running.
        ASSERT_TRUE(h.run_until(
            [&] {
              return h.scene_as<loading_add>() == nullptr && level_layer() != nullptr && !h.in_transition();
            },
            6));
      }
      EXPECT_TRUE(showing_level(c.level_after));
      EXPECT_EQ(redirect_view, c.level_after);
    }
    const bool replay = std::string(c.button) == "replay";
    EXPECT_EQ(is_coin_done, replay ? 0 : 1);
    EXPECT_EQ(is_luggage_done, replay ? 0 : 1);
    h.new_run();
  }
}

TEST_F(SettingPanelTest, ReplayWithoutALevelLeavesTouchesOn) {
  enter_level(5);
  setting_panel* p = panel();
  p->PopupShow();
  h.advance(0.6);
  // No scene exists for 15, so the replay has nowhere to go once its bump is over.
  redirect_view = 15;
  const std::size_t log_lines = h.logs().lines().size();
  tap(p->restart_button);
  h.advance(1.5);
  EXPECT_GT(h.logs().lines().size(), log_lines);
  // If touches stayed off here the player would be stuck in the popup, as no new scene comes to
  // turn them on.
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_NE(h.scene_as<LevelPlaceholder>(), nullptr);
}

TEST_F(SettingPanelTest, LastLevelAsksForARatingOrLeadsToTheMap) {
  enter_level(14);
  setting_panel* p = panel();
  // This is the first level end of the run, so the count is 1 and the rating popup does not cover
  // the end popup.
  p->PopupShow();
  p->Text_with_rateUs();
  h.advance(0.6);
  EXPECT_EQ(p->next_button->picture(), "Setting_menu.png");
  EXPECT_EQ(p->rate_button->position(), eng::Vec2f(515, 285));
  // Parked far outside the window, where no touch can reach it.
  EXPECT_EQ(p->home_button->position(), eng::Vec2f(100000000, 100000000));
  tap(p->rate_button);
  h.advance(0.7);
  EXPECT_EQ(java_calls("launchMarket"), 1);
  // Rating parks the whole end popup but keeps the scene, with touches on again.
  EXPECT_EQ(p->end_popup->position(), eng::Vec2f(100000000, 100000000));
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_NE(h.scene_as<LevelPlaceholder>(), nullptr);

  // Once rated, the popup keeps its buttons and next fades to the map at once.
  h.store().set_bool("First_Time_Use", true);
  p->PopupShow();
  p->Text_with_rateUs();
  h.advance(0.6);
  EXPECT_EQ(p->rate_button->position(), eng::Vec2f(515, 285));  // placed by the first call, unchanged
  // Text_with_rateUs moves no button once the game is rated, so next is put back by hand at its
  // usual place for the tap.
  p->next_button->set_position({640, 384});
  tap(p->next_button);
  // Already true one frame after the tap: this button skips the bump that restart and rate go
  // through first.
  EXPECT_TRUE(h.in_transition());
  h.advance(1.1);
  EXPECT_NE(h.scene_as<LevelScreen>(), nullptr);
  // Going to the map does not move the level on; there is none after 14.
  EXPECT_EQ(redirect_view, 14);
}

}  // namespace
