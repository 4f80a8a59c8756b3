// Level 9, the cockpit: the stage, the sponge over the dirt spots, the four buttons and the opening and
// closing of their popups (the popups' tasks stood in for by the closing step).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/dispatcher.h"
#include "levels/departure/start_flight_fixture.h"

namespace {

using game_test::StartFlightTest;

// Follows the cockpit from its first frame to its last closed popup. The sponge slides in, six
// spots are wiped, and that enables button 1; each button opens its popup, and closing the popup
// enables the next button. Here close_popup is called directly, so the opening and closing are
// tested without playing the tasks inside. Stages are read as opacities: 250 idle, 255 enabled,
// 254 open, 252 done. until() goes to a moment on the level's clock, while wait() counts from now,
// so the order and length of the waits matter throughout.
TEST_F(StartFlightTest, BuiltOnTheLevelFrame) {
  EXPECT_EQ(start_flight_hand->parent(), flight);
  EXPECT_EQ(start_flight_hand->local_z(), 1000);
  EXPECT_EQ(start_flight_setting->parent(), flight);
  EXPECT_EQ(start_flight_setting->local_z(), 1001);
  EXPECT_EQ(how_open, 2);
  EXPECT_TRUE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(flight->anchor(), (eng::Vec2f{0.5f, 1}));
  EXPECT_FLOAT_EQ(flight->scale_x(), 0.85f);
  EXPECT_FLOAT_EQ(flight->scale_y(), 1);
  EXPECT_TRUE(h.dispatcher_enabled());
}

TEST_F(StartFlightTest, TheStageStandsAsBuilt) {
  struct Row {
    const eng::Node* node;
    eng::Vec2f at;
    int z;
  };
  // The cockpit, the dial and button 2 share z 3 and the mask has 4, so the mask's copy of the
  // cockpit is drawn over both. The stage nodes lie at -300, behind the sky at 1.
  const Row rows[] = {
      {flight->sky_background, {512, 0}, 1},      {flight->runway, {512, 499}, 2},
      {flight->cockpit, {512, 384}, 3},           {flight->cockpit_button[1], {521, 687}, 6},
      {flight->cockpit_button[2], {63, 301}, 3},  {flight->cockpit_button[3], {950, 299}, 6},
      {flight->cockpit_button[4], {844, 159}, 8}, {flight->gear_lever, {496, 247}, 6},
      {flight->gear_cover, {504, 44}, 7},         {flight->sky_cloud[1], {489, 548}, 2},
      {flight->sky_cloud[10], {811, 621}, 2},     {flight->button_stage[2], {63, 301}, -300},
      {flight->music_notes[3], {1070, 394}, 8},   {flight->cockpit_dirt[1], {91, 513}, 5},
      {flight->cockpit_dirt[6], {815, 638}, 5},   {flight->temperature_dial, {66, 298}, 3},
      {flight->cockpit_mask, {512, 384}, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.at);
    EXPECT_EQ(row.node->parent(), flight);
    EXPECT_EQ(row.node->position(), row.at);
    EXPECT_EQ(row.node->local_z(), row.z);
  }
  // The clouds are in place from the start but scaled to nothing, so they stay unseen until the
  // take-off makes them grow.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_FLOAT_EQ(flight->sky_cloud[k]->scale_x(), 0) << k;
    // Odd clouds use the first picture and even ones the second: cloud 1 the first, cloud 10 the
    // second.
    EXPECT_EQ(flight->sky_cloud[k]->picture(), k % 2 == 1 ? "sky_Cloude_1.png" : "sky_Cloude_2.png") << k;
  }
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(stage(k), 250) << k;
    // A stage node repeats its button's picture, and so its size, while its opacity is free to
    // hold the state without changing how the visible button looks.
    EXPECT_EQ(flight->button_stage[k]->picture(), flight->cockpit_button[k]->picture()) << k;
    EXPECT_TRUE(flight->music_notes[k]->active()) << k;
  }
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(flight->cockpit_dirt[k]->opacity(), 255) << k;
  EXPECT_EQ(flight->temperature_dial->anchor(), (eng::Vec2f{0, 0}));
  // The dial turns a quarter every half second, forever.
  const float turned = flight->temperature_dial->rotation();
  wait(0.5);
  // A quarter turn in half a second is 3 degrees a frame at 60 frames a second, so a margin of 4
  // forgives one frame of difference.
  EXPECT_NEAR(flight->temperature_dial->rotation() - turned, 90, 4);
  // The bubbles ride on the sponge, still.
  EXPECT_EQ(flight->sponge_bubbles->parent(), flight->sponge);
  // This is relative to the sponge, so the bubbles follow it without being moved themselves.
  EXPECT_EQ(flight->sponge_bubbles->position(), (eng::Vec2f{35, 0}));
  EXPECT_FALSE(flight->sponge_bubbles->active());
}

// Checks two nested clips. The outer one limits drawing to the shape of the cockpit picture; the
// inner one is inverted, so it draws its children except where its stencil is, and that gap is the
// window.
TEST_F(StartFlightTest, TheCockpitIsDrawnAgainOverTheDialAndButtonTwoExceptThroughItsWindow) {
  eng::ClipNode* mask = flight->cockpit_mask;
  EXPECT_EQ(mask->content_size(), (eng::Size2f{1308, 766}));
  EXPECT_EQ(mask->anchor(), (eng::Vec2f{0.5f, 0.5f}));
  ASSERT_NE(mask->stencil(), nullptr);
  EXPECT_EQ(mask->stencil()->picture_file(), "start_flight_Bg1.png");
  ASSERT_EQ(mask->children().size(), 1u);
  // The cast gives null if the child is another kind of node, and the assertion after it stops the
  // test before cut is used.
  auto* cut = dynamic_cast<eng::ClipNode*>(mask->children().front());
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->local_z(), 100);
  EXPECT_TRUE(cut->inverted());
  EXPECT_FLOAT_EQ(cut->alpha_threshold(), 0.05f);
  ASSERT_EQ(cut->children().size(), 2u);
  const eng::Node* copy = cut->children().front();
  EXPECT_EQ(copy->picture_file(), "start_flight_Bg1.png");
  // The copy covers the cockpit exactly.
  const eng::Rect2f drawn = h.world_box(copy), cockpit = h.world_box(flight->cockpit);
  EXPECT_NEAR(drawn.x, cockpit.x, 0.01);
  EXPECT_NEAR(drawn.y, cockpit.y, 0.01);
  EXPECT_NEAR(drawn.w, cockpit.w, 0.01);
  EXPECT_NEAR(drawn.h, cockpit.h, 0.01);
  // Through the window the dial and button 2 show; beside it the copy covers them.
  EXPECT_FALSE(eng::ClipNode::shown(copy, h.touch_point(flight->cockpit_button[2])));
  EXPECT_TRUE(eng::ClipNode::shown(copy, window_of({300, 500})));
}

TEST_F(StartFlightTest, TheSpongeSlidesInAndCannotBeTakenOnTheWay) {
  // The sponge still waits off to the right at 0.9 s, is on its way at 1.2 s and has arrived by
  // 1.55 s.
  until(0.9);
  EXPECT_EQ(flight->sponge->position(), (eng::Vec2f{1500, 591}));
  until(1.2);
  // Makes sure the sponge really is moving; if it had already arrived, the refused touch would
  // prove nothing.
  ASSERT_GT(flight->sponge->running_actions(), 0);
  h.touch_down(1, h.touch_point(flight->sponge));
  h.step();
  EXPECT_FALSE(flight->sponge_held);
  EXPECT_EQ(plays("tap button.mp3"), 0);
  // The finger must be lifted before take_sponge puts it down again.
  h.touch_up(1, h.touch_point(flight->sponge));
  h.step();

  until(1.55);
  EXPECT_EQ(flight->sponge->position(), flight->sponge_home);
  // The hand goes from the sponge to the first spot.
  EXPECT_EQ(start_flight_hand->hand->opacity(), 255);
  take_sponge();
  EXPECT_TRUE(flight->sponge_held);
  EXPECT_EQ(plays("tap button.mp3"), 1);
  EXPECT_TRUE(parked(start_flight_hand->hand));
  // Taking the sponge swaps one hint for the other: the hand is parked and the arrow points at the
  // first spot.
  EXPECT_EQ(start_flight_hand->arrow->position(), flight->cockpit_dirt[1]->position());
  EXPECT_FALSE(start_flight_setting->gear_item->visible());
}

TEST_F(StartFlightTest, ASpotIsWipedAfterSixtyNineMovesWithOnePraiseAndOneBurst) {
  take_sponge();
  rub(1, 68);
  // 68 moves at 3 each take 204 from 255 and leave 51. The 69th does not stop at 48: it clears the
  // spot to 0 and marks it as wiped.
  EXPECT_EQ(flight->cockpit_dirt[1]->opacity(), 51);
  EXPECT_TRUE(flight->sponge_bubbles->active());
  EXPECT_TRUE(parked(start_flight_hand->arrow));
  EXPECT_EQ(praises(), 0);
  rub(1, 1);
  h.step();
  EXPECT_EQ(flight->cockpit_dirt[1]->opacity(), 0);
  // Tag 10 marks a wiped spot, so later rubbing neither counts nor praises it again.
  EXPECT_EQ(flight->cockpit_dirt[1]->tag(), 10);
  EXPECT_EQ(flight->sponge_count, 1);
  EXPECT_EQ(praises(), 1);
  EXPECT_EQ(bursts(), 1);
  EXPECT_EQ(plays("tool_particle.mp3"), 1);
  // The arrow moves on to the next spot.
  EXPECT_EQ(start_flight_hand->arrow->position(), flight->cockpit_dirt[2]->position());
  // Rubbing a wiped spot does nothing more.
  rub(1, 30);
  EXPECT_EQ(praises(), 1);
  EXPECT_EQ(flight->sponge_count, 1);
}

TEST_F(StartFlightTest, TheWipingSoundStartsAtMostEveryGateAndStopsAtTheLift) {
  take_sponge();
  // 150 moves go far beyond the 69 that wipe the spot. At one move a frame they last 2.5 s, enough
  // for at least five starts 0.42 s apart.
  rub(1, 150);
  std::vector<double> starts;
  for (const eng::AudioCall& call : h.audio().calls())
    if (call.kind == eng::AudioCall::Kind::effect_play && call.file == "Web_Clean.mp3")
      starts.push_back(eng::to_seconds(call.at));
  ASSERT_GE(starts.size(), 5u);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    // The gate is a lower limit, with a hair of slack for rounding. A start also needs a move to
    // trigger it, so it may come up to two frames late.
    EXPECT_GE(starts[i] - starts[i - 1], 0.42 - 1e-9) << i;
    EXPECT_LT(starts[i] - starts[i - 1], 0.42 + 2.0 / 60) << i;
  }
  // The id is copied before the lift, so the check afterwards is about the sound that was playing
  // then, whatever the field holds by that time.
  const eng::EffectId playing = flight->wipe_sound_id;
  EXPECT_TRUE(h.audio().playing(playing));
  lift();
  EXPECT_FALSE(h.audio().playing(playing));
  // A move away from every spot starts nothing.
  take_sponge();
  sponge_to({700, 400});
  // Longer than the 0.42 s gate, so the silence at the next move is due to the sponge being away
  // from the spots and not to the gate.
  wait(0.5);
  sponge_to({710, 400});
  EXPECT_EQ(plays("Web_Clean.mp3"), int(starts.size()));
}

TEST_F(StartFlightTest, ALiftSendsTheSpongeHomeAndItCanBeTakenAgain) {
  take_sponge();
  rub(3, 10);
  EXPECT_NE(flight->sponge->position(), flight->sponge_home);
  lift();
  EXPECT_FALSE(flight->sponge_held);
  // The sponge is back at once, without a slide, so it can be taken again straight away.
  EXPECT_EQ(flight->sponge->position(), flight->sponge_home);
  EXPECT_FALSE(flight->sponge_bubbles->active());
  EXPECT_TRUE(parked(start_flight_hand->arrow));
  EXPECT_TRUE(start_flight_setting->gear_item->visible());
  // Another move without the sponge moves nothing.
  h.touch_down(1, window_of({300, 300}));
  h.step();
  h.touch_move(1, window_of({400, 300}));
  h.step();
  h.touch_up(1, window_of({400, 300}));
  h.step();
  EXPECT_EQ(flight->sponge->position(), flight->sponge_home);

  take_sponge();
  EXPECT_TRUE(flight->sponge_held);
  // The 10 moves before the lift still count: 10 + 59 = 69, exactly enough to wipe the spot. Wear
  // must therefore survive letting go of the sponge.
  rub(3, 59);
  lift();
  EXPECT_EQ(flight->cockpit_dirt[3]->tag(), 10);
}

TEST_F(StartFlightTest, AfterTheSixthSpotTheSpongeLeavesAndButtonOneIsEnabled) {
  take_sponge();
  for (int k = 1; k <= 5; ++k) rub(k, 69);
  // Five wiped spots are not enough; the button stays idle until the sixth.
  EXPECT_EQ(stage(1), 250);
  rub(6, 69);
  EXPECT_FALSE(flight->sponge_held);
  // The count goes back to 0 when the step ends, so it cannot be read later as the number of wiped
  // spots.
  EXPECT_EQ(flight->sponge_count, 0);
  EXPECT_EQ(stage(1), 255);
  EXPECT_FALSE(flight->sponge_bubbles->active());
  // The finger is still down, so the step's end has to do what a lift would do: stop the sound and
  // the bubbles and bring the panel back.
  EXPECT_FALSE(h.audio().playing(flight->wipe_sound_id));
  EXPECT_TRUE(start_flight_setting->gear_item->visible());
  EXPECT_EQ(praises(), 6);
  EXPECT_TRUE(parked(start_flight_hand->arrow));
  EXPECT_EQ(start_flight_hand->hand->position(), flight->cockpit_button[1]->position());
  // Still moving, the finger no longer has the sponge, which goes off to the right in 1 s.
  sponge_to({600, 400});
  // The finger moves on but sponge_held is already false, so only the slide to the right moves the
  // sponge.
  EXPECT_NE(flight->sponge->position(), (eng::Vec2f{600, 400}));
  wait(1.05);
  EXPECT_EQ(flight->sponge->position(), (eng::Vec2f{1500, 591}));
  lift();
  wait(0.3);
  // The late lift must not take away the hint that the step's end has just put at button 1.
  EXPECT_EQ(start_flight_hand->hand->position(), flight->cockpit_button[1]->position());
  EXPECT_GT(start_flight_hand->hand->opacity(), 0);
}

TEST_F(StartFlightTest, TheButtonsAnswerNothingBeforeTheSpongeStepEnds) {
  // By now the sponge has arrived, so the buttons are silent because they are idle and not because
  // the level is still being set up.
  until(2);
  for (int k = 1; k <= 4; ++k) tap_button(k);
  take_sponge();
  rub(1, 69);
  lift();
  for (int k = 1; k <= 4; ++k) tap_button(k);
  // A button that answered would add its own tap sound, so one sound in total covers both rounds
  // of taps.
  EXPECT_EQ(plays("tap button.mp3"), 1);  // the sponge's
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(stage(k), 250) << k;
    EXPECT_EQ(popup(k)->position(), (eng::Vec2f{145263, 145263})) << k;
    EXPECT_FLOAT_EQ(popup(k)->scale_x(), 0) << k;
  }
}

TEST_F(StartFlightTest, ThePopupsWaitClosedWithTheirBackdrop) {
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(popup(k)->parent(), flight);
    EXPECT_EQ(popup(k)->local_z(), 10);
    EXPECT_EQ(popup(k)->position(), (eng::Vec2f{145263, 145263}));
    EXPECT_FLOAT_EQ(popup(k)->scale_x(), 0);
    ASSERT_FALSE(popup(k)->children().empty());
    // The backdrop is the popup's first child and stands at the same centre as the cockpit.
    const eng::Node* backdrop = popup(k)->children().front();
    EXPECT_EQ(backdrop->picture_file(), "black_transperent_image.png");
    EXPECT_EQ(backdrop->position(), (eng::Vec2f{512, 384}));
  }
}

// The hint each popup starts with, and whether its opening keeps touches off for 1.1 s.
struct Opening {
  int button;
  eng::Vec2f hint_from;
  eng::Vec2f hint_to;  // the far end of a to-and-fro; the blink's own point for button 1
  // Seconds from the tap until the hint appears; its hand is placed at once but stays transparent
  // until then.
  double hint_delay;
  bool locks;
  friend void PrintTo(const Opening& o, std::ostream* os) { *os << "button " << o.button; }
};

class StartFlightOpening : public StartFlightTest, public ::testing::WithParamInterface<Opening> {};

// Follows one opening on the clock: the tap, about 1 s of growing, the return of touches for the
// popups that lock them, and then the hint.
TEST_P(StartFlightOpening, OnlyTheTappedPopupOpensWithItsHint) {
  const Opening& c = GetParam();
  reach_button(c.button);
  const int taps = plays("tap button.mp3");
  tap_button(c.button);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_EQ(stage(c.button), 254);
  // The popup jumps from its parking place to {0, 0} in the tap's frame; what takes time is its
  // growth from scale 0 to 1.
  EXPECT_EQ(popup(c.button)->position(), (eng::Vec2f{0, 0}));
  EXPECT_GT(popup(c.button)->running_actions(), 0);
  EXPECT_EQ(h.dispatcher_enabled(), !c.locks);
  for (int k = 1; k <= 4; ++k) {
    if (k == c.button) continue;
    EXPECT_EQ(popup(k)->position(), (eng::Vec2f{145263, 145263})) << k;
    EXPECT_FLOAT_EQ(popup(k)->scale_x(), 0) << k;
  }
  // The hint waits for its delay.
  EXPECT_EQ(start_flight_hand->hand->position(), c.hint_from);
  EXPECT_EQ(start_flight_hand->hand->opacity(), 0);
  wait(1.02);
  EXPECT_FLOAT_EQ(popup(c.button)->scale_x(), 1);
  EXPECT_EQ(popup(c.button)->running_actions(), 0);
  // At 1.02 s the popup is fully grown but a locking one still refuses touches; they return at 1.1
  // s, which the next wait passes.
  EXPECT_EQ(h.dispatcher_enabled(), !c.locks);
  wait(0.1);
  EXPECT_TRUE(h.dispatcher_enabled());
  // 1.12 s have gone since the tap, so this lands 0.6 s after the hint's delay: 1.8 s after the
  // tap when the delay is 1.2.
  until(t() + c.hint_delay - 1.12 + 0.6);
  EXPECT_GT(start_flight_hand->hand->opacity(), 0);
  // The next button stays idle while the popup is open.
  if (c.button < 4) {
    tap_button(c.button + 1);
    EXPECT_EQ(stage(c.button + 1), 250);
    EXPECT_EQ(popup(c.button + 1)->position(), (eng::Vec2f{145263, 145263}));
  }
}

// Button 1 has the same point twice because its hint blinks in place, and it alone opens with
// touches left on.
INSTANTIATE_TEST_SUITE_P(Buttons, StartFlightOpening,
                         ::testing::Values(Opening{1, {333, 466}, {333, 466}, 1.0, false},
                                           Opening{2, {90, 531}, {571, 404}, 1.2, true},
                                           Opening{3, {98, 537}, {580, 407}, 1.2, true},
                                           Opening{4, {315, 263}, {315, 522}, 1.2, true}),
                         [](const ::testing::TestParamInfo<Opening>& info) {
                           return "Button" + std::to_string(info.param.button);
                         });

// What a finished popup leaves: its button's done picture and burst once it has gone, the next button
// and its hint at once.
struct Finish {
  int button;
  const char* done_picture;
  // Where the burst appears, a few units from the centre of the button except for button 4.
  eng::Vec2f burst;
  eng::Vec2f next_hint;
  double next_delay;
  friend void PrintTo(const Finish& f, std::ostream* os) { *os << "button " << f.button; }
};

class StartFlightClosing : public StartFlightTest, public ::testing::WithParamInterface<Finish> {};

// Separates what closing does at once (praise, stages, next hint) from what must wait until the
// popup has gone (picture, burst, parking).
TEST_P(StartFlightClosing, TheNextButtonAtOnceTheDonePictureOnceThePopupHasGone) {
  const Finish& c = GetParam();
  reach_button(c.button);
  tap_button(c.button);
  wait(1.2);
  const int praised = praises();
  const int burst = bursts();
  // The old picture is kept because at 1.45 s the button must still show it; changing it sooner
  // would be seen behind the shrinking popup.
  const std::string picture = flight->cockpit_button[c.button]->picture();
  flight->close_popup(c.button);
  EXPECT_EQ(praises(), praised + 1);
  EXPECT_EQ(stage(c.button), 252);
  if (c.button < 4) {
    EXPECT_EQ(stage(c.button + 1), 255);
    EXPECT_EQ(start_flight_hand->hand->position(), c.next_hint);
  }
  wait(1.45);
  EXPECT_EQ(flight->cockpit_button[c.button]->picture(), picture);
  EXPECT_EQ(bursts(), burst);
  wait(0.1);
  EXPECT_EQ(flight->cockpit_button[c.button]->picture(), c.done_picture);
  EXPECT_EQ(bursts(), burst + 1);
  // The burst is added to the hint layer, and being the newest it is the last child. A node added
  // there later in the same frame would break this lookup.
  const eng::Node* last = start_flight_hand->children().back();
  EXPECT_EQ(last->position(), c.burst);
  EXPECT_EQ(popup(c.button)->position(), (eng::Vec2f{145263, 145263}));
  EXPECT_FLOAT_EQ(popup(c.button)->scale_x(), 0);
  EXPECT_EQ(popup(c.button)->running_actions(), 0);
  if (c.button < 4) {
    // 1.55 s have passed since the closing, so this lands 0.3 s after the next hint's delay: at
    // 2.3 s for button 1, whose next hint waits 2.0.
    until(t() + c.next_delay - 1.55 + 0.3);
    EXPECT_GT(start_flight_hand->hand->opacity(), 0);
    EXPECT_EQ(start_flight_hand->hand->position(), c.next_hint);
    // The next popup opens on a tap.
    tap_button(c.button + 1);
    EXPECT_EQ(stage(c.button + 1), 254);
  }
}

// Button 4 has no successor, so its next hint and delay are left empty and the test skips them.
INSTANTIATE_TEST_SUITE_P(Buttons, StartFlightClosing,
                         ::testing::Values(Finish{1, "View_9_11.png", {523, 668}, {102, 348}, 2.0},
                                           Finish{2, "View_9_21.png", {66, 307}, {926, 339}, 1.6},
                                           Finish{3, "View_9_31.png", {948, 305}, {850, 155}, 1.6},
                                           Finish{4, "View_9_41.png", {488, 406}, {}, 0}),
                         [](const ::testing::TestParamInfo<Finish>& info) {
                           return "Button" + std::to_string(info.param.button);
                         });

// While a popup opens or closes the scene's touches wait: an enabled button does not open, yet a touch
// end still brings the panel back.
struct Busy {
  const char* name;
  int popup;
  bool closing;
  friend void PrintTo(const Busy& b, std::ostream* os) { *os << b.name; }
};

class StartFlightGate : public StartFlightTest, public ::testing::WithParamInterface<Busy> {};

// Brings a popup into the middle of its opening or closing, makes sure another button is enabled,
// and touches that button.
TEST_P(StartFlightGate, AnEnabledButtonWaitsAndTheTouchEndStillShowsThePanel) {
  const Busy& c = GetParam();
  reach_button(c.popup);
  tap_button(c.popup);
  // The next button, wrapping round: 1 gives 2 and 4 gives 1.
  int next = c.popup % 4 + 1;
  if (c.closing) {
    wait(1.2);
    flight->close_popup(c.popup);
    wait(0.2);
    if (c.popup == 4) flight->button_stage[next]->set_opacity(255);  // all done: one stood in for
  } else {
    // Only button 1 opens with touches on; an enabled button is stood in for.
    flight->button_stage[next]->set_opacity(255);
  }
  // Both conditions matter. With the dispatcher on, the touch does reach the scene, so it is
  // popup_busy() that holds the button back.
  ASSERT_TRUE(flight->popup_busy());
  ASSERT_TRUE(h.dispatcher_enabled());
  const int taps = plays("tap button.mp3");
  // The panel is hidden by hand, since no drag has hidden it; otherwise its being visible at the
  // end would show nothing.
  start_flight_setting->Hide_Panal();
  const eng::Vec2f at = h.touch_point(flight->button_stage[next]);
  h.touch_down(1, at);
  h.step();
  EXPECT_EQ(plays("tap button.mp3"), taps);
  EXPECT_EQ(stage(next), 255);
  EXPECT_EQ(popup(next)->position(), (eng::Vec2f{145263, 145263}));
  h.touch_up(1, at);
  h.step();
  EXPECT_TRUE(start_flight_setting->gear_item->visible());
}

// Popups 2, 3 and 4 have no opening case because touches are off altogether while they open, so
// the scene's own gate cannot be observed.
INSTANTIATE_TEST_SUITE_P(Popups, StartFlightGate,
                         ::testing::Values(Busy{"OneOpening", 1, false}, Busy{"OneClosing", 1, true},
                                           Busy{"TwoClosing", 2, true}, Busy{"ThreeClosing", 3, true},
                                           Busy{"FourClosing", 4, true}),
                         [](const ::testing::TestParamInfo<Busy>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(StartFlightTest, TheFourButtonsInTurn) {
  wipe_all();
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    // Buttons further on must still be idle before each tap, which shows that closing a popup
    // enables just the one after it.
    for (int j = k + 1; j <= 4; ++j) EXPECT_EQ(stage(j), 250);
    tap_button(k);
    ASSERT_EQ(stage(k), 254);
    wait(1.2);
    flight->close_popup(k);
    // Button k + 1 is enabled already, but it answers only once popup k has finished closing, so a
    // shorter wait would lose the next tap.
    wait(1.6);
  }
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(stage(k), 252);
  EXPECT_EQ(flight->cockpit_button[4]->picture(), "View_9_41.png");
  // Nothing opens again.
  const int taps = plays("tap button.mp3");
  // At stage 252 a button is finished for good: the taps make no sound, so no popup can be
  // replayed.
  for (int k = 1; k <= 4; ++k) tap_button(k);
  EXPECT_EQ(plays("tap button.mp3"), taps);
}

}  // namespace
