/*
 * Checks which touches a button claims, which events it reports for them and which touches reach
 * the listener underneath. The button sits in a popup layer, so the popup's scale and visibility
 * matter as well as the button's own state. Button events and the listener's "below:" entries
 * share the fixture's log, and a claimed touch shows as the absence of "below:" entries.
 */
#include "engine/widgets/ui_button.h"

#include <functional>
#include <string>

#include "engine/widgets/widget_fixture.h"

namespace eng {
namespace {

const char* name_of(ButtonEvent e) {
  switch (e) {
    case ButtonEvent::began:
      return "began";
    case ButtonEvent::moved:
      return "moved";
    case ButtonEvent::ended:
      return "ended";
    case ButtonEvent::cancelled:
      return "cancelled";
  }
  return "?";
}

class UiButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    popup_ = Layer::create();
    layer()->add_child(popup_, 1000);
    button_ = UiButton::create("btn.png");
    button_->set_position({512, 384});  // covers (462..562, 359..409)
    button_->on_touch([this](UiButton* sender, ButtonEvent e) {
      EXPECT_EQ(sender, button_);
      note(name_of(e));
    });
    popup_->add_child(button_);
  }

  Layer* popup_ = nullptr;
  UiButton* button_ = nullptr;
};

TEST_F(UiButtonTest, EventsFollowWhereTheTouchEnds) {
  struct Case {
    const char* name;
    std::function<void()> script;
    const char* delivered;
  };
  const Case cases[] = {
      {"released inside",
       [] {
         tap({512, 384});
       },
       "began ended"},
      {"released outside",
       [] {
         down(1, {512, 384});
         move(1, {700, 384});
         // x = 700 lies right of the button's edge at 562, so the release counts as cancelled, yet
         // the touch stays the button's and nothing below hears it.
         up(1, {700, 384});
         deliver();
       },
       "began moved cancelled"},
      {"cancelled by the system",
       [] {
         down(1, {512, 384});
         cancel(1);
         deliver();
       },
       "began cancelled"},
      {"began outside",
       [] {
         tap({600, 384});
       },
       "below:began below:ended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.script();
    EXPECT_EQ(take(), c.delivered);
  }
}

TEST_F(UiButtonTest, AButtonThatCannotBeHitLetsTheTouchThrough) {
  struct Case {
    const char* name;
    std::function<void(Layer*, UiButton*)> setup;
  };
  const Case cases[] = {
      // A closed popup parked at scale 0: its button's spot on screen is no button at all.
      {"popup at scale 0", [](Layer* p, UiButton*) { p->set_scale(0); }},
      {"popup at scale 0 on x only", [](Layer* p, UiButton*) { p->set_scale_x(0); }},
      {"popup hidden", [](Layer* p, UiButton*) { p->set_visible(false); }},
      {"button disabled", [](Layer*, UiButton* b) { b->set_enabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the case before; a popup left at scale 0 would let the later cases pass whatever they
    // set up.
    popup_->set_scale(1);
    popup_->set_visible(true);
    button_->set_enabled(true);
    c.setup(popup_, button_);
    tap({512, 384});
    EXPECT_EQ(take(), "below:began below:ended");
  }
}

TEST_F(UiButtonTest, ABlockerWithoutCallbackStillSwallows) {
  UiButton* blocker = UiButton::create("wide.png");
  // The 300 x 80 picture covers y 560..640 here, clear of button_ at 359..409, so the empty log is
  // the blocker's doing alone.
  blocker->set_position({512, 600});
  popup_->add_child(blocker);
  tap({512, 600});
  EXPECT_EQ(take(), "");
}

TEST_F(UiButtonTest, ANewPictureBringsItsSize) {
  button_->set_picture("wide.png");
  EXPECT_EQ(button_->content_size(), (Size2f{300, 80}));
  EXPECT_EQ(button_->picture_file(), "wide.png");
  // At 100 wide the button ended at x = 562; at 300 it reaches 662, so 650 hits only if the touch
  // area follows the new picture.
  tap({650, 384});
  EXPECT_EQ(take(), "began ended");
}

}  // namespace
}  // namespace eng
