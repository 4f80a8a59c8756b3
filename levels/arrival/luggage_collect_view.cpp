/*
 * Sets a stream of numbered bags against a fixed list of wishes. A repeating timer makes the bags,
 * each with its running number as tag and its picture as name; the touch handlers find a bag by
 * tag and judge it by name. A right release flies the bag to its target, and only at the end of
 * that flight does give_item move wanted_bag on and set the timers for the next picture or
 * traveller. is_dragging stays set until then, so no second bag can be picked meanwhile.
 */
#include "levels/arrival/luggage_collect_view.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "levels/arrival/arrival_passengers.h"
#include "shell/Hand_Indication.h"
#include "shell/character_idles.h"
#include "shell/globals.h"
#include "shell/passengers.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

// The hall, back to front.
constexpr Placed kStage[] = {
    {"luggage_bg_back.png", {512, 627}, 1},
    {"door_left.png", {136, 590}, 2},
    {"door_left.png", {249, 590}, 2},
    {"luggage_bg_up.png", {512, 384}, 3},
};

// The bubble grows from its lower-left part, above the belt; the picture sits in the bubble's own space.
constexpr Placed kBubble{"found_popup.png", {579, 458}, 3};
constexpr eng::Vec2f kBubbleAnchor{0.2f, 0.1f};
constexpr eng::Vec2f kPictureInBubble{137, 196};
constexpr int kPictureZ = 3;

// The drop areas lie behind the hall: A over the bubble, B (smaller) over the traveller.
constexpr Placed kTargetA{"found_popup_dummy.png", {664, 662}, -30};
constexpr Placed kTargetB{"found_popup_dummy.png", {472, 427}, -30};
constexpr float kTargetBScale = 0.6f;

constexpr eng::Vec2f kTravellerStart{-500, 140};
constexpr eng::Vec2f kAtBelt{490, 115};
constexpr eng::Vec2f kExitSpot{1566, 115};
constexpr double kWalkSeconds = 5;
constexpr float kTravellerScale = 0.6f;
constexpr int kTravellerZ = 4;

// Just above the 5 s walk: schedule_idle starts its timer together with the walk, so the first
// idle plays 0.1 to 0.2 s after the traveller has reached the belt. An interval below 5 s would
// cut into the walk.
constexpr double kIdleFrom = 5.1, kIdleTo = 5.2;

constexpr eng::Vec2f kBeltAt{-90, -5};
constexpr int kBeltZ = 4;
constexpr float kBeltTimeScale = 0.15f;

// A bag rides up out of the chute, onto the belt's long leg, and off to the left.
constexpr eng::Vec2f kBagStart{1040, -150};
constexpr eng::Vec2f kChuteTop{857, 178};
constexpr eng::Vec2f kBeltTurn{663, 218};
// Taken from the layer's own x, not from the turn: with the layer at x = 0 a bag rides from 663 to
// -1336, 1999 units in 14.5 s.
constexpr float kBeltLegLength = 1336;
// An untouched bag lives 2 + 1 + 14.5 = 17.5 s, so with a new one every 2 s up to nine can be
// riding at once.
constexpr double kChuteSeconds = 2, kTurnSeconds = 1, kLegSeconds = 14.5;
constexpr int kBagZ = 7;
constexpr int kHeldZ = 101;
constexpr float kLift = 60;  // the held bag rides above the finger
constexpr float kDropSquare = 120;
constexpr double kFirstBagDelay = 5, kBagEvery = 2;

constexpr double kFlightSeconds = 0.3, kFlightPause = 0.5;
constexpr eng::Vec2f kDeliveryBurst{762, 645};
constexpr float kFallY = -500;

// Also the highest kind: wanted_bag asks for ch_bag_1.png to ch_bag_5.png in that order, the same
// five pictures create_beg draws from.
constexpr int kLastBag = 5;

float bag_scale(int kind) {
  return kind <= 3 ? 1.3f : 1.0f;
}

// The slot that shows what a leaving traveller carries away.
const char* carried_slot(int k) {
  return k == 1 ? "side_2" : "Side_1";
}

}  // namespace

eng::Scene* luggage_collect_view::createScene() {
  return scene_with<luggage_collect_view>();
}

bool luggage_collect_view::init() {
  if (!SceneFrame::init()) return false;

  level_frame(true, false, &luggage_collect_hand, 100, 3, &luggage_collect_setting, 101);
  wanted_bag = 1;
  current_character = 1;
  next_character = 1;

  for (const Placed& row : kStage) place(this, row);

  want_bubble = place(this, kBubble);
  want_bubble->set_anchor(kBubbleAnchor);
  want_bubble->set_scale(0);
  want_picture = eng::Sprite::create("ch_bag_1.png");
  want_picture->set_name("ch_bag_1.png");
  want_picture->set_position(kPictureInBubble);
  want_bubble->add_child(want_picture, kPictureZ);

  // The travellers walk in place off screen until their turn.
  for (int k = 1; k <= 4; ++k)
    traveller[k] = arrival::waiting_passenger(this, k, kTravellerStart, kTravellerScale, kTravellerZ);

  // Starts before belt is created. That works because only the callback at the end of the 5 s walk
  // uses belt, and it reads the member then.
  character_entry();

  belt = eng::SkeletonNode::from_files("luggage_patto.json", "luggage_patto.atlas", 1);
  belt->set_position(kBeltAt);
  add_child(belt, kBeltZ);
  belt->set_time_scale(kBeltTimeScale);
  belt->set_track(0, "Idle", true);

  closing_frame(true);
  every(
      "create_beg", kBagEvery, [this](float dt) { create_beg(dt); }, std::nullopt, kFirstBagDelay);

  drop_target[0] = place(this, kTargetA);
  drop_target[1] = place(this, kTargetB);
  drop_target[1]->set_scale(kTargetBScale);
  return true;
}

// Null when no child has this tag or the child is not a sprite, so callers check before use.
// spawn_count only rises, so the number of a bag that has gone is not given to another.
eng::Sprite* luggage_collect_view::bag(int tag) const {
  return dynamic_cast<eng::Sprite*>(child_by_tag(tag));
}

bool luggage_collect_view::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  // Newest first: of two bags under the finger the later one is taken.
  for (int t = spawn_count; t >= 1; --t) {
    eng::Sprite* b = bag(t);
    if (b == nullptr || !b->box().contains(touch_point) || !b->visible() || is_dragging) continue;
    // The tap cuts a praise or a wrong-move voice still playing.
    eng::Audio::get().effects_stop_all();
    Tap_Sound();
    // Ends the ride, which would otherwise keep moving the bag under the finger and, at its end,
    // remove it.
    b->stop_all_actions();
    held_tag = t;
    luggage_collect_setting->Hide_Panal();
    // The loop has no break; this flag makes it pass over the remaining, older bags.
    is_dragging = true;
    b->set_local_z(kHeldZ);
  }
  return true;
}

void luggage_collect_view::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (spawn_count <= 0 || !is_dragging || is_delivering) return;
  if (eng::Sprite* b = bag(held_tag)) b->set_position({touch_point.x, touch_point.y + kLift});
}

void luggage_collect_view::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  // A bag on its way to the traveller was released already; a second finger's lift changes nothing.
  if (spawn_count <= 0 || !is_dragging || is_delivering) return;
  eng::Sprite* b = bag(held_tag);
  // There is nothing left to judge, but is_dragging must still be cleared or no bag could be
  // picked again.
  if (b == nullptr) {
    is_dragging = false;
    return;
  }

  const eng::Rect2f square = drop_square(b, kDropSquare);
  // After the fifth bag nobody waits for one, whatever the picture still shows.
  const bool wanted = b->name() == want_picture->name() && wanted_bag <= kLastBag;
  eng::Sprite* target = nullptr;
  if (wanted && square.meets(drop_target[0]->box())) {
    target = drop_target[0];
  } else if (wanted && square.meets(drop_target[1]->box())) {
    target = drop_target[1];
  }

  if (target != nullptr) {
    // is_dragging stays true for the 0.3 + 0.5 = 0.8 s of flight and pause, which blocks new
    // picks; this second flag keeps a moving or lifting finger from disturbing the flight.
    // give_item clears both, so the sequence must be left to finish.
    is_delivering = true;
    b->run(
        act::sequence({act::together({act::move_to(kFlightSeconds, target->position()),
                                      act::scale_to(kFlightSeconds, 0), act::rotate_by(kFlightSeconds, 180)}),
                       act::delay(kFlightPause), act::call([this] { give_item(); })}));
    return;
  }

  // Wrong bag, or no target: it shakes and falls off the bottom of the screen.
  luggage_collect_setting->Show_Panal();
  is_dragging = false;
  // The shake and fall take 4 * 0.1 + 0.3 = 0.7 s and touches return after 1 s, so the next pick
  // starts with this bag already gone from view.
  Touch_Disable();
  b->run(act::sequence({act::rotate_to(0.1, -5), act::rotate_to(0.1, 5), act::rotate_to(0.1, -5),
                        act::rotate_to(0.1, 5), act::jump_to(0.3, {touch_point.x, kFallY}, 20, 1)}));
  once_after("Touch_Enable", 1, [this](float dt) { Touch_Enable(dt); });
  wrong_appriciation();
}

// ---- timed steps, in the order they run ----

void luggage_collect_view::character_entry() {
  eng::Node* t = traveller[current_character];
  t->run(act::sequence({act::move_to(kWalkSeconds, kAtBelt), act::call([this, t] {
                          passenger::clear(t);
                          passenger::add(t, 0, "Idle", true);
                          belt->set_track(0, "Animation", true);
                        })}));
  want_bubble->run(act::sequence({act::delay(6), act::scale_to(0.5, 1)}));
  const std::string picture = eng::format("ch_bag_%d.png", current_character);
  want_picture->set_picture(picture);
  want_picture->set_name(picture);
  schedule_idle();
}

void luggage_collect_view::schedule_idle() {
  const double interval = eng::Rng::get().real_in(kIdleFrom, kIdleTo);
  every("char_idel_animation", interval, [this](float dt) { char_idel_animation(dt); });
}

// Plays a random idle once and queues its follow-up as a loop that lasts until the timer comes
// round again. next_character is the traveller at the belt here, since change_character raises it
// before it starts the timer. After the last traveller it is 5, outside the array, hence the range
// test.
void luggage_collect_view::char_idel_animation(float) {
  const CharacterIdle& idle = kCharacterIdles[eng::Rng::get().int_in(1, 5)];
  if (next_character < 1 || next_character > 4) return;
  eng::Node* t = traveller[next_character];
  passenger::clear(t);
  passenger::set(t, 0, idle.once, false);
  passenger::add(t, 0, idle.then, true);
}

void luggage_collect_view::create_beg(float) {
  spawn_count += 1;
  const int kind = eng::Rng::get().int_in(1, 5);
  const std::string picture = eng::format("ch_bag_%d.png", kind);
  eng::Sprite* b = eng::Sprite::create(picture);
  b->set_position(kBagStart);
  b->set_scale(bag_scale(kind));
  add_child(b, kBagZ);
  b->set_tag(spawn_count);
  b->set_name(picture);
  b->run(act::sequence({act::move_to(kChuteSeconds, kChuteTop), act::move_to(kTurnSeconds, kBeltTurn),
                        act::move_to(kLegSeconds, {position().x - kBeltLegLength, kBeltTurn.y}),
                        act::remove_self()}));
}

void luggage_collect_view::give_item() {
  // Closed after 0.7 + 0.2 = 0.9 s, before change_item swaps the picture at 1.5 s at the earliest.
  want_bubble->run(act::sequence({act::delay(0.7), act::scale_to(0.2, 0)}));
  luggage_collect_hand->Particle(kDeliveryBurst, 0.6f, false);
  luggage_collect_setting->Show_Panal();
  appriciation();
  wanted_bag += 1;
  eng::log_debug("Total item found %d", wanted_bag);

  // wanted_bag was raised just above: after gift 1 it is 2, and traveller 1 stays for a second
  // bag. From 3 on each gift ends a turn, so gifts 2, 3, 4 and 5 send off travellers 1, 2, 3 and
  // 4. After gift 5 it is 6, and no further picture is asked for.
  if (wanted_bag < 3) {
    once_after("change_item", 1.5, [this](float dt) { change_item(dt); });
  } else {
    current_character = next_character;
    // Stopped before the dance, because char_idel_animation clears the same traveller's animation
    // and would cut the dance short.
    unschedule("char_idel_animation");
    Touch_Disable();
    arrival::dance(traveller[current_character]);
    once_after("change_character", 2, [this](float dt) { change_character(dt); });
    if (wanted_bag <= kLastBag) once_after("change_item", 7, [this](float dt) { change_item(dt); });
  }
  is_dragging = false;
  is_delivering = false;
}

void luggage_collect_view::change_item(float) {
  want_bubble->run(act::sequence({act::delay(0.5), act::scale_to(0.5, 1)}));
  const std::string picture = eng::format("ch_bag_%d.png", wanted_bag);
  want_picture->set_picture(picture);
  want_picture->set_name(picture);
}

void luggage_collect_view::change_character(float) {
  next_character = current_character + 1;
  eng::log_debug("current_character %d", current_character);
  eng::log_debug("next_character %d", next_character);

  eng::Node* leaving = traveller[current_character];
  passenger::clear(leaving);
  passenger::set(leaving, 0, "Side_Walk_2", true);
  passenger::slot_alpha(leaving, carried_slot(current_character), 1);
  leaving->run(act::move_to(kWalkSeconds, kExitSpot));

  if (next_character <= 4) {
    eng::Node* t = traveller[next_character];
    t->run(act::sequence({act::move_to(kWalkSeconds, kAtBelt), act::call([t] {
                            passenger::clear(t);
                            passenger::add(t, 0, "Idle", true);
                          })}));
    schedule_idle();
  }

  Touch_Disable();
  once_after("Touch_Enable", 4, [this](float dt) { Touch_Enable(dt); });
  // Falls on the moment give_item asked for already, so the bubble opens once.
  if (current_character <= 3) once_after("change_item", 5, [this](float dt) { change_item(dt); });
  // Called as traveller 4 starts the 5 s walk out, so the popup, due 1 s later, opens while the
  // walk is still going on.
  if (current_character == 4) level_end();
}

void luggage_collect_view::level_end() {
  belt->set_track(0, "Idle", true);
  luggage_collect_hand->Particle(kScreenCentre, 1, true);
  // Stops new bags only; those already riding keep their own actions and remove themselves at the
  // end of the ride.
  unschedule("create_beg");
  want_bubble->set_scale(0);
  want_bubble->set_visible(false);
  run(act::sequence({act::delay(1), act::call([] { luggage_collect_setting->PopupShow(); })}));
  eng::Store::get().set_bool("islevel13", true);
  eng::Store::get().flush();
}
