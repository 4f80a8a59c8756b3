/*
 * Checks how a menu claims touches and passes them to its items, with a layer beneath that notes
 * whatever the menu lets through. Touches are queued by down, move and up and take effect on
 * deliver, while tap is the short form for a whole press. The item's action and the layer write to
 * the same record, so comparing what take returns shows both who got a touch and who did not.
 */
#include "engine/widgets/menu.h"

#include <functional>

#include "engine/widgets/widget_fixture.h"

namespace eng {
namespace {

class MenuTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The item has to exist before the menu that is created around it.
    item_ = MenuItem::create("btn.png", "btn_on.png", [this] { note("activated"); });
    menu_ = Menu::create({item_});
    // The item sits at the menu's origin, so its 100 x 50 picture covers (250..350, 175..225).
    menu_->set_position({300, 200});
    layer()->add_child(menu_, 100);
  }

  MenuItem* item_ = nullptr;
  Menu* menu_ = nullptr;
};

// Edges count as inside: (350, 225) activates, while x = 350.5 falls through to the layer. A menu
// or item that is disabled, hidden or scaled to 0 claims nothing.
TEST_F(MenuTest, ATapOnAnItemActivatesItAndNothingBelowSeesIt) {
  struct Case {
    const char* name;
    std::function<void(Menu*, MenuItem*)> setup;
    Vec2f at;
    const char* delivered;
  };
  const Case cases[] = {
      {"centre", [](Menu*, MenuItem*) {}, {300, 200}, "activated"},
      {"top-right corner counts", [](Menu*, MenuItem*) {}, {350, 225}, "activated"},
      {"just outside", [](Menu*, MenuItem*) {}, {350.5f, 200}, "below:began below:ended"},
      {"menu disabled",
       [](Menu* m, MenuItem*) { m->set_enabled(false); },
       {300, 200},
       "below:began below:ended"},
      {"item hidden",
       [](Menu*, MenuItem* i) { i->set_visible(false); },
       {300, 200},
       "below:began below:ended"},
      {"menu hidden",
       [](Menu* m, MenuItem*) { m->set_visible(false); },
       {300, 200},
       "below:began below:ended"},
      {"menu at scale 0", [](Menu* m, MenuItem*) { m->set_scale(0); }, {300, 200}, "below:began below:ended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one menu, so what an earlier case switched off is switched on again first.
    menu_->set_enabled(true);
    menu_->set_visible(true);
    menu_->set_scale(1);
    item_->set_visible(true);
    c.setup(menu_, item_);
    tap(c.at);
    EXPECT_EQ(take(), c.delivered);
  }
}

TEST_F(MenuTest, TheItemShowsSelectedWhileTheFingerIsOnItAndFiresOnlyOnReleaseOverIt) {
  down(1, {300, 200});
  deliver();
  EXPECT_TRUE(item_->selected());
  EXPECT_EQ(item_->shown_picture(), "btn_on.png");
  // Leaving the item unselects it but does not end the touch, so coming back selects it again.
  move(1, {500, 500});
  deliver();
  EXPECT_FALSE(item_->selected());
  move(1, {310, 210});
  deliver();
  EXPECT_TRUE(item_->selected());
  up(1, {310, 210});
  deliver();
  EXPECT_FALSE(item_->selected());
  EXPECT_EQ(take(), "activated");

  // Released elsewhere: nothing; the claim kept the touch from the layer all along.
  down(2, {300, 200});
  // Press and release are delivered together here, with no move in between to unselect the item.
  up(2, {600, 600});
  deliver();
  EXPECT_EQ(take(), "");
}

TEST_F(MenuTest, ANewNormalPictureBringsItsSize) {
  EXPECT_EQ(item_->content_size(), (Size2f{100, 50}));
  item_->set_normal_picture("wide.png");
  EXPECT_EQ(item_->content_size(), (Size2f{300, 80}));
  EXPECT_EQ(item_->picture_file(), "wide.png");
  // The wide picture covers x from 150 to 450 and y from 160 to 240, so this point lies outside
  // the old area, which ended at 350 and 225.
  tap({440, 230});  // inside the wider picture only
  EXPECT_EQ(take(), "activated");
}

}  // namespace
}  // namespace eng
