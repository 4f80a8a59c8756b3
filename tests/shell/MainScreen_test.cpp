/*
 * Runs the title screen against a simulated clock and checks its entry, its buttons and the back
 * key. Two tests start from the launch itself and go through the first loading screen. The others
 * come in through show_title, which scripts the random draws, puts the title up without a fade and
 * notes the start time that advance_to counts from. A press is then seen through its traces:
 * opacity, sounds started, calls to the platform side and the next scene.
 */
#include "shell/MainScreen.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/director/director.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/services/rng.h"
#include "engine/skeleton/skeleton_node.h"
#include "game_fixture.h"
#include "shell/LevelScreen.h"
#include "shell/More_Game.h"
#include "shell/globals.h"
#include "shell/loading_add.h"
#include "shell/rate_popup.h"

namespace {

void expect_at(eng::Vec2f got, eng::Vec2f want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what << " " << got;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what << " " << got;
}

class MainScreenTest : public game_test::GameTest {
 protected:
  void SetUp() override { launch(); }

  // As the first loading screen hands over: at once, with touches left off. The screen's random draws
  // are scripted: the planes' pauses, every hop after 3 s, an idle every 2.8 s, then the idles given.
  void show_title(std::initializer_list<int> idles = {}) {
    // Queued numbers are handed out in order, so they must be in place before the scene is created
    // and in the order in which it draws them. The first real, 2.0, becomes the second plane's
    // pause.
    eng::Rng& rng = eng::Rng::get();
    rng.queue_real({2.0, 3.0, 0.5});
    rng.queue_int({3, 3, 3, 3, 3});
    rng.queue_int(idles);
    eng::Director::get().replace(MainScreen::createScene());
    h.step();
    started_ = h.now();
    ASSERT_NE(title(), nullptr);
  }
  MainScreen* title() const { return scene<MainScreen>(); }
  void advance_to(double since_start) { h.advance(since_start - (h.now() - started_)); }
  void tap_on(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }

  double started_ = 0;
};

TEST_F(MainScreenTest, LaunchReachesTheTitleAfterTheFirstLoadingScreen) {
  h.advance(7.5);
  EXPECT_NE(title(), nullptr);
}

TEST_F(MainScreenTest, FromLaunchThroughTheMapIntoALevel) {
  h.advance(7.0 + 1.6);  // the title follows the first loading screen at 7 s; Play has grown 1.5 s later
  ASSERT_NE(title(), nullptr);
  tap_on(title()->play_button);
  // Play waits 0.6 s and the fade takes 1 s, so 2 s is enough.
  ASSERT_TRUE(h.run_until([&] { return scene<LevelScreen>() != nullptr && !h.in_transition(); }, 2));
  LevelScreen* map = scene<LevelScreen>();
  // A first visit still pans here; tap_on reads the marker's place at the moment of the tap, so
  // the movement does not matter.
  tap_on(map->level_overlay[2]);
  EXPECT_EQ(h.message_boxes().size(), 1u) << "level 2 is locked on a first run";
  tap_on(map->level_overlay[1]);
  EXPECT_EQ(redirect_view, 1);
  ASSERT_TRUE(h.run_until([&] { return scene<loading_add>() != nullptr && !h.in_transition(); }, 2.1));
  ASSERT_TRUE(h.run_until([&] { return scene<loading_add>() == nullptr && !h.in_transition(); }, 3.1));
  EXPECT_EQ(scene<LevelScreen>(), nullptr);
  EXPECT_EQ(scene<MainScreen>(), nullptr);
}

TEST_F(MainScreenTest, TheStageComesInOnItsTimeline) {
  const int banners = h.jni().count("bannerAdBottom");
  show_title({2});
  MainScreen* t = title();
  EXPECT_EQ(isBannerAdCNT, 1);
  EXPECT_EQ(h.jni().count("bannerAdBottom"), banners + 1);
  EXPECT_FALSE(h.dispatcher_enabled()) << "the loading screen left touches off";
  ASSERT_NE(RVF, nullptr);
  ASSERT_NE(MoreApp_Call, nullptr);
  EXPECT_EQ(RVF->parent(), t);
  EXPECT_EQ(MoreApp_Call->parent(), t);
  EXPECT_FLOAT_EQ(t->scale_x(), 0.85f);
  EXPECT_FLOAT_EQ(t->background->scale_x(), 1.3f);
  for (const char* slot : {"Bag_1", "Bag_2", "Tolls_1", "bubble", "Side_1"})
    EXPECT_EQ(t->character->slot_alpha(slot), 0.0f) << slot;

  advance_to(0.3);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(h.audio().count_started("title_sound.mp3"), 1);

  advance_to(0.4);
  tap_on(t->play_button);
  // A Play press sets the opacity to 254, so 255 shows that this tap was not taken.
  EXPECT_EQ(t->play_button->opacity(), 255) << "Play cannot be touched before it has grown";
  EXPECT_EQ(h.audio().count_started("tool_particle.mp3"), 0);

  advance_to(2.5);
  expect_at(t->title_sprite->position(), {484.05f, 613.62f}, "title");
  EXPECT_FLOAT_EQ(t->play_button->scale_x(), 1);
  EXPECT_FLOAT_EQ(t->rays->scale_x(), 1);
  expect_at(t->sound_button->position(), {1058, 597}, "sound");
  expect_at(t->more_button->position(), {-26.26f, 709}, "more");
  expect_at(t->rate_us_button->position(), {1058, 708}, "rate");
  EXPECT_EQ(t->character->current(0)->animation, "Side_Walk_2");
  // The first idle comes at 2.8 s and takes the 2 handed to show_title, which stands for Left.
  advance_to(2.85);
  EXPECT_EQ(t->character->current(0)->animation, "Left") << "the first idle cuts the walk short";

  advance_to(3.25);
  expect_at(t->character->position(), {169.56f, 17.6f}, "character");
  EXPECT_FALSE(t->bag_1->visible());
  // By 3.25 s the character is in place; the bags appear in the 0.1 s after that check.
  advance_to(3.35);
  EXPECT_TRUE(t->bag_1->visible());
  EXPECT_TRUE(t->bag_2->visible());

  advance_to(6.05);
  EXPECT_EQ(t->character->current(0)->animation, "Tap_2_Hi");
  ASSERT_EQ(t->character->queued(0).size(), 1u);
  EXPECT_EQ(t->character->queued(0)[0], "Idle");
}

TEST_F(MainScreenTest, TheSecondPlanesPauseIsTheSameOnEveryFlight) {
  show_title();  // its pause is the first real drawn: 2 s, then 1.5 s of flight
  MainScreen* t = title();
  for (int flight = 0; flight < 4; ++flight) {
    // A pause and its flight last 2 + 1.5 = 3.5 s. The fourth round starts at 10.5 s, so the plane
    // must still wait at 12.4 s and be off by 12.7 s. A new draw for each round would move these
    // times.
    const double start = flight * 3.5;
    advance_to(start + 1.9);
    expect_at(t->plane_2->position(), {1250, 512}, "waiting");
    advance_to(start + 2.2);
    EXPECT_LT(t->plane_2->position().x, 1250) << "flight " << flight;
  }
}

TEST_F(MainScreenTest, RandomIdlesPlayOnceThenLoop) {
  struct Case {
    int k;
    const char* once;
    const char* then;
  };
  const Case cases[] = {{1, "Down", "Idle"},
                        {2, "Left", "Idle_EB"},
                        {3, "Right", "Idle"},
                        {4, "Left_Cross_Down", "Idle_EB"},
                        {5, "Right_Cross_Up", "Idle"}};
  show_title();
  MainScreen* t = title();
  for (const Case& c : cases) {
    // The call draws the number itself, so it is queued just before. An odd number ends in Idle
    // and an even one in Idle_EB: 4 plays Left_Cross_Down once, then Idle_EB.
    eng::Rng::get().queue_int({c.k});
    t->char_1_idel_animation();
    EXPECT_EQ(t->character->current(0)->animation, c.once) << c.k;
    ASSERT_EQ(t->character->queued(0).size(), 1u) << c.k;
    EXPECT_EQ(t->character->queued(0)[0], c.then) << c.k;
  }
}

TEST_F(MainScreenTest, PlayBurstsAndFadesToTheMapOnce) {
  show_title();
  MainScreen* t = title();
  advance_to(1.6);
  tap_on(t->play_button);
  const double pressed = h.now();
  EXPECT_EQ(h.audio().count_started("tool_particle.mp3"), 1);
  EXPECT_EQ(t->play_button->opacity(), 254);
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_EQ(t->tap_burst->restart_count(), 1);
  expect_at(t->tap_burst->position(), {464.08f, 192.37f}, "burst");

  ASSERT_TRUE(h.run_until([&] { return h.in_transition(); }, 1));
  // The burst gets 0.6 s before the fade, give or take a frame.
  EXPECT_NEAR(h.now() - pressed, 0.6, 1.0 / 60);
  ASSERT_TRUE(h.run_until([&] { return !h.in_transition(); }, 1.1));
  EXPECT_NE(scene<LevelScreen>(), nullptr);
  EXPECT_TRUE(h.dispatcher_enabled());
}

TEST_F(MainScreenTest, SoundButtonTogglesOnEveryTouch) {
  show_title();
  MainScreen* t = title();
  advance_to(2.5);
  struct Expect {
    int is_sound;
    const char* picture;
    float effects;
    float music;
  };
  // The sound starts on, so the first touch mutes. Turning it on again brings effects back to 1
  // but music to 0.2. The taps follow each other at once, as this button has no pause between
  // answers.
  for (const Expect& e : {Expect{0, "Setting_mute.png", 0, 0}, Expect{1, "Setting_Volume.png", 1, 0.2f},
                          Expect{0, "Setting_mute.png", 0, 0}}) {
    tap_on(t->sound_button);
    EXPECT_EQ(isSound, e.is_sound);
    EXPECT_EQ(t->sound_button->picture(), e.picture);
    EXPECT_FLOAT_EQ(h.audio().effect_volume(), e.effects);
    EXPECT_FLOAT_EQ(h.audio().music_volume(), e.music);
  }
}

TEST_F(MainScreenTest, AMutedGameShowsTheMutePictureOnTheNextTitle) {
  // Set before the title is created, which must take over the muted state in both its picture and
  // the volumes.
  isSound = 0;
  show_title();
  EXPECT_EQ(title()->sound_button->picture(), "Setting_mute.png");
  EXPECT_FLOAT_EQ(h.audio().effect_volume(), 0);
  EXPECT_FLOAT_EQ(h.audio().music_volume(), 0);
}

TEST_F(MainScreenTest, RateAndMoreAnswerOncePerSecond) {
  show_title();
  MainScreen* t = title();
  advance_to(2.5);
  // The second tap follows within the same second and must be dropped, or the count would be 2.
  tap_on(t->rate_us_button);
  tap_on(t->rate_us_button);
  EXPECT_EQ(h.jni().count("launchMarket"), 1);
  EXPECT_FALSE(h.store().get_bool("First_Time_Use"));

  h.advance(1.0);
  tap_on(t->more_button);
  tap_on(t->more_button);
  EXPECT_EQ(h.jni().count("moreApps"), 0) << "the page opens after the bump";
  // The bump is over within 0.4 s, and the two taps together open one page.
  h.advance(0.4);
  EXPECT_EQ(h.jni().count("moreApps"), 1);
  EXPECT_EQ(h.jni().count("launchMarket"), 1);
}

TEST_F(MainScreenTest, TitleSquashesAndAnswersAgainAfterIt) {
  show_title();
  MainScreen* t = title();
  advance_to(2.5);
  const int sounds = h.audio().count_started("title_sound.mp3");
  tap_on(t->title_sprite);
  // The opacity stays below 255 while the squash runs. A tap 0.5 s in is ignored; about 1 s later
  // the opacity is full again and the title answers once more.
  EXPECT_EQ(t->title_sprite->opacity(), 250);
  EXPECT_EQ(h.audio().count_started("title_sound.mp3"), sounds + 1);
  h.advance(0.5);
  tap_on(t->title_sprite);
  EXPECT_EQ(h.audio().count_started("title_sound.mp3"), sounds + 1);
  h.advance(1.0);
  EXPECT_EQ(t->title_sprite->opacity(), 255);
  tap_on(t->title_sprite);
  EXPECT_EQ(h.audio().count_started("title_sound.mp3"), sounds + 2);
}

TEST_F(MainScreenTest, BackKeyAsksForTheExitDialogOnEveryPress) {
  show_title();
  advance_to(1.9);
  h.back_key();
  h.step();
  EXPECT_EQ(h.jni().count("popup1"), 0) << "keys are off for the first 2 s";
  advance_to(2.1);
  // Three presses in successive frames give three requests: here the title has no pause between
  // presses, unlike after closing the rating popup.
  for (int i = 0; i < 3; ++i) {
    h.back_key();
    h.step();
  }
  EXPECT_EQ(h.jni().count("popup1"), 3);
}

TEST_F(MainScreenTest, BackKeyClosesAnOpenRatingPopupFirst) {
  show_title();
  advance_to(2.1);
  RVF->open_popup();
  h.back_key();
  h.step();
  EXPECT_FALSE(is_rate_open);
  EXPECT_FALSE(RVF->is_open());
  EXPECT_EQ(h.jni().count("popup1"), 0);
  h.back_key();
  h.step();
  EXPECT_EQ(h.jni().count("popup1"), 0) << "a second press inside the second is ignored";
  h.advance(1.0);
  h.back_key();
  h.step();
  EXPECT_EQ(h.jni().count("popup1"), 1);
}

TEST_F(MainScreenTest, BackKeyClosesAnOpenPromotionOverlay) {
  show_title();
  advance_to(2.1);
  isPromotionOpen = true;  // nothing in the game opens it; the owner must still be able to close it
  const int banners = h.jni().count("bannerAdBottom");
  h.back_key();
  h.step();
  EXPECT_FALSE(isPromotionOpen);
  // Closing the overlay asks for the banner once more, and the press is used up by that, so no
  // exit dialog follows.
  EXPECT_EQ(h.jni().count("bannerAdBottom"), banners + 1);
  EXPECT_EQ(h.jni().count("popup1"), 0);
}

}  // namespace
