// Level 9, the cockpit's popups: the eight switches, the temperature and latitude symbols dragged onto
// their maps, and the four throttles.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "levels/departure/start_flight_fixture.h"

namespace {

using game_test::StartFlightTest;

// Plays the four popup tasks through simulated touches and checks the scene's state along the way.
// open_ready(n) brings the level to popup n, open and taking touches; the tests then tap, drag or
// set values and read back pictures, counts, sounds and positions. Much of the state lives in
// opacity: a button's stage goes from 250 (idle) to 255 (enabled), 254 (popup open) and 252
// (done), while a switch, symbol or throttle drops from 255 to 254 once it has done its part. A
// finished task closes its popup and enables the next button, so the popups are reached in order.
constexpr eng::Vec2f kParkedPopup{145263, 145263};

// Runs on the freshly built level with the popups still parked. The positions are relative to the
// parent popup, so they hold wherever the popup itself stands.
TEST_F(StartFlightTest, ThePopupsHoldTheirItems) {
  struct Row {
    const eng::Node* node;
    const eng::Node* popup;
    eng::Vec2f at;
    int z;
  };
  const Row rows[] = {
      {flight->switch_panel, flight->switch_popup, {494, 383}, 1},
      {flight->toggle_switch[1], flight->switch_popup, {331, 481}, 1},
      {flight->toggle_switch[8], flight->switch_popup, {669, 256}, 1},
      {flight->temperature_map, flight->temperature_popup, {502, 384}, 1},
      {flight->temperature_shelf, flight->temperature_popup, {96, 384}, 1},
      {flight->temperature_icon[1], flight->temperature_popup, {103, 540}, 1},
      {flight->temperature_icon[5], flight->temperature_popup, {103, 244}, 1},
      {flight->temperature_target[3], flight->temperature_popup, {427, 294}, 1},
      {flight->latitude_shelf, flight->latitude_popup, {96, 384}, 1},
      {flight->latitude_map, flight->latitude_popup, {492, 384}, 1},
      {flight->latitude_icon[2], flight->latitude_popup, {98, 463}, 1},
      {flight->latitude_target[5], flight->latitude_popup, {702, 497}, 1},
      {flight->throttle_panel, flight->throttle_popup, {492, 384}, 1},
      {flight->throttle_slider[1], flight->throttle_popup, {313, 374}, 10},
      {flight->throttle_slider[4], flight->throttle_popup, {673, 374}, 10},
      {flight->throttle_lamp[3], flight->throttle_popup, {551, 625}, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.at);
    EXPECT_EQ(row.node->parent(), row.popup);
    EXPECT_EQ(row.node->position(), row.at);
    EXPECT_EQ(row.node->local_z(), row.z);
  }
  // The item arrays are used from index 1, so k is both the index and the number in the picture's
  // name.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(flight->temperature_icon[k]->picture(), flight->temperature_target[k]->picture());
    EXPECT_EQ(flight->latitude_icon[k]->picture(), "use_latitude_" + std::to_string(k) + ".png");
    EXPECT_EQ(flight->temperature_icon[k]->color(), (eng::Rgb{255, 255, 255}));
    EXPECT_EQ(flight->temperature_target[k]->color(), (eng::Rgb{255, 255, 255}));
    EXPECT_EQ(flight->latitude_target[k]->color(), (eng::Rgb{67, 92, 0}));
  }
  for (int k = 1; k <= 4; ++k) {
    const eng::Slider* slider = flight->throttle_slider[k];
    // The start value equals the lower stop (0.4), not the slider's minimum (0.2). The thumb can
    // travel from 0.4 to 1.78 within a track scaled from 0.2 to 2.0.
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_FLOAT_EQ(slider->minimum(), 0.2f);
    EXPECT_FLOAT_EQ(slider->maximum(), 2.0f);
    EXPECT_FLOAT_EQ(slider->allowed_min(), 0.4f);
    EXPECT_FLOAT_EQ(slider->allowed_max(), 1.78f);
    // Turned by -90 the track stands upright, so dragging towards a larger y raises the value.
    EXPECT_FLOAT_EQ(slider->rotation(), -90);
    EXPECT_EQ(slider->background_picture(), "Slider_Bg.png");
    EXPECT_EQ(slider->thumb_picture(), "Slider_Thumb.png");
    EXPECT_EQ(flight->throttle_lamp[k]->picture(), "off_switch_slider.png");
  }
}

// ---- the switches ----

TEST_F(StartFlightTest, EachSwitchTurnsOnOnceAndTheEighthInAnyOrderClosesThePopup) {
  open_ready(1);
  // The order begins with the eighth switch and ends with the fourth, so the popup can close at
  // the right moment only by counting switches, not by watching a particular one.
  const int order[8] = {8, 3, 5, 1, 7, 2, 6, 4};
  for (int i = 0; i < 8; ++i) {
    const int j = order[i];
    SCOPED_TRACE(j);
    // Sounds and bursts are compared with counts taken just before the tap, because the sponge and
    // the button have already added to them on the way here.
    const int taps = plays("tap button.mp3");
    const int burst = bursts();
    tap(flight->toggle_switch[j]);
    h.step();
    EXPECT_EQ(plays("tap button.mp3"), taps + 1);
    EXPECT_EQ(flight->toggle_switch[j]->opacity(), 254);
    EXPECT_EQ(flight->toggle_switch[j]->picture(), "switch_on.png");
    EXPECT_EQ(bursts(), burst + 1);
    // The first tap parks the hint hand and it stays parked through the seventh. The eighth closes
    // the popup, which puts the hand at button 2 at once, so the last round is exempt.
    EXPECT_TRUE(parked(start_flight_hand->hand) || i == 7);
    EXPECT_EQ(flight->switch_count, i + 1);
    if (i < 7) {
      EXPECT_EQ(stage(1), 254);
      // A second tap on a switch that is on does nothing.
      tap(flight->toggle_switch[j]);
      EXPECT_EQ(plays("tap button.mp3"), taps + 1);
      EXPECT_EQ(flight->switch_count, i + 1);
    }
  }
  EXPECT_EQ(stage(1), 252);
  EXPECT_EQ(stage(2), 255);
  EXPECT_EQ(praises(), 7);  // six spots and the switches
  // The closing takes about 1.5 s; the popup is parked and the done picture set only after that.
  wait(1.6);
  EXPECT_EQ(flight->switch_popup->position(), kParkedPopup);
  EXPECT_EQ(flight->cockpit_button[1]->picture(), "View_9_11.png");
}

TEST_F(StartFlightTest, ASwitchsPlaceAnswersNothingWhilePopupOneIsClosedOrClosing) {
  reach_button(1);
  // An open popup stands at {0, 0}, so a switch's position inside it is also its place on the
  // level. Asking for the touch point of the switch itself would follow the parked popup far off
  // the screen.
  const eng::Vec2f place = window_of(flight->toggle_switch[1]->position());
  const int taps = plays("tap button.mp3");
  // Closed, with its button enabled.
  h.tap(place);
  h.step();
  EXPECT_EQ(flight->toggle_switch[1]->opacity(), 255);
  // Closing (the task stood in for).
  tap_button(1);
  wait(1.2);
  // Closing directly leaves the switches off, so a wrongly accepted tap would still show in the
  // opacity and the count.
  flight->close_popup(1);
  // Half a second is well inside the closing of about 1.5 s; the further 1.2 s below goes past its
  // end.
  wait(0.5);
  h.tap(place);
  h.step();
  EXPECT_EQ(flight->toggle_switch[1]->opacity(), 255);
  // Closed for good.
  wait(1.2);
  h.tap(place);
  h.step();
  EXPECT_EQ(flight->toggle_switch[1]->opacity(), 255);
  EXPECT_EQ(flight->switch_count, 0);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);  // button 1's
}

// ---- the symbols ----

struct Drop {
  const char* name;
  int map;  // 2 temperature, 3 latitude
  int symbol;
  int onto_target;     // the symbol's centre is brought onto this target's centre...
  eng::Vec2f shifted;  // ...moved by this much, or onto this point when onto_target is 0
  bool placed;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
  // instead of the raw bytes.
  friend void PrintTo(const Drop& d, std::ostream* os) { *os << d.name; }
};

// Picks the arrays and the counter of one map, so that a single test body serves both. The
// returned pointers are to arrays indexed by symbol number, from 1.
class StartFlightDrop : public StartFlightTest, public ::testing::WithParamInterface<Drop> {
 protected:
  eng::Sprite* const* icons(int map) const {
    return map == 2 ? flight->temperature_icon : flight->latitude_icon;
  }
  eng::Sprite* const* targets(int map) const {
    return map == 2 ? flight->temperature_target : flight->latitude_target;
  }
  const eng::Vec2f* homes(int map) const {
    return map == 2 ? flight->temperature_icon_home : flight->latitude_icon_home;
  }
  int count(int map) const { return map == 2 ? flight->temperature_count : flight->latitude_count; }
};

// Picks a symbol up, carries it to the case's point and lets go. Overlap with its own target
// decides: the symbol then snaps onto that target, and otherwise it goes back to its home place.
TEST_P(StartFlightDrop, TheBoxesOfTheSymbolAndItsOwnTargetDecide) {
  const Drop& c = GetParam();
  open_ready(c.map);
  eng::Sprite* icon = icons(c.map)[c.symbol];
  // The target that may accept the symbol has the symbol's own number, which can differ from
  // onto_target: symbol 1 dropped on target 5 lies exactly on a target and is still refused.
  eng::Sprite* own = targets(c.map)[c.symbol];
  // For symbol 3 with {140, 0}, the target at {427, 294} gives a centre of {567, 294}. With
  // onto_target 0 the point {850, 120} is used as it stands.
  const eng::Vec2f centre =
      c.onto_target == 0 ? c.shifted : targets(c.map)[c.onto_target]->position() + c.shifted;
  const int puts = plays("Put Sound.mp3");
  const int burst = bursts();

  h.touch_down(1, h.touch_point(icon));
  h.step();
  // Held: red, on top, the panel away.
  EXPECT_EQ(icon->color(), (eng::Rgb{255, 0, 0}));
  EXPECT_EQ(icon->local_z(), 100);
  EXPECT_FALSE(start_flight_setting->gear_item->visible());
  // A held symbol rides 50 above the finger, so the finger goes 50 below the wanted centre.
  // Without this the drop would miss by 50, nearly the height of a symbol.
  finger = window_of({centre.x, centre.y - 50});
  h.touch_move(1, finger);
  h.step();
  EXPECT_NEAR(icon->position().x, centre.x, 0.01);
  EXPECT_NEAR(icon->position().y, centre.y, 0.01);
  lift();
  h.step();

  EXPECT_TRUE(start_flight_setting->gear_item->visible());
  if (c.placed) {
    // The position must be exactly the target's, even when the symbol was let go 140 to the side.
    EXPECT_EQ(icon->position(), own->position());
    EXPECT_EQ(icon->opacity(), 254);
    EXPECT_EQ(icon->color(), (eng::Rgb{255, 0, 0}));
    EXPECT_EQ(icon->local_z(), 100);
    // The target is hidden once filled, as the symbol now lies in its place.
    EXPECT_FALSE(own->visible());
    EXPECT_EQ(plays("Put Sound.mp3"), puts + 1);
    EXPECT_EQ(bursts(), burst + 1);
    EXPECT_EQ(count(c.map), 1);
    // It pulses twice and settles.
    EXPECT_GT(icon->running_actions(), 0);
    wait(0.85);
    EXPECT_FLOAT_EQ(icon->scale_x(), 1);
    EXPECT_EQ(icon->running_actions(), 0);
    // Placed, it cannot be taken again.
    const int taps = plays("tap button.mp3");
    h.touch_down(1, h.touch_point(icon));
    h.step();
    // Picking up a symbol plays the tap sound, so an unchanged count shows that the touch took
    // nothing.
    EXPECT_EQ(plays("tap button.mp3"), taps);
    h.touch_up(1, h.touch_point(icon));
    h.step();
    EXPECT_EQ(icon->position(), own->position());
  } else {
    EXPECT_EQ(icon->position(), homes(c.map)[c.symbol]);
    EXPECT_EQ(icon->opacity(), 255);
    EXPECT_EQ(icon->color(), (eng::Rgb{255, 255, 255}));
    // A refused symbol gets back its white colour and its z of 1 as well as its place; left at 100
    // it would stay above the others.
    EXPECT_EQ(icon->local_z(), 1);
    EXPECT_TRUE(own->visible());
    EXPECT_EQ(plays("Put Sound.mp3"), puts);
    EXPECT_EQ(bursts(), burst);
    EXPECT_EQ(count(c.map), 0);
  }
  // Symbols are numbered from 1, so 0 means that none is held. It must be cleared after a refused
  // drop as well as a good one.
  EXPECT_EQ(c.map == 2 ? flight->held_temperature_icon : flight->held_latitude_icon, 0);
}

// The symbols are 150 x 60.
INSTANTIATE_TEST_SUITE_P(Drops, StartFlightDrop,
                         ::testing::Values(Drop{"TemperatureOnItsOwnTarget", 2, 1, 1, {0, 0}, true},
                                           Drop{"LatitudeOnItsOwnTarget", 3, 4, 4, {0, 0}, true},
                                           Drop{"HalfOverItsTargetToTheRight", 2, 3, 3, {140, 0}, true},
                                           Drop{"HalfOverItsTargetFromAbove", 3, 2, 2, {-20, 55}, true},
                                           Drop{"JustBesideItsTarget", 2, 3, 3, {160, 0}, false},
                                           Drop{"OnAnotherSymbolsTarget", 2, 1, 5, {0, 0}, false},
                                           Drop{"LatitudeOnAnotherSymbolsTarget", 3, 2, 1, {0, 0}, false},
                                           Drop{"FarOff", 3, 5, 0, {850, 120}, false}),
                         [](const ::testing::TestParamInfo<Drop>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// The two maps' symbols sit at almost the same places, so a hit must count only for the open map.
// At a width of 150, a box centred on x 98 spans 23 to 173 and one on 103 spans 28 to 178: x 25
// lies only in the latitude box, x 176 only in the temperature box.
TEST_F(StartFlightTest, TheOtherMapsSymbolsPickNothing) {
  open_ready(2);
  // Only the latitude symbol's box holds this point (the shelves are nearly in line).
  const eng::Vec2f latitude_only = window_of({25, 540});
  h.touch_down(1, latitude_only);
  h.step();
  EXPECT_EQ(flight->held_latitude_icon, 0);
  EXPECT_EQ(flight->held_temperature_icon, 0);
  h.touch_up(1, latitude_only);
  h.step();
  for (int k = 1; k <= 5; ++k)
    drop_symbol(flight->temperature_icon[k], flight->temperature_target[k]->position());
  // Button 3 is enabled as soon as the fifth symbol lands, but taps are ignored until the closing
  // popup has gone, so the wait must come before the tap.
  wait(1.6);
  ASSERT_EQ(stage(3), 255);
  tap_button(3);
  // Opening popup 3 keeps touches off for 1.1 s; a touch sent earlier would pass this test for the
  // wrong reason.
  wait(1.2);
  const eng::Vec2f temperature_only = window_of({176, 540});
  const int taps = plays("tap button.mp3");
  h.touch_down(1, temperature_only);
  h.step();
  EXPECT_EQ(flight->held_temperature_icon, 0);
  EXPECT_EQ(plays("tap button.mp3"), taps);
  h.touch_up(1, temperature_only);
  h.step();
}

// One symbol is placed first, so that a touch end acting on a leftover held number would move it,
// count it twice or play the sound again.
TEST_F(StartFlightTest, ATouchEndWithNothingHeldMovesNoSymbol) {
  open_ready(2);
  drop_symbol(flight->temperature_icon[2], flight->temperature_target[2]->position());
  ASSERT_EQ(flight->temperature_count, 1);
  const int puts = plays("Put Sound.mp3");
  // Taps and a slide over the map and the shelf, holding nothing.
  for (eng::Vec2f at : {eng::Vec2f{583, 409}, eng::Vec2f{300, 600}, eng::Vec2f{103, 600}}) {
    h.touch_down(1, window_of(at));
    h.step();
    h.touch_move(1, window_of(at + eng::Vec2f{30, 10}));
    h.step();
    h.touch_up(1, window_of(at + eng::Vec2f{30, 10}));
    h.step();
  }
  EXPECT_EQ(plays("Put Sound.mp3"), puts);
  EXPECT_EQ(flight->temperature_count, 1);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(flight->temperature_icon[k]->position(),
              k == 2 ? flight->temperature_target[2]->position() : flight->temperature_icon_home[k])
        << k;
    EXPECT_EQ(flight->latitude_icon[k]->position(), flight->latitude_icon_home[k]) << k;
  }
}

TEST_F(StartFlightTest, TheFifthPlacedSymbolClosesTheMap) {
  // The second round builds on the first: filling map 2 is what enables button 3, so the rounds
  // cannot be swapped or run alone.
  for (int map = 2; map <= 3; ++map) {
    SCOPED_TRACE(map);
    if (map == 2) {
      open_ready(2);
    } else {
      wait(1.6);
      tap_button(3);
      wait(1.2);
    }
    eng::Sprite* const* icon = map == 2 ? flight->temperature_icon : flight->latitude_icon;
    eng::Sprite* const* target = map == 2 ? flight->temperature_target : flight->latitude_target;
    // Symbol 2 comes last, so the end must depend on the number placed and not on symbol 5.
    for (int k : {4, 1, 5, 3, 2}) {
      EXPECT_EQ(stage(map), 254);
      drop_symbol(icon[k], target[k]->position());
      ASSERT_EQ(icon[k]->opacity(), 254) << k;
    }
    EXPECT_EQ(stage(map), 252);
    EXPECT_EQ(stage(map + 1), 255);
    // The closing animation is already running in the frame of the fifth drop; nothing waits for
    // the symbol's pulse to finish.
    EXPECT_GT((map == 2 ? flight->temperature_popup : flight->latitude_popup)->running_actions(), 0);
  }
}

// A second finger takes another symbol; the first stays where it was dragged.
TEST_F(StartFlightTest, ASecondFingerTakesAnotherSymbol) {
  open_ready(3);
  h.touch_down(1, h.touch_point(flight->latitude_icon[1]));
  h.step();
  h.touch_move(1, window_of({400, 650}));
  h.step();
  // Finger 1 is still down here. The symbol hangs 50 above it, neither at home nor on its target.
  const eng::Vec2f left = flight->latitude_icon[1]->position();
  h.touch_down(2, h.touch_point(flight->latitude_icon[3]));
  h.step();
  // There is one held number for the whole map, so the second pick overwrites 1 with 3 and finger
  // 1 loses its symbol.
  EXPECT_EQ(flight->held_latitude_icon, 3);
  h.touch_move(2, window_of(flight->latitude_target[3]->position() - eng::Vec2f{0, 50}));
  h.step();
  h.touch_up(2, window_of(flight->latitude_target[3]->position() - eng::Vec2f{0, 50}));
  h.step();
  EXPECT_EQ(flight->latitude_icon[3]->opacity(), 254);
  // Nothing is held any more when finger 1 lifts, so symbol 1 is neither judged against its target
  // nor sent home.
  h.touch_up(1, window_of({400, 650}));
  h.step();
  EXPECT_EQ(flight->latitude_icon[1]->position(), left);
  EXPECT_EQ(flight->latitude_count, 1);
}

// ---- the throttles ----

struct Value {
  const char* name;
  float value;
  // Whether the value counts as up, which lights the lamp and, the first time, sets off the burst.
  bool up;
  friend void PrintTo(const Value& v, std::ostream* os) { *os << v.name; }
};

class StartFlightThrottle : public StartFlightTest, public ::testing::WithParamInterface<Value> {};

// Sets throttle 2 to the case's value, lowers it and sets it again, to tell the lamp, which
// follows the value both ways, from the burst, which is given once.
TEST_P(StartFlightThrottle, TheLampFollowsTheValueAndTheBurstComesOnce) {
  const Value& c = GetParam();
  open_ready(4);
  ASSERT_FALSE(parked(start_flight_hand->hand));
  const int burst = bursts();
  set_throttle(2, c.value);
  h.step();
  // Any change parks the hint hand, even one such as 1.7 that leaves the lamp off.
  EXPECT_TRUE(parked(start_flight_hand->hand));
  EXPECT_EQ(flight->throttle_lamp[2]->picture(), c.up ? "on_switch_slider.png" : "off_switch_slider.png");
  EXPECT_EQ(bursts(), burst + (c.up ? 1 : 0));
  // The 254 records that this throttle has had its burst, which is why the second rise gives none.
  EXPECT_EQ(flight->throttle_slider[2]->opacity(), c.up ? 254 : 255);
  EXPECT_EQ(flight->throttle_lamp[1]->picture(), "off_switch_slider.png");
  // Down and up again: the lamp goes out and on, the burst does not come again.
  set_throttle(2, 1.0f);
  EXPECT_EQ(flight->throttle_lamp[2]->picture(), "off_switch_slider.png");
  set_throttle(2, c.value);
  h.step();
  EXPECT_EQ(bursts(), burst + (c.up ? 1 : 0));
  EXPECT_EQ(stage(4), 254);
}

// The mark is strict: 1.77f itself leaves the lamp off and the very next float lights it. The stop
// at 1.78 lies just above, so a thumb pushed all the way always counts.
INSTANTIATE_TEST_SUITE_P(Values, StartFlightThrottle,
                         ::testing::Values(Value{"Below", 1.7f, false},
                                           Value{"NearestFloatToTheMark", 1.77f, false},
                                           Value{"NextFloatAbove", std::nextafter(1.77f, 2.0f), true},
                                           Value{"AtTheStop", 1.78f, true}),
                         [](const ::testing::TestParamInfo<Value>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(StartFlightTest, TheTaskEndsAtTheChangeThatBringsTheFourthUpEvenAfterOneWentDownAndUp) {
  open_ready(4);
  set_throttle(1, 1.78f);
  set_throttle(2, 1.78f);
  set_throttle(3, 1.78f);
  set_throttle(1, 0.9f);
  // By now every throttle has been up at some time, but throttle 1 stands at 0.9, so only three
  // are up together and the task stays open.
  set_throttle(4, 1.78f);
  EXPECT_EQ(stage(4), 254);
  EXPECT_TRUE(h.dispatcher_enabled());
  const int praised = praises();
  set_throttle(1, 1.78f);
  EXPECT_EQ(stage(4), 252);
  EXPECT_EQ(praises(), praised + 1);
  EXPECT_FALSE(h.dispatcher_enabled());
  h.step();
  // Throttle 1 rose twice yet adds one burst. Button 4's own burst is not in the sum, as it comes
  // only when the popup has gone, about 1.5 s later.
  EXPECT_EQ(bursts(), 4 + 6 + 3);  // the lamps, the spots and buttons 1 to 3
  // Touches come back after 3 s and the runway rolls 0.6 s later.
  wait(2.95);
  EXPECT_FALSE(h.dispatcher_enabled());
  wait(0.1);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(flight->runway->running_actions(), 0);
  wait(0.6);
  EXPECT_GT(flight->runway->running_actions(), 0);
  EXPECT_EQ(flight->throttle_popup->position(), kParkedPopup);
}

TEST_F(StartFlightTest, AThrottleDraggedToTheTopByAFingerCountsAsUp) {
  open_ready(4);
  const eng::Slider* slider = flight->throttle_slider[3];
  // The hint's stroke, beside this throttle: from its start value to above its stop.
  const eng::Vec2f from = window_of({554, 263});
  h.touch_down(1, from);
  h.step();
  // Touching the track at its low end must leave the value at the start, so that the rise below
  // comes from the drag.
  EXPECT_NEAR(slider->value(), 0.4f, 0.01f);
  EXPECT_EQ(flight->throttle_slider[2]->value(), 0.4f);
  h.drag(from, window_of({554, 522}), 10);
  h.step();
  // The stroke ends beyond the stop, so the value is held at exactly 1.78, which is still above
  // the mark.
  EXPECT_FLOAT_EQ(slider->value(), 1.78f);
  EXPECT_EQ(flight->throttle_lamp[3]->picture(), "on_switch_slider.png");
  // The slider took these touches: the scene played no tap (only the sponge's and the buttons').
  EXPECT_EQ(plays("tap button.mp3"), 1 + 4);
}

// A value event after the end (the slider stands in the parked popup, so only code could send one)
// must not close the popup again, praise again or start a second take-off.
TEST_F(StartFlightTest, AValueEventAfterTheEndChangesNothing) {
  lever_ready();
  ASSERT_EQ(flight->gear_lever->opacity(), 250);
  const int praised = praises();
  // The callback is called directly because the parked slider cannot be touched.
  flight->valueChangedCallback(flight->throttle_slider[2]);
  EXPECT_EQ(praises(), praised);
  EXPECT_EQ(flight->throttle_popup->running_actions(), 0);
  EXPECT_TRUE(h.dispatcher_enabled());
  tap(flight->gear_lever);
  ASSERT_EQ(flight->gear_lever->opacity(), 251);
  // The second event comes after the pull, when a repeated end of the task could arm the lever
  // again.
  flight->valueChangedCallback(flight->throttle_slider[4]);
  // The level ends about 6 s after the pull, so 6.5 s sees the first end through, and the same
  // wait after the next tap would reveal a second one.
  wait(6.5);
  // No second roll arms the pulled lever again, so there is no second level end.
  EXPECT_EQ(flight->gear_lever->opacity(), 251);
  tap(flight->gear_lever);
  wait(6.5);
  EXPECT_EQ(Popup_show_Count, 1);
  EXPECT_EQ(praises(), praised + 1);
}

}  // namespace
