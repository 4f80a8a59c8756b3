/*
 * Checks the promotion overlay on its own and under the title: it starts parked 1200 below the
 * screen with isPromotionOpen false, and closing it returns it there and asks for the banner.
 */
#include "shell/More_Game.h"

#include <gtest/gtest.h>

#include "engine/core/held.h"
#include "engine/core/make.h"
#include "engine/scene/sprite.h"
#include "game_fixture.h"
#include "shell/MainScreen.h"
#include "shell/globals.h"

namespace {

class MoreGameTest : public game_test::GameTest {
 protected:
  void SetUp() override { launch(); }
};

TEST_F(MoreGameTest, BuildsClosedBelowTheScreenAndClearsTheFlag) {
  // Raised first, so that building the overlay has something to clear.
  isPromotionOpen = true;
  eng::Held<More_Game> overlay(eng::make<More_Game>());
  ASSERT_TRUE(overlay);
  EXPECT_FALSE(isPromotionOpen);
  EXPECT_EQ(overlay->promo_container->position(), (eng::Vec2f{0, -1200}));
  EXPECT_TRUE(overlay->promo_container->children().empty()) << "nothing shows it, so it holds nothing";
}

TEST_F(MoreGameTest, CloseParksTheContainerAndBringsTheBannerBack) {
  eng::Held<More_Game> overlay(eng::make<More_Game>());
  isPromotionOpen = true;
  // Put on the screen first, so that finding it at -1200 again is the work of the close call.
  overlay->promo_container->set_position({0, 0});
  const int banners = h.jni().count("bannerAdBottom");
  overlay->MoreAppClose();
  EXPECT_FALSE(isPromotionOpen);
  EXPECT_EQ(overlay->promo_container->position(), (eng::Vec2f{0, -1200}));
  EXPECT_EQ(h.jni().count("bannerAdBottom"), banners + 1);
}

TEST_F(MoreGameTest, TheTitleScreensOverlayLeavesItsButtonsTouchable) {
  // The title comes at 7 s and its buttons are in place 2.5 s later.
  h.advance(9.5);  // past the loading screen and the title's entry
  MainScreen* title = scene<MainScreen>();
  ASSERT_NE(title, nullptr);
  ASSERT_NE(MoreApp_Call, nullptr);
  EXPECT_EQ(MoreApp_Call->parent(), title);
  EXPECT_FALSE(isPromotionOpen);
  h.tap(h.touch_point(title->rate_us_button));
  h.step();
  EXPECT_EQ(h.jni().count("launchMarket"), 1);
}

}  // namespace
