// The cabin cleaning's stage and its first two phases: the basket and the cloths, the dustbin and the
// litter, the hint for each, the touch lock between them and the tool panel sliding in.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/services/rng.h"
#include "levels/hangar/plane_cleaning_fixture.h"

namespace {

using game_test::PlaneCleaningTest;

// Checks the cabin cleaning from its build-up until the tool panel has slid in, with single
// touches and a clock that starts with the entry fade. Many tests begin with fixture steps such as
// basket_up, cloth_in and litter_phase, each of which brings the scene to the state the next
// needs. These calls are wrapped in ASSERT_NO_FATAL_FAILURE because a fatal failure inside a
// helper leaves just the helper, not the test. z0_pictures lists the pictures of the layer's
// children at z-order 0 in child order, skipping children without a picture.
std::vector<std::string> z0_pictures(const eng::Node* layer) {
  std::vector<std::string> out;
  for (const eng::Node* child : layer->children())
    if (child->local_z() == 0 && !child->picture_file().empty()) out.emplace_back(child->picture_file());
  return out;
}

// ---- the stage ----

TEST_F(PlaneCleaningTest, BuiltOnTheLevelFrameWithFourHintOverlays) {
  EXPECT_TRUE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 0);
  // The overlays, cloths, litter and dirt are all counted from 1, so index 0 is left out of the
  // loops here and below.
  for (int k = 1; k <= 4; ++k) {
    ASSERT_NE(hand_obj[k], nullptr) << k;
    EXPECT_EQ(hand_obj[k]->parent(), cabin) << k;
    EXPECT_EQ(hand_obj[k]->local_z(), 100) << k;
  }
  // Later tests tell these two apart: hand 1 carries the moving hand and the litter's burst, hand
  // 2 the burst at the basket.
  EXPECT_NE(hand_obj[1], hand_obj[2]);
  ASSERT_NE(plane_clean_setting, nullptr);
  EXPECT_EQ(plane_clean_setting->parent(), cabin);
  // One above the hint overlays and the tool panel, which are at 100, so the settings are drawn
  // over them.
  EXPECT_EQ(plane_clean_setting->local_z(), 101);
  EXPECT_EQ(cabin->anchor(), eng::Vec2f(0.5f, 1));
  // The layer is narrowed in width but not in height, so a point of the layer is not the same
  // point of the window. Touches at layer points therefore go through window_of.
  EXPECT_FLOAT_EQ(cabin->scale_x(), 0.85f);
  EXPECT_FLOAT_EQ(cabin->scale_y(), 1);
  EXPECT_EQ(cabin->cabin_background->picture(), "plane_cleaning_bg.png");
  EXPECT_EQ(cabin->cabin_background->position(), eng::Vec2f(512, 384));
}

TEST_F(PlaneCleaningTest, TheBasketAndTheDustbinWaitBelowTheScreenWithTheCounterOnTheBin) {
  EXPECT_EQ(cabin->dustbin->position(), eng::Vec2f(500, -300));
  EXPECT_EQ(cabin->dustbin->local_z(), 2);
  EXPECT_EQ(cabin->washing_basket->position(), eng::Vec2f(516, -300));
  EXPECT_EQ(cabin->washing_basket->local_z(), 2);
  EXPECT_EQ(cabin->basket_front->parent(), cabin->washing_basket);
  EXPECT_EQ(cabin->basket_front->position(), eng::Vec2f(78, 28));
  // One above the 20 that a cloth gets inside the basket, so the basket's front covers the cloth.
  EXPECT_EQ(cabin->basket_front->local_z(), 21);

  const eng::Size2f bin = cabin->dustbin->content_size();
  EXPECT_EQ(cabin->dustbin_front->parent(), cabin->dustbin);
  EXPECT_EQ(cabin->dustbin_front->position(), eng::Vec2f(bin.w / 2, bin.h / 2));
  EXPECT_EQ(cabin->dustbin_front->local_z(), 21);
  eng::Label* label = cabin->dustbin_label;
  EXPECT_EQ(label->parent(), cabin->dustbin);
  EXPECT_EQ(label->text(), "7");
  EXPECT_EQ(label->font(), "GROBOLD.ttf");
  EXPECT_FLOAT_EQ(label->font_size(), 40);
  EXPECT_EQ(label->text_color(), eng::Rgb(0, 0, 0));
  EXPECT_EQ(label->position(), eng::Vec2f(bin.w / 2, bin.h / 2 - 35));
  // Above both the bin's front at 21 and the litter inside at 20, so the number stays readable.
  EXPECT_EQ(label->local_z(), 30);
  EXPECT_EQ(cabin->dustbin_count, 7);
}

TEST_F(PlaneCleaningTest, LitterDirtAndClothsAreDrawnInNumberOrder) {
  // The order goes by number first and by kind second: all pictures numbered 1, then all numbered
  // 2, and so on. A kind that has run out is skipped, so from number 5 on just the litter is left.
  const std::vector<std::string> expected = {
      "plane_cleaning_bg.png", "dustbin_obj_1.png",  "web_dirt_1.png",    "towel_dust_1.png",
      "floor_dirt_1.png",      "spoungh_dust_1.png", "bucket_dust_1.png", "dustbin_obj_2.png",
      "web_dirt_2.png",        "towel_dust_2.png",   "floor_dirt_2.png",  "spoungh_dust_2.png",
      "bucket_dust_2.png",     "dustbin_obj_3.png",  "web_dirt_3.png",    "floor_dirt_3.png",
      "dustbin_obj_4.png",     "web_dirt_4.png",     "dustbin_obj_5.png", "dustbin_obj_6.png",
      "dustbin_obj_7.png"};
  EXPECT_EQ(z0_pictures(cabin), expected);

  const eng::Vec2f litter[8] = {{},         {417, 223}, {606, 254}, {512, 251},
                                {647, 118}, {680, 263}, {610, 186}, {376, 124}};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(cabin->bin_object[k]->position(), litter[k]) << k;
    // The home is kept apart from the position because a drag moves the piece, and a piece let go
    // outside the bin has to find its way back.
    EXPECT_EQ(cabin->bin_object_home[k], litter[k]) << k;
  }
  EXPECT_EQ(cabin->cloth[1]->position(), eng::Vec2f(59, 187));
  EXPECT_EQ(cabin->cloth[2]->position(), eng::Vec2f(229, 187));
  EXPECT_EQ(cabin->web_dirt[4]->position(), eng::Vec2f(235, 544));
  EXPECT_EQ(cabin->floor_dirt[3]->position(), eng::Vec2f(497, 152));
  EXPECT_EQ(cabin->sponge_dirt[2]->position(), eng::Vec2f(239, 302));
  EXPECT_EQ(cabin->towel_dirt[1]->opacity(), 255);
}

TEST_F(PlaneCleaningTest, TheToolPanelWaitsOffToTheLeftOfItsHome) {
  ASSERT_NE(cabin->tool_panel, nullptr);
  EXPECT_EQ(cabin->tool_panel->parent(), cabin);
  EXPECT_EQ(cabin->tool_panel->local_z(), 100);
  EXPECT_EQ(cabin->tool_panel_home, eng::Vec2f(0, 0));
  EXPECT_EQ(cabin->tool_panel->position(), eng::Vec2f(-1500, 0));
}

// ---- phase 1: the basket and the cloths ----

TEST_F(PlaneCleaningTest, TheBasketRisesFromOneSecondEasedWithAShortEntrySound) {
  // The rise starts at 1 s, so just before it neither the basket nor the sound may have begun.
  until(0.98);
  EXPECT_EQ(cabin->washing_basket->position().y, -300);
  EXPECT_EQ(plays("entry_Sound.mp3"), 0);
  // Back-out easing runs past the end point before it settles.
  float highest = -300;
  // The overshoot lies between the start and the end of the rise, so the height is read at every
  // frame; a check at the end alone would miss it.
  while (t() < 1.52) {
    h.step();
    highest = std::max(highest, cabin->washing_basket->position().y);
  }
  EXPECT_GT(highest, 83);
  EXPECT_EQ(cabin->washing_basket->position(), kBasketUp);

  const auto played = h.audio().last_effect("entry_Sound.mp3");
  ASSERT_TRUE(played.has_value());
  EXPECT_NEAR(eng::to_seconds(played->at) - entered, 1.0, 0.02);
  bool stopped = false;
  for (const eng::AudioCall& call : h.audio().calls()) {
    // Stops that belong to other sounds are passed over by comparing the id of this one play.
    if (call.kind != eng::AudioCall::Kind::effect_stop || call.id != played->id) continue;
    EXPECT_NEAR(eng::to_seconds(call.at) - eng::to_seconds(played->at), 0.24, 0.02);
    EXPECT_TRUE(call.hit);
    stopped = true;
  }
  // Without this flag the test would pass when no matching stop was found, as the loop would then
  // check nothing.
  EXPECT_TRUE(stopped);
}

TEST_F(PlaneCleaningTest, TheClothsPulseAndTheHandPointsFromTheFirstClothToTheBasket) {
  // The basket starts at 1 s and the hand follows 0.2 s later, so at 1.18 s it must still be
  // hidden.
  until(1.18);
  EXPECT_FALSE(hand_shown());
  // From the first cloth's home, after a 0.2 s delay.
  ASSERT_TRUE(h.run_until([&] { return hand_shown(); }, 0.1));
  // The hand is already on its way in the first frame that shows it, hence the tolerance of 10.
  EXPECT_NEAR(hand_obj[1]->hand->position().x, 59, 10);
  EXPECT_NEAR(hand_obj[1]->hand->position().y, 187, 10);
  EXPECT_FLOAT_EQ(hand_obj[1]->hand->rotation(), 20);
  EXPECT_FLOAT_EQ(hand_obj[1]->hand->scale_x(), 0.5f);
  // A pulse is 0.5 s up to 1.1 and 0.5 s back.
  until(1.5);
  for (int k = 1; k <= 2; ++k) EXPECT_NEAR(cabin->cloth[k]->scale_x(), 1.1f, 0.01f) << k;
  // The hand sets out at about 1.2 s and has reached the end of the hint by 2.21 s, so its way
  // takes about 1 s.
  until(2.21);
  EXPECT_EQ(hand_obj[1]->hand->position(), kClothHintEnd);
}

TEST_F(PlaneCleaningTest, APickedClothRidesAboveTheFingerWithTheGearAndTheHandHidden) {
  ASSERT_NO_FATAL_FAILURE(basket_up());
  const int taps = plays("tap button.mp3");
  h.touch_down(1, h.touch_point(cabin->cloth[2]));
  h.step();
  EXPECT_EQ(cabin->held_cloth, 2);
  // The z-order from before the pick-up is remembered, so that a cloth that misses the basket can
  // get it back.
  EXPECT_EQ(cabin->held_cloth_z, 0);
  EXPECT_EQ(cabin->cloth[2]->local_z(), 20);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_FALSE(hand_shown());
  EXPECT_FALSE(plane_clean_setting->gear_item->visible());
  h.touch_move(1, window_of({300, 400}));
  h.step();
  // The cloth rides 20 above the finger: a finger at (300, 400) puts it at (300, 420).
  EXPECT_EQ(cabin->cloth[2]->position(), eng::Vec2f(300, 420));
  h.touch_up(1, window_of({300, 400}));
  h.step();
  // The gear comes back when the finger lifts, even though this cloth did not reach the basket.
  EXPECT_TRUE(plane_clean_setting->gear_item->visible());
}

// The drop square reaches 35 up and right from the cloth's centre: that, not the cloth, must meet the
// basket (156 x 120 around (516, 83)).
struct ClothDrop {
  const char* name;
  eng::Vec2f centre;  // where the cloth's centre is brought
  bool taken;
  // Lets the test library print a case by its name instead of its raw bytes.
  friend void PrintTo(const ClothDrop& c, std::ostream* os) { *os << c.name; }
};

class PlaneCleaningClothDrop : public PlaneCleaningTest, public ::testing::WithParamInterface<ClothDrop> {};

TEST_P(PlaneCleaningClothDrop, TheSquareFromTheCentreDecides) {
  const ClothDrop& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(basket_up());
  eng::Sprite* cloth = cabin->cloth[1];
  const int put = plays("Put Sound.mp3");
  // The finger goes 20 below the wanted centre because the cloth rides 20 above it. For the centre
  // (513, 135) it ends at (513, 115), which is kClothHintEnd.
  drag_to(cloth, {c.centre.x, c.centre.y - 20});
  EXPECT_EQ(plays("Put Sound.mp3") - put, c.taken ? 1 : 0);
  // The hold ends whether the cloth was taken or not; 0 means that no cloth is held.
  EXPECT_EQ(cabin->held_cloth, 0);
  if (c.taken) {
    EXPECT_EQ(cloth->tag(), 10);
    EXPECT_EQ(cloth->parent(), cabin->washing_basket);
    EXPECT_EQ(cabin->drop_count, 1);
  } else {
    // Home at its old z-order, and the hand points from it again.
    EXPECT_EQ(cloth->parent(), cabin);
    EXPECT_EQ(cloth->position(), eng::Vec2f(59, 187));
    EXPECT_EQ(cloth->local_z(), 0);
    EXPECT_EQ(cabin->drop_count, 0);
    // The hand returns after a short delay, so it is waited for instead of being expected in the
    // same frame.
    ASSERT_TRUE(h.run_until([&] { return hand_shown(); }, 0.3));
    EXPECT_NEAR(hand_obj[1]->hand->position().x, 59, 10);
  }
}

// The basket spans x 438 to 594 and y 23 to 143. A centre at (430, 100) gives a square from 430 to
// 465 across and from 100 to 135 up, which overlaps it. At (610, 90) the square begins right of
// 594, and at (516, 160) it begins above 143, so both are refused.
INSTANTIATE_TEST_SUITE_P(
    Squares, PlaneCleaningClothDrop,
    ::testing::Values(ClothDrop{"WhereTheHintEnds", {513, 135}, true},
                      ClothDrop{"CentreLeftOfTheBasketSquareReachesIn", {430, 100}, true},
                      ClothDrop{"OnlyTheClothsLeftPartOverTheBasket", {610, 90}, false},
                      ClothDrop{"OnlyTheClothsLowerPartOverTheBasket", {516, 160}, false},
                      ClothDrop{"FarAway", {300, 500}, false}),
    [](const ::testing::TestParamInfo<ClothDrop>& info) { return std::string(info.param.name); });

TEST_F(PlaneCleaningTest, AClothInTheBasketJumpsToItsLandingPointAndBurstsAtTheBasket) {
  ASSERT_NO_FATAL_FAILURE(basket_up());
  // The drop draws two numbers, first for x and then for y: 50 + 40 % 31 = 59 and 40 + 25 % 11 =
  // 43. The cloth lands at (59, 43) in the basket's own space; x can range from 50 to 80 and y
  // from 40 to 50.
  eng::Rng::get().queue_u32({40, 25});
  eng::Sprite* cloth = cabin->cloth[1];
  drag_to(cloth, kClothHintEnd);
  ASSERT_EQ(cloth->parent(), cabin->washing_basket);
  EXPECT_EQ(cloth->local_z(), 20);
  // Its pulse ended with the move; the jump, turn and shrink take 0.3 s.
  wait(0.35);
  EXPECT_EQ(cloth->position(), eng::Vec2f(50 + 40 % 31, 40 + 25 % 11));
  EXPECT_FLOAT_EQ(cloth->scale_x(), 0.5f);
  EXPECT_NEAR(cloth->rotation(), 360, 0.01);
  wait(1);
  // A pulse still running would have pulled the scale away from 0.5 within this second, so the
  // cloth's pulse must have been stopped at the drop.
  EXPECT_FLOAT_EQ(cloth->scale_x(), 0.5f);

  // Hand 2's burst at the basket, 0.1 s after the drop.
  const auto from_basket = bursts(hand_obj[2]);
  ASSERT_EQ(from_basket.size(), 1u);
  EXPECT_EQ(from_basket[0]->file(), "ToolComplete.plist");
  EXPECT_EQ(from_basket[0]->position(), kBasketUp);
  EXPECT_EQ(from_basket[0]->restart_count(), 1);
  EXPECT_TRUE(bursts(hand_obj[1]).empty());
  EXPECT_EQ(plays("tool_particle.mp3"), 1);
  // The hand moves on to the second cloth.
  EXPECT_TRUE(hand_shown());
  EXPECT_TRUE(plane_clean_setting->gear_item->visible());
}

TEST_F(PlaneCleaningTest, TheBasketBurstComesATenthOfASecondAfterTheDrop) {
  ASSERT_NO_FATAL_FAILURE(basket_up());
  drag_to(cabin->cloth[1], kClothHintEnd);
  const auto burst = bursts(hand_obj[2]);
  ASSERT_EQ(burst.size(), 1u);
  wait(0.08);
  // The burst is added to the overlay at the drop but not yet started; its restart count goes from
  // 0 to 1 when it fires.
  EXPECT_EQ(burst[0]->restart_count(), 0);
  wait(0.04);
  EXPECT_EQ(burst[0]->restart_count(), 1);
}

TEST_F(PlaneCleaningTest, ADroppedClothCannotBeTakenAgainWhereverTheBasketIs) {
  ASSERT_NO_FATAL_FAILURE(basket_up());
  ASSERT_NO_FATAL_FAILURE(cloth_in(1));
  // Waits out the 0.3 s jump, so that the touch meets the cloth where it came to rest.
  wait(0.4);
  const int taps = plays("tap button.mp3");
  h.touch_down(1, h.touch_point(cabin->cloth[1]));
  h.step();
  EXPECT_EQ(cabin->held_cloth, 0);
  h.touch_up(1, h.touch_point(cabin->cloth[1]));
  h.step();
  // Its old home, in the scene layer's space its box in the basket is compared with.
  tap_at({59, 187});
  EXPECT_EQ(cabin->held_cloth, 0);
  EXPECT_EQ(plays("tap button.mp3"), taps);
}

TEST_F(PlaneCleaningTest, TheSecondClothLocksTouchesWhileTheBasketLeavesAndTheDustbinComes) {
  ASSERT_NO_FATAL_FAILURE(basket_up());
  ASSERT_NO_FATAL_FAILURE(cloth_in(1));
  const int praise = praises();
  ASSERT_NO_FATAL_FAILURE(cloth_in(2));
  // From here the basket leaves after 1.5 s and is down at 2 s, the dustbin rises after 2.5 s, and
  // touches return at 3 s. The checks stand a few hundredths before and after these times to allow
  // for whole frames.
  const double done = t();
  EXPECT_TRUE(cabin->cloth_phase_done);
  // The count of drops starts again at 0, because the litter phase counts its pieces with the same
  // field.
  EXPECT_EQ(cabin->drop_count, 0);
  EXPECT_EQ(praises(), praise + 1);
  EXPECT_FALSE(h.dispatcher_enabled());
  // Nothing more to point at.
  wait(0.3);
  EXPECT_FALSE(hand_shown());

  // A touch in the lock does nothing.
  const int taps = plays("tap button.mp3");
  tap_at(cabin->bin_object_home[3]);
  EXPECT_EQ(cabin->held_object, 0);
  EXPECT_EQ(plays("tap button.mp3"), taps);

  until(done + 1.48);
  EXPECT_EQ(cabin->washing_basket->position(), kBasketUp);
  until(done + 1.55);
  EXPECT_LT(cabin->washing_basket->position().y, 83);
  until(done + 2.05);
  EXPECT_EQ(cabin->washing_basket->position(), eng::Vec2f(516, -300));
  until(done + 2.48);
  EXPECT_EQ(cabin->dustbin->position().y, -300);
  const int entries = plays("entry_Sound.mp3");
  until(done + 2.75);
  EXPECT_EQ(cabin->dustbin->position(), kDustbinUp);
  EXPECT_EQ(plays("entry_Sound.mp3"), entries + 1);
  // The bin is up before touches return, so no piece can be picked up while it is still rising.
  EXPECT_FALSE(h.dispatcher_enabled());
  until(done + 3.02);
  EXPECT_TRUE(h.dispatcher_enabled());
  // The litter pulses, and the hand points from the first piece to the bin.
  EXPECT_TRUE(hand_shown());
  EXPECT_GT(cabin->bin_object[1]->scale_x(), 1.0f);
}

// ---- phase 2: the dustbin and the litter ----

TEST_F(PlaneCleaningTest, InTheClothPhaseLitterCanBeDraggedButAlwaysGoesHome) {
  ASSERT_NO_FATAL_FAILURE(basket_up());
  eng::Sprite* piece = cabin->bin_object[3];
  const int taps = plays("tap button.mp3");
  h.touch_down(1, h.touch_point(piece));
  h.step();
  EXPECT_EQ(cabin->held_object, 3);
  // Holding litter selects tool 5, even before the bin's phase has begun.
  EXPECT_EQ(cabin->selected_tool, 5);
  EXPECT_TRUE(cabin->drag_active);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_EQ(piece->local_z(), 20);
  h.touch_move(1, window_of(kLitterHintEnd));
  h.step();
  // Litter rides 60 above the finger, where a cloth rides 20. The finger lets go exactly where the
  // bin would take the piece in the next phase, so the refusal here comes from the phase and not
  // from a bad aim.
  EXPECT_EQ(piece->position(), kLitterHintEnd + eng::Vec2f(0, 60));
  h.touch_up(1, window_of(kLitterHintEnd));
  h.step();
  EXPECT_EQ(cabin->held_object, 0);
  EXPECT_EQ(piece->position(), eng::Vec2f(512, 251));
  // A returned piece gets z-order 1 and not the 0 it was built with, unlike a cloth, which gets
  // its old z-order back.
  EXPECT_EQ(piece->local_z(), 1);
  EXPECT_EQ(cabin->dustbin_count, 7);
  EXPECT_EQ(plays("Put Sound.mp3"), 0);
  // The hand goes back to the cloths.
  ASSERT_TRUE(h.run_until([&] { return hand_shown(); }, 0.3));
  EXPECT_NEAR(hand_obj[1]->hand->position().x, 59, 10);
}

TEST_F(PlaneCleaningTest, APickedPieceJumpsToTheFingerThenRidesSixtyAboveIt) {
  ASSERT_NO_FATAL_FAILURE(litter_phase());
  eng::Sprite* piece = cabin->bin_object[2];
  // The finger is put off the piece's centre on purpose. On the centre itself, a piece that jumps
  // to the finger could not be told from one that stays where it is.
  const eng::Vec2f finger = h.touch_point(piece) + eng::Vec2f{5, -6};
  h.touch_down(1, finger);
  h.step();
  EXPECT_NEAR(piece->position().x, cabin->to_local(finger).x, 0.01);
  EXPECT_NEAR(piece->position().y, cabin->to_local(finger).y, 0.01);
  EXPECT_FALSE(hand_shown());
  EXPECT_FALSE(plane_clean_setting->gear_item->visible());
  h.touch_move(1, window_of({700, 400}));
  h.step();
  // The 60 is added from the first move on; the touch down alone put the piece right under the
  // finger.
  EXPECT_EQ(piece->position(), eng::Vec2f(700, 460));
  h.touch_up(1, window_of({700, 400}));
  h.step();
  EXPECT_EQ(piece->position(), eng::Vec2f(606, 254));
  EXPECT_EQ(piece->local_z(), 1);
  EXPECT_TRUE(plane_clean_setting->gear_item->visible());
}

TEST_F(PlaneCleaningTest, APlainTapOnAPieceAtItsHomeLeavesItOutOfTheBin) {
  ASSERT_NO_FATAL_FAILURE(litter_phase());
  // Read after litter_phase, when the bin has come up; before that its box would lie below the
  // screen.
  const eng::Rect2f bin = cabin->dustbin->box();
  for (int k = 1; k <= 7; ++k) {
    // At the pulse's peak, on the corner of the piece nearest the bin.
    h.run_until([&] { return cabin->bin_object[k]->scale_x() >= 1.099f; }, 1.2);
    const eng::Rect2f box = cabin->bin_object[k]->box();
    // Picks the side of the piece that faces the bin, half a unit inside its edge so that the
    // touch still hits the piece. Since the piece jumps to the finger, this is the tap that brings
    // it nearest to the bin.
    const float x = box.centre().x < bin.centre().x ? box.max_x() - 0.5f : box.min_x() + 0.5f;
    const float y = box.centre().y < bin.centre().y ? box.max_y() - 0.5f : box.min_y() + 0.5f;
    tap_at({x, y});
    // A tag of 10 marks a piece that was taken; -1 shows that this one was not.
    EXPECT_EQ(cabin->bin_object[k]->tag(), -1) << k;
    EXPECT_EQ(cabin->bin_object[k]->position(), cabin->bin_object_home[k]) << k;
  }
  EXPECT_EQ(cabin->dustbin_count, 7);
  EXPECT_EQ(plays("Put Sound.mp3"), 2);  // the two cloths only
}

TEST_F(PlaneCleaningTest, EachPieceInTheBinCountsDownWithABumpAndABurstASecondLater) {
  ASSERT_NO_FATAL_FAILURE(litter_phase());
  // Again the first number is for x and the second for y: 40 + 7 % 11 = 47 and 50 + 60 % 51 = 59,
  // so the piece comes to rest at (47, 59) in the bin's space.
  eng::Rng::get().queue_u32({7, 60});
  const int put = plays("Put Sound.mp3");
  drag_to(cabin->bin_object[1], kLitterHintEnd);
  eng::Sprite* piece = cabin->bin_object[1];
  EXPECT_EQ(piece->parent(), cabin->dustbin);
  EXPECT_EQ(piece->local_z(), 20);
  EXPECT_EQ(piece->tag(), 10);
  EXPECT_EQ(cabin->dustbin_count, 6);
  EXPECT_EQ(cabin->dustbin_label->text(), "6");
  EXPECT_EQ(plays("Put Sound.mp3"), put + 1);
  EXPECT_FALSE(cabin->drag_active);
  EXPECT_EQ(cabin->held_object, 0);
  // The drops count up while the bin's own number counts down, so after one piece they stand at 1
  // and 6.
  EXPECT_EQ(cabin->drop_count, 1);
  const double dropped = t();

  until(dropped + 0.3);
  // The number swells to about 1.2 and is back at its plain size by 0.42 s, well before the burst.
  EXPECT_NEAR(cabin->dustbin_label->scale_x(), 1.2f, 0.02f);
  EXPECT_EQ(piece->position(), eng::Vec2f(40 + 7 % 11, 50 + 60 % 51));
  EXPECT_NEAR(piece->rotation(), 180, 0.01);
  EXPECT_FLOAT_EQ(piece->scale_x(), 0.5f);
  until(dropped + 0.42);
  EXPECT_FLOAT_EQ(cabin->dustbin_label->scale_x(), 1.0f);

  const auto burst = bursts(hand_obj[1]);
  ASSERT_EQ(burst.size(), 1u);
  // The burst belongs to a fixed point above the bin's centre at (500, 86), not to the centre
  // itself.
  EXPECT_EQ(burst[0]->position(), eng::Vec2f(509, 155));
  until(dropped + 0.97);
  EXPECT_EQ(burst[0]->restart_count(), 0);
  until(dropped + 1.03);
  EXPECT_EQ(burst[0]->restart_count(), 1);
  // The hand points from the second piece now.
  EXPECT_TRUE(hand_shown());
}

TEST_F(PlaneCleaningTest, ADroppedPieceCannotBeTakenAgainWhereverItLies) {
  ASSERT_NO_FATAL_FAILURE(litter_phase());
  ASSERT_NO_FATAL_FAILURE(litter_in(4));
  wait(0.4);
  const int taps = plays("tap button.mp3");
  h.touch_down(1, h.touch_point(cabin->bin_object[4]));
  h.step();
  EXPECT_EQ(cabin->held_object, 0);
  h.touch_up(1, h.touch_point(cabin->bin_object[4]));
  h.step();
  // The empty home is tapped too: a piece in the bin must not be found by its old place either.
  tap_at(cabin->bin_object_home[4]);
  EXPECT_EQ(cabin->held_object, 0);
  EXPECT_EQ(plays("tap button.mp3"), taps);
  EXPECT_EQ(cabin->dustbin_count, 6);
}

TEST_F(PlaneCleaningTest, TheHandPointsAtTheFirstPieceNotInTheBin) {
  ASSERT_NO_FATAL_FAILURE(litter_phase());
  ASSERT_NO_FATAL_FAILURE(litter_in(1));
  // Piece 2 is left out on purpose. A hint that went by the last piece dropped would start at
  // piece 4, near (647, 118), instead of at (606, 254).
  ASSERT_NO_FATAL_FAILURE(litter_in(3));
  // From piece 2's home (its first frame shown) to where the hint ends.
  ASSERT_TRUE(h.run_until([&] { return hand_shown(); }, 1));
  EXPECT_NEAR(hand_obj[1]->hand->position().x, 606, 10);
  EXPECT_NEAR(hand_obj[1]->hand->position().y, 254, 10);
  h.run_until([&] { return hand_obj[1]->hand->position() == kLitterHintEnd; }, 1.5);
  EXPECT_EQ(hand_obj[1]->hand->position(), kLitterHintEnd);
}

// Kept as the game has it: a second finger takes a second piece and the first stays where it was held,
// at z-order 20, while the hand points at its empty home; it can be picked up and dropped in later.
TEST_F(PlaneCleaningTest, APieceLeftByASecondFingerCanBeTakenAgain) {
  ASSERT_NO_FATAL_FAILURE(litter_phase());
  eng::Sprite* first = cabin->bin_object[1];
  h.touch_down(1, h.touch_point(first));
  h.step();
  h.touch_move(1, window_of({300, 500}));
  h.step();
  h.touch_down(2, h.touch_point(cabin->bin_object[2]));
  h.step();
  // One field holds the number of the held piece for all fingers, so the second finger's piece
  // takes the place of the first.
  EXPECT_EQ(cabin->held_object, 2);
  h.touch_up(2, h.touch_point(cabin->bin_object[2]));
  h.step();
  // Piece 1 is no longer the held one, so lifting its finger does not send it home. It stays at
  // (300, 560), 60 above the finger's last point.
  h.touch_up(1, window_of({300, 500}));
  h.step();
  EXPECT_EQ(first->position(), eng::Vec2f(300, 560));
  EXPECT_EQ(first->local_z(), 20);
  // The drag starts from where the piece is now and not from its home, and it counts as one
  // ordinary drop.
  ASSERT_NO_FATAL_FAILURE(litter_in(1));
  EXPECT_EQ(cabin->dustbin_count, 6);
}

TEST_F(PlaneCleaningTest, TheSeventhPieceSendsTheDustbinDownAndSlidesThePanelIn) {
  ASSERT_NO_FATAL_FAILURE(litter_phase());
  // Six pieces go in first, to show that the phase does not end before the last one.
  for (int k = 1; k <= 6; ++k) ASSERT_NO_FATAL_FAILURE(litter_in(k));
  EXPECT_FALSE(cabin->bin_phase_done);
  EXPECT_EQ(cabin->selected_tool, 5);
  const int praise = praises();
  ASSERT_NO_FATAL_FAILURE(litter_in(7));
  const double done = t();
  EXPECT_EQ(cabin->dustbin_label->text(), "0");
  EXPECT_EQ(cabin->dustbin_count, 0);
  EXPECT_TRUE(cabin->bin_phase_done);
  // The tool stays at 5 through the litter phase and is cleared to 0 with the last piece.
  EXPECT_EQ(cabin->selected_tool, 0);
  EXPECT_EQ(praises(), praise + 1);

  until(done + 0.38);
  // The panel is already sliding while the bin still stands; the two movements overlap, and the
  // bin is down shortly before the panel arrives.
  EXPECT_EQ(cabin->dustbin->position(), kDustbinUp);
  EXPECT_GT(cabin->tool_panel->position().x, -1500);
  EXPECT_LT(cabin->tool_panel->position().x, 0);
  until(done + 0.95);
  EXPECT_EQ(cabin->dustbin->position(), eng::Vec2f(500, -300));
  until(done + 1.02);
  EXPECT_EQ(cabin->tool_panel->position(), eng::Vec2f(0, 0));
  // No action is left on the panel, so it rests at its home and is not just passing through it.
  EXPECT_EQ(cabin->tool_panel->running_actions(), 0);
  // Nothing is left to point at in these two phases.
  EXPECT_FALSE(hand_shown());
}

}  // namespace
