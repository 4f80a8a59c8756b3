/*
 * Drives the title screen's rating popup by touches and the back key, and checks what each leaves
 * in the store, the Java calls, the audio and the global is_rate_open. SetUp boots to the title
 * and takes the popup from the global RVF; a test then opens it, chooses a star, submits or
 * cancels, and waits out the 0.5 s animation before it looks at the closed state. The flag is
 * shared between popups and the screens below, so the last two tests pin down when a popup that
 * goes away may clear it.
 */
#include "shell/rate_popup.h"

#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "engine/core/held.h"
#include "engine/core/make.h"
#include "engine/director/director.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "game_fixture.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"
#include "shell/globals.h"

namespace {

// The title screen's popup, opened as a level-end popup would open it.
class RatePopupTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    launch_to_title();
    h.advance(2.0);  // the title's buttons are in place and its keys are on
    ASSERT_NE(scene<MainScreen>(), nullptr);
    popup = RVF;
    ASSERT_NE(popup, nullptr);
  }
  // The wait covers the pop-in, so touches aimed at the stars meet them at full size.
  void open() {
    popup->open_popup();
    h.advance(0.5);
  }
  void tap_on(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
  // Stars are indexed from 1 to 5, the same number that ends up in rating.
  void choose(int stars) { tap_on(popup->stars[stars]); }
  // The flag drops as soon as closing starts while the scale needs 0.5 s to reach 0, so ask only
  // after that wait.
  bool closed() const { return popup->popup_root->scale_x() == 0 && !is_rate_open && !popup->is_open(); }

  rate_popup* popup = nullptr;
};

TEST_F(RatePopupTest, OpensScalingInWithThePanelClip) {
  EXPECT_FLOAT_EQ(popup->popup_root->scale_x(), 0);
  popup->open_popup();
  EXPECT_TRUE(is_rate_open);
  EXPECT_EQ(popup->popup_root->position(), (eng::Vec2f{0, 0}));
  EXPECT_FALSE(popup->submit_button->enabled());
  h.step();
  EXPECT_TRUE(h.audio().is_playing("Panel Entry.mp3"));
  h.advance(0.5);
  EXPECT_FLOAT_EQ(popup->popup_root->scale_x(), 1);
  EXPECT_FALSE(h.audio().is_playing("Panel Entry.mp3")) << "the clip lasts as long as the pop-in";
}

TEST_F(RatePopupTest, OnlyTheLastChosenStarIsLit) {
  open();
  choose(3);
  choose(5);
  // Choosing 5 puts star 3 back to its plain picture: the stars do not light up to the chosen one,
  // only the chosen one itself.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(popup->stars[n]->picture(), eng::format("rate_btn_%d.png", n));
  EXPECT_EQ(popup->stars[5]->picture(), "rate_btn_5_5.png");
  EXPECT_EQ(popup->rating, 5);
  EXPECT_TRUE(popup->submit_button->enabled());
  EXPECT_EQ(popup->star_burst->position(), popup->stars[5]->position());
  EXPECT_EQ(popup->star_burst->texture(), "rate_btn_5_5.png");
  // One burst serves all stars; it is moved to the chosen star and restarted, here once for 3 and
  // once for 5.
  EXPECT_EQ(popup->star_burst->restart_count(), 2);
  EXPECT_EQ(h.audio().count_started("tool_particle.mp3"), 2);
}

class RatePopupSubmit : public RatePopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(RatePopupSubmit, FourOrFiveStarsRateTheGameAndAnyChoiceCloses) {
  const int stars = GetParam();
  const bool rates = stars >= 4;
  open();
  choose(stars);
  // From here on the log holds only what submit writes. With 4 or 5 stars that is the flag and
  // then a flush, in this order; with 1 to 3 it is nothing.
  h.store().clear_log();
  tap_on(popup->submit_button);
  EXPECT_EQ(h.store().get_bool("First_Time_Use"), rates);
  EXPECT_EQ(h.store().log_lines(),
            rates ? (std::vector<std::string>{"First_Time_Use=true", "flush"}) : std::vector<std::string>{});
  EXPECT_EQ(h.jni().count("launchMarket"), rates ? 1 : 0);
  h.advance(0.5);
  EXPECT_TRUE(closed());
}

// Range leaves out its end, so this runs for 1 to 5.
INSTANTIATE_TEST_SUITE_P(Stars, RatePopupSubmit, ::testing::Range(1, 6));

TEST_F(RatePopupTest, CancelClosesWithTheClipAndUnblocksTheScreen) {
  open();
  // Opening has already started the clip, so the close is measured against this count.
  const int clips = h.audio().count_started("Panel Entry.mp3");
  tap_on(popup->cancel_button);
  EXPECT_FALSE(is_rate_open);
  EXPECT_EQ(h.audio().count_started("Panel Entry.mp3"), clips + 1);
  h.advance(0.5);
  EXPECT_TRUE(closed());
  tap_on(scene<MainScreen>()->rate_us_button);
  EXPECT_EQ(h.jni().count("launchMarket"), 1) << "the closed popup no longer blocks";
}

TEST_F(RatePopupTest, WhileOpenNothingBelowCanBeTouchedEvenInTheSideStrips) {
  open();
  MainScreen* title = scene<MainScreen>();
  // The right-hand buttons sit in the strip that the narrowed title leaves free.
  ASSERT_GT(h.touch_point(title->rate_us_button).x, 512 + 0.85f * 512);
  // The narrowed title ends at x = 512 + 435.2 = 947.2. A popup that blocked only that width would
  // let this button through.
  tap_on(title->rate_us_button);
  tap_on(title->sound_button);
  tap_on(title->play_button);
  EXPECT_EQ(h.jni().count("launchMarket"), 0);
  EXPECT_EQ(isSound, 1);
  EXPECT_EQ(title->play_button->opacity(), 255);
  tap_on(popup->submit_button);
  EXPECT_TRUE(is_rate_open) << "submit stays dead until a star is chosen";
  EXPECT_EQ(title->play_button->opacity(), 255);
}

TEST_F(RatePopupTest, BackKeyOnTheTitleClosesIt) {
  open();
  h.back_key();
  h.step();
  EXPECT_FALSE(is_rate_open);
  h.advance(0.5);
  EXPECT_TRUE(closed());
  // The key is used up by closing the popup; popup1 is the call that brings the exit dialog.
  EXPECT_EQ(h.jni().count("popup1"), 0);
}

TEST_F(RatePopupTest, AnOpenPopupLeavingWithItsSceneClearsTheFlag) {
  open();
  eng::Director::get().replace(LevelScreen::createScene(), eng::Transition::fade(1));
  h.advance(1.1);
  EXPECT_FALSE(is_rate_open);
  // So the next title's back key reaches the exit dialog instead of closing a popup that is gone.
  eng::Director::get().replace(MainScreen::createScene(), eng::Transition::fade(1));
  // Covers the 1 s fade and the wait until the new title's keys are on.
  h.advance(3.1);
  ASSERT_NE(scene<MainScreen>(), nullptr);
  h.back_key();
  h.step();
  EXPECT_EQ(h.jni().count("popup1"), 1);
}

TEST_F(RatePopupTest, AClosedPopupLeavingLeavesAnotherOnesFlagAlone) {
  open();
  {
    // Held keeps the second popup alive up to the closing brace, so it is destroyed while the
    // first is still open. If it cleared the flag unasked, the screen below would take the open
    // popup for closed.
    eng::Held<rate_popup> other(eng::make<rate_popup>());
    ASSERT_TRUE(other);
  }
  h.step();  // the pool lets the other popup go
  EXPECT_TRUE(is_rate_open);
}

}  // namespace
