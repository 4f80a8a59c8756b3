#include "engine/widgets/slider.h"

#include <string>

#include "engine/widgets/widget_fixture.h"

namespace eng {
namespace {

class SliderTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    popup_ = Layer::create();
    layer()->add_child(popup_, 1000);
    slider_ = Slider::create("track.png", "track.png", "thumb.png");
    slider_->set_minimum(0.2f);
    slider_->set_maximum(2.0f);
    slider_->set_value(0.4f);
    slider_->set_allowed_min(0.4f);
    slider_->set_allowed_max(1.78f);
    // A 200 x 20 track centred at (500, 400): local x is world x - 400.
    slider_->set_position({500, 400});
    slider_->on_value_changed([this](Slider* sender) {
      EXPECT_EQ(sender, slider_);
      note("changed");
    });
    popup_->add_child(slider_, 10);
  }

  Layer* popup_ = nullptr;
  Slider* slider_ = nullptr;
};

TEST_F(SliderTest, TheTouchProjectsOntoTheTrackWithinTheAllowedRange) {
  struct Case {
    float rotation;
    Vec2f at;
    float value;
  };
  const Case cases[] = {
      {0, {450, 400}, 0.65f},    // a quarter along: 0.2 + 0.25 x 1.8
      {0, {500, 410}, 1.1f},     // top edge counts
      {0, {400, 400}, 0.4f},     // the start is below the allowed range
      {0, {600, 390}, 1.78f},    // the end is above it
      {-90, {500, 450}, 1.55f},  // standing upright, the track runs up the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotation << " " << c.at);
    slider_->set_rotation(c.rotation);
    slider_->set_value(1.0f);
    tap(c.at);
    EXPECT_FLOAT_EQ(slider_->value(), c.value);
    EXPECT_EQ(take(), "changed");
  }
}

TEST_F(SliderTest, EveryMoveFiresEvenWithoutChangeAndCodeFiresNothing) {
  down(1, {600, 400});
  move(1, {610, 400});  // still clamped at the top: same value, still an event
  move(1, {700, 450});  // off the track: the drag goes on
  deliver();
  EXPECT_EQ(take(), "changed changed changed");
  EXPECT_FLOAT_EQ(slider_->value(), 1.78f);
  up(1, {700, 450});
  deliver();
  slider_->set_value(5);
  EXPECT_FLOAT_EQ(slider_->value(), 1.78f);
  slider_->set_value(0);
  EXPECT_FLOAT_EQ(slider_->value(), 0.4f);
  EXPECT_EQ(take(), "");
  tap({300, 400});  // beside the track: the layer's
  EXPECT_EQ(take(), "below:began below:ended");
}

TEST_F(SliderTest, MovesAreIgnoredOnceThePopupIsParkedAtScaleZero) {
  down(1, {450, 400});
  deliver();
  EXPECT_FLOAT_EQ(slider_->value(), 0.65f);
  popup_->set_scale(0);
  move(1, {580, 400});
  deliver();
  EXPECT_FLOAT_EQ(slider_->value(), 0.65f);
  EXPECT_EQ(take(), "changed");
  // And a new touch on its old spot does not reach it.
  up(1, {580, 400});
  tap({450, 400}, 2);
  EXPECT_EQ(take(), "below:began below:ended");
}

}  // namespace
}  // namespace eng
