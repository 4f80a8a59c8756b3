// The level-end popup of the last level, on a scene built fresh for the test: what the player who
// has rated already sees, and where its next button leads.

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game_fixture.h"
#include "shell/LevelScreen.h"
#include "shell/globals.h"
#include "shell/rate_popup.h"
#include "shell/setting_panel.h"

namespace {

using game_test::GameTest;

class EndPopupTest : public GameTest {
 protected:
  // The last level's scene with its panel, the way the parking scene ends: PopupShow, then
  // Text_with_rateUs; returns once the popup has popped in.
  setting_panel* end_last_level(bool rated) {
    launch_to_title();
    h.store().set_bool("First_Time_Use", rated);
    h.store().flush();
    redirect_view = 14;
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* stage = eng::Layer::create();
    scene->add_child(stage);
    how_open = 3;
    setting_panel* panel = eng::make<setting_panel>();
    stage->add_child(panel, 101);
    eng::Director::get().replace_all(scene);
    h.step();
    panel->PopupShow();
    panel->Text_with_rateUs();
    h.advance(0.6);
    return panel;
  }
  void tap(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
};

TEST_F(EndPopupTest, RatedLastLevelKeepsItsButtonsAndNextFadesToTheMapAtOnce) {
  setting_panel* p = end_last_level(true);
  ASSERT_TRUE(h.dispatcher_enabled());
  // The popup as every level has it, but next shows the level-map picture; no rate request.
  EXPECT_EQ(p->next_button->picture(), "Setting_menu.png");
  EXPECT_EQ(p->next_button->position(), eng::Vec2f(640, 384));
  EXPECT_EQ(p->home_button->position(), eng::Vec2f(520, 384));
  EXPECT_EQ(p->restart_button->position(), eng::Vec2f(400, 384));
  EXPECT_EQ(p->rate_button->position(), kParked);
  EXPECT_EQ(p->rate_label->position(), kParked);
  EXPECT_FLOAT_EQ(p->end_panel->scale_x(), 0.55f);
  EXPECT_FLOAT_EQ(p->end_panel->scale_y(), 0.3f);
  EXPECT_FALSE(p->own_rate_popup()->is_open());

  const int taps = h.audio().count_started("tap button.mp3");
  tap(p->next_button);
  // No bump first, and the popup stays where it is while the fade runs.
  EXPECT_TRUE(h.in_transition());
  EXPECT_EQ(h.audio().count_started("tap button.mp3"), taps + 1);
  EXPECT_EQ(p->next_button->running_actions(), 0);
  EXPECT_EQ(p->end_popup->position(), eng::Vec2f(0, 0));
  h.advance(1.1);
  EXPECT_NE(h.scene_as<LevelScreen>(), nullptr);
  EXPECT_EQ(redirect_view, 14);
}

}  // namespace
