// Level 4, plane 3: the tap spot, the wire popup with the damaged fan, the wires and the level end.

#include "levels/hangar/hangar_fixture.h"

namespace {

using hangar_test::HangarTest;
using hangar_test::parked;

// Here the fan stands between the popup and the wires. The order is popup_open, a tap on the fan,
// then join, since the ends have no width until the fan has been tapped.
class Hangar3Test : public HangarTest {
 public:
  void SetUp() override { enter(3); }
  Hangar_3* scene() const { return static_cast<Hangar_3*>(hangar); }
  Wire_popup* wires() const { return scene()->wire_popup; }
  eng::Sprite* fan() const { return wires()->damaged_fan; }
  eng::Sprite* end(bool left, int wire) const {
    return left ? wires()->wire_lefts[wire - 1] : wires()->wire_rights[wire - 1];
  }
  void tap(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
  // The spot armed and tapped, the popup grown.
  void popup_open() {
    pumped();
    wait(0.6);
    // The spot's opacity follows its state: 255 while it waits, 254 once armed, 253 after the tap.
    // If arming comes late, the helper fails here and not at a tap that does nothing.
    ASSERT_EQ(scene()->tap_spot->opacity(), 254);
    tap(scene()->tap_spot);
    // The popup is at full size by 0.3 s and the hint shows by 0.4 s, so both are in place after
    // 0.45 s.
    wait(0.45);
    ASSERT_FLOAT_EQ(wires()->scale_x(), 1);
  }
  void fan_mended() {
    popup_open();
    tap(fan());
    ASSERT_FALSE(fan()->visible());
  }
  void join(int wire) {
    h.touch_down(1, h.touch_point(end(true, wire)));
    h.step();
    h.touch_move(1, h.touch_point(end(false, wire)));
    h.step();
    h.touch_up(1, {10, 10});
    h.step();
  }
};

TEST_F(Hangar3Test, TheSpotAndTheWirePopupWaitOnTheStage) {
  Hangar_3* s = scene();
  EXPECT_EQ(s->tap_spot->arrival(), hangar->plane->arrival() + 1);
  EXPECT_EQ(s->tap_spot->position(), (eng::Vec2f{488, 218}));
  EXPECT_EQ(s->tap_spot->opacity(), 255);
  EXPECT_TRUE(s->tap_spot->visible());
  EXPECT_GT(wires()->arrival(), hangar->hint->arrival());
  EXPECT_LT(wires()->arrival(), wires()->wire_probe->arrival());
  EXPECT_LT(wires()->wire_probe->arrival(), wires()->wire_spark->arrival());
  EXPECT_EQ(wires()->wire_probe->position(), (eng::Vec2f{512, 380}));
  EXPECT_FALSE(wires()->wire_probe->visible());
  EXPECT_TRUE(parked(wires()));
  for (int wire = 1; wire <= 3; ++wire) {
    EXPECT_FLOAT_EQ(end(true, wire)->scale_x(), 0);
    EXPECT_FLOAT_EQ(end(true, wire)->scale_y(), 1);
    EXPECT_FLOAT_EQ(end(false, wire)->scale_x(), 0);
  }
  EXPECT_EQ(wires()->children().back(), fan());
  EXPECT_EQ(fan()->position(), (eng::Vec2f{512, 375}));
  EXPECT_FLOAT_EQ(fan()->scale_x(), 0.9f);
}

TEST_F(Hangar3Test, TheSpotAnswersOnceArmedAndOpensThePopup) {
  Hangar_3* s = scene();
  until(2);
  const int taps = plays("tap button.mp3");
  tap(s->tap_spot);
  EXPECT_EQ(plays("tap button.mp3"), taps);
  EXPECT_TRUE(parked(wires()));

  pumped();
  wait(0.6);
  // Armed once icon 5 has slid out; the hint wiggles at the spot, turned.
  EXPECT_EQ(s->tap_spot->opacity(), 254);
  EXPECT_EQ(hangar->tool_icons[5]->position(), (hangar->tool_homes[5] + eng::Vec2f{800, 0}));
  EXPECT_FLOAT_EQ(hangar->hint->rotation(), -45);
  // The hint moves back and forth, so a range is checked: from 488 - 55 = 433 to 10 more.
  EXPECT_GE(hangar->hint->position().x, 433);
  EXPECT_LE(hangar->hint->position().x, 443);
  EXPECT_FLOAT_EQ(hangar->hint->position().y, 230);

  const int before = plays("tap button.mp3");
  tap(s->tap_spot);
  EXPECT_EQ(plays("tap button.mp3"), before + 1);
  EXPECT_FALSE(s->tap_spot->visible());
  EXPECT_EQ(s->tap_spot->opacity(), 253);
  EXPECT_FALSE(hangar->hint->visible());
  EXPECT_TRUE(Plane_Hangar3->gear_item->visible());
  EXPECT_EQ(wires()->position(), (eng::Vec2f{0, 0}));
  // At 0.3 s the popup has its full size but the hint is still hidden; the check 0.1 s later finds
  // it shown, which places its start between the two.
  wait(0.3);
  EXPECT_FLOAT_EQ(wires()->scale_x(), 1);
  EXPECT_FALSE(hangar->hint->visible());
  // 0.4 s after the tap the hint bobs over the fan.
  wait(0.1);
  EXPECT_TRUE(hangar->hint->visible());
  EXPECT_FLOAT_EQ(hangar->hint->rotation(), 0);
  EXPECT_FLOAT_EQ(hangar->hint->position().x, 500);
  EXPECT_GE(hangar->hint->position().y, 481);
  EXPECT_LE(hangar->hint->position().y, 491);
}

TEST_F(Hangar3Test, TheEndsCanBeTakenOnlyOnceTheFanIsMended) {
  ASSERT_NO_FATAL_FAILURE(popup_open());
  // Drawn 0 wide, an end takes no touch.
  h.touch_down(1, window({285, 529}));
  h.step();
  EXPECT_EQ(wires()->wire_held, 0);
  h.touch_up(1, {10, 10});
  h.step();

  const int taps = plays("tap button.mp3");
  tap(fan());
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_FALSE(fan()->visible());
  EXPECT_EQ(fan()->picture(), "Hangar_view_Wire_Perfect_fan.png");
  // The tap on the fan unlocks the wires by giving the six ends their width, after which a touch
  // can hit them.
  for (int wire = 1; wire <= 3; ++wire) {
    EXPECT_FLOAT_EQ(end(true, wire)->scale_x(), 1);
    EXPECT_FLOAT_EQ(end(false, wire)->scale_x(), 1);
  }
  // The hint runs along wire 1.
  const eng::Vec2f from = end(true, 1)->position() + eng::Vec2f{0, 20};
  EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == from; }, 2.1));
  wait(1);
  const eng::Vec2f to = end(false, 1)->position() + eng::Vec2f{0, 20};
  EXPECT_NEAR(hangar->hint->position().x, (from.x + to.x) / 2, 3);

  // A right end hides the panel's buttons here too.
  h.touch_down(1, h.touch_point(end(false, 2)));
  h.step();
  EXPECT_EQ(wires()->wire_held, 1);
  EXPECT_FALSE(Plane_Hangar3->gear_item->visible());
  EXPECT_FALSE(hangar->hint->visible());
  // The drag runs from right to left. The join parks the end that was held, shows the full wire 2
  // (index 1) and brings the button back before the finger is lifted.
  h.touch_move(1, h.touch_point(end(true, 2)));
  h.step();
  EXPECT_TRUE(parked(end(false, 2)));
  EXPECT_FLOAT_EQ(wires()->wire_fulls[1]->scale_x(), 1);
  EXPECT_TRUE(Plane_Hangar3->gear_item->visible());
  h.touch_up(1, {10, 10});
  h.step();
}

TEST_F(Hangar3Test, TwoFingersOnTwoWiresLeaveNoWireSoundPlaying) {
  ASSERT_NO_FATAL_FAILURE(fan_mended());
  h.touch_down(1, h.touch_point(end(false, 1)));
  h.step();
  h.touch_down(2, h.touch_point(end(true, 3)));
  h.step();
  EXPECT_EQ(plays("wire1.mp3"), 2);
  h.touch_move(2, h.touch_point(end(false, 3)));
  h.step();
  EXPECT_TRUE(parked(end(false, 3)));
  // Finger 1, whose wire is not joined, is lifted first; in the plane 1 test the finger that made
  // the join goes first. Both orders have to end in silence.
  lift({10, 10}, 1);
  lift({10, 10}, 2);
  EXPECT_FALSE(looping("wire1.mp3"));
  wait(3);
  EXPECT_FALSE(looping("wire1.mp3"));
}

TEST_F(Hangar3Test, TheThirdWireShowsTheMendedFanAndEndsTheLevel) {
  ASSERT_NO_FATAL_FAILURE(fan_mended());
  join(1);
  join(2);
  const int praised = praises();
  // The third join is spelled out instead of calling join(3), so that the time can be read right
  // after the step that joins, with no lift step to subtract.
  h.touch_down(1, h.touch_point(end(true, 3)));
  h.step();
  h.touch_move(1, h.touch_point(end(false, 3)));
  h.step();
  const double joined = h.now();
  h.touch_up(1, {10, 10});
  EXPECT_TRUE(wires()->all_joined());
  EXPECT_EQ(praises(), praised + 1);
  // The wires fade and the mended fan shows 1 s after the join.
  wait(0.98);
  // 0.98 s and 1.02 s lie on either side of the 1 s delay, so a fan that shows too early fails as
  // well as one that is late.
  EXPECT_FALSE(fan()->visible());
  EXPECT_EQ(wires()->wire_fulls[0]->opacity(), 255);
  wait(0.04);
  EXPECT_TRUE(fan()->visible());
  wait(0.2);
  for (const eng::Sprite* wire : wires()->wire_fulls) EXPECT_EQ(wire->opacity(), 0);
  EXPECT_FALSE(h.store().get_bool("islevel5"));
  ASSERT_TRUE(h.run_until([&] { return plays("completion.mp3") == 1; }, 3));
  EXPECT_NEAR(h.now() - joined, 3.3, 0.03);
  EXPECT_TRUE(parked(wires()));
  EXPECT_TRUE(h.store().get_bool("islevel5"));
  EXPECT_EQ(Popup_show_Count, 0);
  wait(0.21);
  EXPECT_EQ(Popup_show_Count, 1);
}

// A fan drawn over a wire end: the touch that mends the fan takes the end in the same instant.
class Hangar3LargeFanTest : public Hangar3Test {
 public:
  // The picture is replaced after the launch and before the scene is created, which is why
  // enter(3) is not called. At scale 0.9 an 800 by 600 fan centred on (512, 375) spans x 152 to
  // 872 and y 105 to 645, which covers the left end of wire 1 at (285, 529).
  void SetUp() override {
    launch();
    h.assets().set_picture("Hangar_view_Wire_damage_fan.png", {800, 600});
    redirect_view = 4;
    eng::Director::get().replace_all(Hangar_3::createScene(), eng::Transition::flip(1));
    h.advance(1.05);
    hangar = h.scene_as<Hangar_base>();
    ASSERT_NE(hangar, nullptr);
    // Set back by the 1.05 s just spent on the flip, so it holds the moment at which the scene was
    // replaced.
    entered_ = h.now() - 1.05;
  }
};

TEST_F(Hangar3LargeFanTest, TheTouchThatMendsTheFanCanTakeAnEndToo) {
  ASSERT_NO_FATAL_FAILURE(popup_open());
  ASSERT_TRUE(fan()->box().contains(end(true, 1)->position()));
  h.touch_down(1, h.touch_point(end(true, 1)) + eng::Vec2f{0, 1});
  h.step();
  EXPECT_FALSE(fan()->visible());
  // One touch-down does both: mending the fan gives the ends their width, and the same touch then
  // finds the end under it and takes it.
  EXPECT_EQ(wires()->wire_held, 1);
  EXPECT_EQ(end(true, 1)->tag(), 1);
  EXPECT_TRUE(looping("wire1.mp3"));
}

}  // namespace
