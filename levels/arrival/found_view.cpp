/*
 * Two flows drive the scene: touches pick up, carry and judge one item, and timed steps change the
 * bubble and the owner. init places everything, shuffles the order and starts the first entry. A
 * right drop goes through give_action, which counts it and sets a timer for the next item or, at
 * each third gift, the next owner. onTouchesBegan tells a busy scene by actions still running on
 * the bubble or the counter, so an action put on either of them also blocks picking.
 */
#include "levels/arrival/found_view.h"

#include <utility>

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "levels/arrival/arrival_passengers.h"
#include "shell/Hand_Indication.h"
#include "shell/SoundAction.h"
#include "shell/character_idles.h"
#include "shell/globals.h"
#include "shell/passengers.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

// Four owners times the three gifts that give_action counts off. The class sizes thumb, thumb_slot
// and item_order with plain numbers (13, 13 and 12), so a larger count needs those arrays grown
// too.
constexpr int kItems = 12;

constexpr Placed kBackground{"lost_found_back.png", {512, 384}, 1};
constexpr Placed kCounter{"lost_found_table.png", {512, 384}, 3};

// The bubble grows from its lower-left part; the picture sits in the bubble's own space.
constexpr Placed kBubble{"found_popup.png", {669, 477}, 3};
constexpr eng::Vec2f kBubbleAnchor{0.2f, 0.1f};
constexpr eng::Vec2f kPictureInBubble{147, 196};
constexpr int kPictureZ = 3;

// The drop areas lie behind the background: A over the bubble, B (smaller) over the owner.
constexpr Placed kTargetA{"found_popup_dummy.png", {752, 642}, -3};
constexpr Placed kTargetB{"found_popup_dummy.png", {505, 456}, -3};
constexpr float kTargetBScale = 0.6f;

// Where each item lies on the counter, items 1 to 12 (index 0 unused).
constexpr eng::Vec2f kThumbSlots[kItems + 1] = {{},         {182, 327}, {407, 327}, {660, 300}, {852, 320},
                                                {292, 222}, {519, 224}, {762, 218}, {223, 135}, {402, 119},
                                                {630, 129}, {799, 123}, {70, 230}};
constexpr int kThumbZ = 5;
constexpr int kHeldZ = 100;
// Item k starts at k * 0.5 s, so item 12 starts at 6 s and is full size at 6.5 s. The bubble's
// opening in character_entry ends at 6.5 s too, and its running action refuses picks until then.
constexpr double kPopInEvery = 0.5, kPopInSeconds = 0.5;
constexpr float kLift = 50;  // the held item rides above the finger
constexpr float kDropSquare = 50;

constexpr eng::Vec2f kOwnerStart{-500, 50};
constexpr eng::Vec2f kFirstAtCounter{512, 50};
constexpr eng::Vec2f kNextAtCounter{533, 50};
constexpr eng::Vec2f kExitSpot{1566, 50};
// change_character repeats the 3 s as plain numbers for Touch_Enable and change_item. A longer
// walk needs them changed too, or the bubble can open before the owner has arrived.
constexpr double kFirstWalkSeconds = 5, kChangeWalkSeconds = 3;
constexpr float kOwnerScale = 0.7f;
constexpr int kOwnerZ = 2;  // behind the counter
constexpr double kIdleEvery = 2;
// The owner at the counter idles while its opacity is this; the leaving one is set one lower.
constexpr int kIdling = 255, kLeaving = 254;

constexpr eng::Vec2f kHintEnd{756, 635};
constexpr eng::Vec2f kGiveSpot{762, 645};
constexpr float kSinkBelowB = 90;
constexpr double kGiveSeconds = 0.5, kGivePause = 0.5;
// Covers both outcomes of a drop: the gift takes 0.5 + 0.5 = 1 s, the wiggle 5 * 0.1 = 0.5 s. If
// it were shorter than the wiggle, put_back could clear held_thumb after another item had been
// picked.
constexpr double kBusySeconds = 1;

std::string thumb_picture(int k) {
  return eng::format("found_thumb_%d.png", k);
}
std::string use_picture(int k) {
  return eng::format("found_use_%d.png", k);
}

}  // namespace

eng::Scene* found_view::createScene() {
  return scene_with<found_view>();
}

bool found_view::init() {
  if (!SceneFrame::init()) return false;

  level_frame(true, false, &found_hand, 100, 0, &found_setting, 101);
  current_character = 1;
  next_character = 1;

  background = place(this, kBackground);
  counter_table = place(this, kCounter);

  want_bubble = place(this, kBubble);
  want_bubble->set_anchor(kBubbleAnchor);
  want_bubble->set_scale(0);
  want_picture = eng::Sprite::create(use_picture(1));
  want_picture->set_position(kPictureInBubble);
  want_bubble->add_child(want_picture, kPictureZ);

  drop_target[0] = place(this, kTargetA);
  drop_target[1] = place(this, kTargetB);
  drop_target[1]->set_scale(kTargetBScale);
  drop_target[1]->set_visible(false);

  // The items pop onto the counter one after another, each with its sound.
  for (int k = 1; k <= kItems; ++k) {
    thumb_slot[k] = kThumbSlots[k];
    eng::Sprite* item = eng::Sprite::create(thumb_picture(k));
    item->set_scale(0);
    item->run(act::sequence({act::delay(k * kPopInEvery),
                             act::together({act::ease(eng::Ease::back_out, act::scale_to(kPopInSeconds, 1)),
                                            SoundAction::create("Panel Entry.mp3", float(kPopInSeconds))})}));
    item->set_position(thumb_slot[k]);
    add_child(item, kThumbZ);
    // The tag, not the picture, tells which item this is: the picture is swapped while the item is
    // held, and onTouchesEnded compares tags.
    item->set_tag(k);
    thumb[k] = item;
  }

  generate_random(kItems);

  // The owners walk in place off screen until their turn.
  for (int k = 1; k <= 4; ++k)
    owner[k] = arrival::waiting_passenger(this, k, kOwnerStart, kOwnerScale, kOwnerZ);

  character_entry();

  closing_frame(true);
  return true;
}

// Fills the first n places of item_order with the numbers 1 to n, each once. The seed is the clock
// in whole seconds, so two starts within the same second give the same order. In the swap the
// quotient stays below the count of numbers left: with 12 left it is 0 to 11, so the index never
// passes the end of work. A larger n is cut to 12 to fit that array.
void found_view::generate_random(int n) {
  if (n > kItems) n = kItems;
  eng::c_srand(static_cast<unsigned>(eng::now_seconds()));
  int work[kItems];
  for (int j = 0; j < n; ++j) work[j] = j;
  // Forward pass: each place takes one of the numbers not placed yet.
  for (int j = 0; j < n - 1; ++j)
    std::swap(work[j], work[j + eng::c_rand() / (eng::c_rand_max / (n - j) + 1)]);
  for (int j = 0; j < n; ++j) {
    item_order[j] = work[j] + 1;
    eng::std_out("%d,,,%d\n", j, item_order[j]);
  }
}

bool found_view::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  for (int k = 1; k <= kItems; ++k) {
    eng::Sprite* item = thumb[k];
    // Any item may be taken, the wanted one or not, while the counter and the bubble are still. A second
    // finger takes nothing while one item is held: the first would be left off its place for good.
    if (!item->box().contains(touch_point) || found_count >= kItems || want_bubble->running_actions() > 0 ||
        counter_table->running_actions() > 0 || is_dragging)
      continue;
    Tap_Sound();
    held_thumb = k;
    found_setting->Hide_Panal();
    item->set_local_z(kHeldZ);
    item->set_picture(use_picture(k));
    found_hand->HideHand();
    is_dragging = true;
    break;
  }
  return true;
}

void found_view::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (!is_dragging || held_thumb == 0) return;
  thumb[held_thumb]->set_position({touch_point.x, touch_point.y + kLift});
}

void found_view::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  found_setting->Show_Panal();
  if (!is_dragging || held_thumb == 0) return;

  const int k = held_thumb;
  eng::Sprite* item = thumb[k];
  // The item itself is tested, not the finger, which is 50 lower while dragging. Area A is tried
  // first, so a square that meets both areas counts as dropped on A.
  const eng::Rect2f square = drop_square(item, kDropSquare);
  const bool wanted = want_picture->tag() == item->tag();

  if (wanted && square.meets(drop_target[0]->box())) {
    counter_table->run(act::delay(kBusySeconds));
    eng::Audio::get().effect_play("Put Sound.mp3");
    item->run(
        act::sequence({act::together({act::move_to(kGiveSeconds, kGiveSpot), act::scale_to(kGiveSeconds, 0),
                                      act::rotate_by(kGiveSeconds, 180)}),
                       act::delay(kGivePause)}));
    found_hand->Particle(kGiveSpot, 0.4f, false);
    give_action();
    is_dragging = false;
    return;
  }

  if (wanted && square.meets(drop_target[1]->box())) {
    eng::Audio::get().effect_play("Put Sound.mp3");
    counter_table->run(act::delay(kBusySeconds));
    // Onto the owner: it jumps there at once, then sinks into the owner's hands.
    const eng::Vec2f b = drop_target[1]->position();
    item->set_position(b);
    item->run(
        act::sequence({act::together({act::move_to(kGiveSeconds, {b.x, b.y - kSinkBelowB}),
                                      act::scale_to(kGiveSeconds, 0), act::rotate_by(kGiveSeconds, 180)}),
                       act::delay(kGivePause)}));
    found_hand->Particle(b, 0.4f, false);
    give_action();
    is_dragging = false;
    return;
  }

  // Not wanted, or no target: it wiggles and goes back to its place, without a sound.
  is_dragging = false;
  counter_table->run(act::delay(kBusySeconds));
  item->run(act::sequence({act::rotate_by(0.1, 10), act::rotate_by(0.1, -10), act::rotate_by(0.1, 10),
                           act::rotate_by(0.1, -10), act::rotate_to(0.1, 0),
                           act::call([this, k] { put_back(k); })}));
}

void found_view::put_back(int k) {
  eng::Sprite* item = thumb[k];
  item->set_position(thumb_slot[k]);
  item->set_local_z(kThumbZ);
  item->set_picture(thumb_picture(k));
  held_thumb = 0;
}

// ---- timed steps, in the order they run ----

void found_view::character_entry() {
  eng::Node* o = owner[current_character];
  o->run(act::sequence({act::move_to(kFirstWalkSeconds, kFirstAtCounter), act::call([this, o] {
                          passenger::clear(o);
                          Animatiom_play(o);
                        })}));
  want_bubble->run(act::sequence({act::delay(6), act::scale_to(0.5, 1)}));
  found_hand->TowWayMove(thumb_slot[item_order[0]], kHintEnd, 90, 6, 0.5f, -1);
  want_picture->set_picture(use_picture(item_order[found_count]));
  want_picture->set_tag(item_order[found_count]);
}

// Queues one random idle and calls itself again after 2 s while the character's opacity stays at
// 255. change_character lowers it to 254, so the call still pending ends the loop instead of
// queuing an idle behind the walk. The delay runs on the background because one on the bubble or
// the counter would block picking.
void found_view::Animatiom_play(eng::Node* character) {
  if (character->opacity() != kIdling) return;
  passenger::add(character, 0, kWaitingIdles[eng::Rng::get().u32() % 7], false);
  background->run(
      act::sequence({act::delay(kIdleEvery), act::call([this, character] { Animatiom_play(character); })}));
}

void found_view::give_action() {
  // Closed at 1.3 + 0.2 = 1.5 s, the moment change_item runs for the same owner, so the picture is
  // swapped out of sight. change_item's own 0.3 + 0.5 s then keep the bubble busy until 2.3 s
  // after the gift.
  want_bubble->run(act::sequence({act::delay(1.3), act::scale_to(0.2, 0), act::delay(0.5)}));
  found_setting->Show_Panal();
  appriciation();
  found_count += 1;
  eng::log_debug("Total item found %d", found_count);

  // Gifts 3, 6, 9 and 12 end an owner's turn. At gift 3 both character numbers are still 1;
  // change_character then makes next_character 2, and at gift 6 current_character takes over that
  // 2.
  if (found_count % 3 != 0) {
    once_after("change_item", 1.5, [this](float dt) { change_item(dt); });
  } else {
    current_character = next_character;
    arrival::dance(owner[current_character]);
    once_after("change_character", 1.5, [this](float dt) { change_character(dt); });
    // Touches stay off for 1.5 s of dance and 3 s of walking, 4.5 s in all, until
    // change_character's timer fires.
    Touch_Disable();
  }
  held_thumb = 0;
}

void found_view::change_item(float) {
  want_bubble->run(act::sequence({act::delay(0.3), act::scale_to(0.5, 1)}));
  if (found_count >= kItems) return;
  const int k = item_order[found_count];
  want_picture->set_picture(thumb_picture(k));
  want_picture->set_tag(k);
}

void found_view::change_character(float) {
  eng::Node* leaving = owner[current_character];
  leaving->set_opacity(kLeaving);
  next_character = current_character + 1;
  unschedule("change_character");
  unschedule("change_item");
  eng::log_debug("current_character %d", current_character);
  eng::log_debug("next_character %d", next_character);

  passenger::clear(leaving);
  passenger::set(leaving, 0, "Side_Walk_2", true);
  leaving->run(act::move_to(kChangeWalkSeconds, kExitSpot));

  // After owner 4 next_character is 5: nobody walks in, and the owner array has no such entry.
  if (next_character <= 4) {
    eng::Node* o = owner[next_character];
    o->run(act::sequence({act::move_to(kChangeWalkSeconds, kNextAtCounter), act::call([this, o] {
                            passenger::clear(o);
                            Animatiom_play(o);
                          })}));
  }

  once_after("Touch_Enable", 3, [this](float dt) { Touch_Enable(dt); });
  if (current_character <= 3) once_after("change_item", 3, [this](float dt) { change_item(dt); });
  // Runs as the last owner sets off, not once it has left: the popup comes after 1 s, while the
  // walk takes 3 s. Touch_Enable still fires at 3 s, but with found_count at 12 no item can be
  // taken.
  if (current_character == 4) level_end();
}

void found_view::level_end() {
  found_hand->Particle(kScreenCentre, 1, true);
  run(act::sequence({act::delay(1), act::call([] { found_setting->PopupShow(); })}));
  eng::Store::get().set_bool("islevel14", true);
  eng::Store::get().flush();
}
