// The cabin cleaning played by the scripted player, on the scene made directly behind a 1 s fade.

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "levels/hangar/plane_cleaning.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_5.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

eng::test::HarnessConfig strict() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class Level5PlayTest : public game_test::GameTest {
 protected:
  // Every asset the cabin asks for is in the manifest.
  Level5PlayTest() : GameTest(strict()) {}

  std::string unknown() const { return h.unknown_assets().empty() ? "" : h.unknown_assets().front(); }
  static std::string failure(const player::Player& p) {
    return p.failures().empty() ? "" : p.failures().back();
  }
};

TEST_F(Level5PlayTest, TheClothsAndTheLitterArePutAwayAndTheToolPanelSlidesIn) {
  launch();
  player::Player p(h, true);
  ASSERT_TRUE(player::reach_title(p));
  eng::Director::get().replace(plane_cleaning::createScene(), eng::Transition::fade(1));
  ASSERT_TRUE(p.wait_for(
      [&] { return scene<plane_cleaning>() != nullptr && !h.in_transition() && h.dispatcher_enabled(); }, 3,
      "the cabin"));
  auto* cabin = scene<plane_cleaning>();

  ASSERT_TRUE(play_level_5(p)) << failure(p);
  EXPECT_TRUE(p.failures().empty());
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(cabin->cloth[k]->parent(), cabin->washing_basket) << k;
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(cabin->bin_object[k]->parent(), cabin->dustbin) << k;
  EXPECT_EQ(cabin->dustbin_label->text(), "0");
  EXPECT_EQ(cabin->tool_panel->position(), cabin->tool_panel_home);
  EXPECT_TRUE(h.unknown_assets().empty()) << unknown();
}

}  // namespace
