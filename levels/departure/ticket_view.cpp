#include "levels/departure/ticket_view.h"

#include <string>

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/passengers.h"
#include "shell/seated_fidget.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

constexpr Placed kBackground{"ticket_view_door_open_bg.png", {512, 384}, 1};
constexpr Placed kChairs{"ticket_Chair.png", {509, 226}, 3};
constexpr const char* kDoorClosed = "ticket_view_door_close_bg.png";

// Skeletons 1 and 2 come in as travellers, 3 and 4 already sit.
constexpr const char* kCharacterNames[5] = {"", "character_1", "character_4", "character_2", "character_3"};
constexpr eng::Vec2f kDoorway{514, 280};
constexpr int kStandingZ = 4;
// Mirrored: the characters face left unless told otherwise.
constexpr float kDoorwayScale = 0.3f;
constexpr float kAtTicketScale = 0.4f;
constexpr const char* kHiddenSlots[] = {"Bag_1", "Bag_2", "Tolls_1", "Side_1", "bubble"};
// Character 1 carries more in the other scenes.
constexpr const char* kFirstHiddenSlots[] = {"Bag_3", "Bag_4", "side_2"};
struct Seated {
  eng::Vec2f at;
  int z;
};
constexpr Seated kSeatedPassengers[5] = {{}, {}, {}, {{146, 165}, 2}, {{709, 142}, 2}};

// The four seats, index 1 to 4: where the seat is tapped (and the hint blinks 50 above), where a
// traveller walks first, where it sits, and how long the walk to the aisle takes.
struct Seat {
  eng::Vec2f tap;
  eng::Vec2f aisle;
  eng::Vec2f seated;
  double walk;
};
constexpr Seat kSeats[5] = {
    {},
    {{63, 247}, {63, 16}, {59, 38}, 3},
    {{235, 239}, {245, 16}, {241, 38}, 2},
    {{778, 240}, {782, 16}, {778, 35}, 2},
    {{963, 243}, {951, 16}, {961, 35}, 3},
};
constexpr float kBlinkAbove = 50;
constexpr eng::Vec2f kTicketStops[3] = {{}, {514, 60}, {514, 35}};
constexpr double kEntryWalk = 3;

constexpr eng::Vec2f kTicketOff{1500, 130};
constexpr eng::Vec2f kTicketShown{813, 120};
constexpr eng::Vec2f kTicketGone{1500, 120};
constexpr int kTicketZ = 4;
constexpr float kTicketScale = 0.8f;
constexpr eng::Vec2f kLabelAt[3] = {{}, {115, 126}, {374, 136}};  // inside the ticket
constexpr float kLabelSize = 20;

// The seat tap areas lie behind the background; only their boxes count.
constexpr const char* kSeatArea = "Dumy_chair.png";
constexpr int kSeatAreaZ = -4;
constexpr int kArmed = 255;
constexpr int kNotArmed = 0;
constexpr int kDone = 254;
// A traveller's own flag: it idles standing only at this opacity.
constexpr int kStanding = 255;
constexpr double kArmAfter = 5;

constexpr eng::Rgb kRingTint{0, 173, 243};
constexpr eng::Vec2f kRingAt{699, 78};
constexpr double kHintAfter = 4;
constexpr double kTouchBackAfter = 4;

constexpr double kIdleEvery = 2;

constexpr int kNextLevel = 9;
constexpr double kDoorAfterLastTap = 4;

std::string idle_timer_key(int k) {
  return eng::format("char_%d_idel_animation", k);
}

}  // namespace

eng::Scene* ticket_view::createScene() {
  return scene_with<ticket_view>();
}

bool ticket_view::init() {
  if (!SceneFrame::init()) return false;

  level_frame(true, false, &ticket_hand, 1000, 0, &ticket_setting, 1001);

  background = place(this, kBackground);
  place(this, kChairs);

  // Each from its own files: the cabin does not use the loading screen's cache.
  for (int k = 1; k <= 4; ++k) {
    const char* name = kCharacterNames[k];
    eng::SkeletonNode* c =
        eng::SkeletonNode::from_files(eng::format("%s.json", name), eng::format("%s.atlas", name), 1);
    c->set_position(kDoorway);
    add_child(c, kStandingZ);
    c->set_scale_x(-kDoorwayScale);
    c->set_scale_y(kDoorwayScale);
    c->reset_to_setup_pose();
    c->clear_tracks();
    c->set_track(0, "Walk_2", true);
    for (const char* slot : kHiddenSlots) c->set_slot_alpha(slot, 0);
    characters[k] = c;
  }
  characters[1]->set_visible(false);
  characters[2]->set_visible(false);
  for (const char* slot : kFirstHiddenSlots) characters[1]->set_slot_alpha(slot, 0);
  // The two already seated: the same children, moved to their seats behind the seat rows.
  for (int k = 3; k <= 4; ++k) {
    eng::SkeletonNode* c = characters[k];
    c->set_position(kSeatedPassengers[k].at);
    c->set_local_z(kSeatedPassengers[k].z);
    c->set_track(0, "Sitting_Happy", true);
    c->set_scale_x(-kDoorwayScale);
    c->set_scale_y(kDoorwayScale);
  }

  ticket = eng::Sprite::create("boy_ticket_1.png");
  ticket->set_position(kTicketOff);
  add_child(ticket, kTicketZ);
  ticket->set_scale(kTicketScale);
  for (int i = 1; i <= 2; ++i) {
    eng::Label* label = eng::Label::ttf("Zorvanta", "cambria.ttf", kLabelSize);
    label->set_position(kLabelAt[i]);
    label->set_text_color({0, 0, 0});
    ticket->add_child(label);
    // Plain text: a name is never read as a format.
    label->set_text(userName[1]);
    ticket_labels[i] = label;
  }

  // Traveller 1 sits on the left, traveller 2 on the right.
  traveller_seat[1] = eng::Rng::get().int_in(1, 2);
  traveller_seat[2] = eng::Rng::get().int_in(3, 4);
  for (int k = 1; k <= 2; ++k) {
    seat_area[k] = place(this, {kSeatArea, kSeats[traveller_seat[k]].tap, kSeatAreaZ});
    seat_area[k]->set_opacity(kNotArmed);
  }

  closing_frame(true);
  character_entry();
  every(idle_timer_key(3), eng::Rng::get().int_in(3, 4), [this](float dt) { char_3_idel_animation(dt); });
  every(idle_timer_key(4), eng::Rng::get().int_in(4, 5), [this](float dt) { char_4_idel_animation(dt); });
  return true;
}

bool ticket_view::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);

  // Only the ticket's seat has an area, and only once it is armed: any other tap does nothing.
  if (seat_area[1]->box().contains(touch_point) && seat_area[1]->opacity() == kArmed) {
    take_seat(1, act::sequence({act::call([this] { character_entry(); }), act::call([this] {
                                  appriciation();
                                  for (int i = 1; i <= 2; ++i) ticket_labels[i]->set_text(userName[4]);
                                })}));
  }
  if (seat_area[2]->box().contains(touch_point) && seat_area[2]->opacity() == kArmed) {
    take_seat(2, act::call([this] { appriciation(); }));
    once_after("check_done", kDoorAfterLastTap, [this](float dt) { check_done(dt); });
  }
  return true;
}

void ticket_view::take_seat(int k, eng::Action* after_sit) {
  ticket_hand->Particle(seat_area[traveller]->position(), 3, false);
  traveller += 1;
  Tap_Sound();

  eng::SkeletonNode* c = characters[k];
  seat_area[k]->set_opacity(kDone);
  c->set_opacity(kDone);
  c->clear_tracks();
  c->set_track(0, "Side_Walk_2", true);
  // The right-hand seats lie the other way.
  if (k == 2) c->set_scale_x(kAtTicketScale);

  const Seat& seat = kSeats[traveller_seat[k]];
  c->run(act::sequence({act::move_to(seat.walk, seat.aisle), act::call([c] { c->clear_tracks(); }),
                        act::call([c] { c->queue_on_track(0, "Sitting_Idle_S", false); }), act::delay(1),
                        act::place(seat.seated), act::delay(2), after_sit}));

  ticket->run(act::move_to(0.3, kTicketGone));
  ticket_hand->HideRound1();
  ticket_hand->HideHand();

  void (ticket_view::*fidget)(float) =
      k == 1 ? &ticket_view::char_1_idel_animation : &ticket_view::char_2_idel_animation;
  every(idle_timer_key(k), eng::Rng::get().int_in(4, 5), [this, fidget](float dt) { (this->*fidget)(dt); });
}

void ticket_view::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
}

void ticket_view::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
}

// ---- timed steps, in the order they run ----

void ticket_view::character_entry() {
  const int t = traveller;
  eng::SkeletonNode* c = characters[t];
  c->run(act::sequence({act::show(),
                        act::together({act::move_to(kEntryWalk, kTicketStops[t]),
                                       act::scale_to(kEntryWalk, -kAtTicketScale, kAtTicketScale)}),
                        act::call([c] { c->clear_tracks(); }), act::call([this, c] { Animatiom_play(c); })}));

  const Seat& seat = kSeats[traveller_seat[t]];
  ticket->set_picture(eng::format("boy_ticket_%d.png", traveller_seat[t]));
  ticket->run(act::sequence({act::delay(kEntryWalk), act::move_to(0.5, kTicketShown)}));

  ticket_hand->round1->set_color(kRingTint);
  ticket_hand->Round1Indi1(kRingAt, kHintAfter, -1);
  ticket_hand->Blink({seat.tap.x, seat.tap.y + kBlinkAbove}, 45, kHintAfter, 0.5f, -1);

  seat_area[t]->run(act::sequence({act::delay(kArmAfter), act::fade_to(0, kArmed)}));

  // For the first traveller the entry fade switches touches on at 1 s already.
  Touch_Disable();
  once_after("Touch_Enable", kTouchBackAfter, Touch_Enable);
}

void ticket_view::Animatiom_play(eng::SkeletonNode* c) {
  // A traveller whose seat was tapped stops idling standing.
  if (c->opacity() != kStanding) return;
  // Queued after what plays, every time: the skeleton's own cap on waiting entries bounds the queue.
  c->queue_on_track(0, passenger::draw_idle_clip(), false);
  background->run(act::sequence({act::delay(kIdleEvery), act::call([this, c] { Animatiom_play(c); })}));
}

void ticket_view::char_1_idel_animation(float) {
  seated_fidget(characters[1]);
}
void ticket_view::char_2_idel_animation(float) {
  seated_fidget(characters[2]);
}
void ticket_view::char_3_idel_animation(float) {
  seated_fidget(characters[3]);
}
void ticket_view::char_4_idel_animation(float) {
  seated_fidget(characters[4]);
}

void ticket_view::check_done(float) {
  ticket_hand->Particle(kScreenCentre, 1, true);
  background->set_picture(kDoorClosed);
  run(act::sequence({act::delay(1), act::call([] { ticket_setting->PopupShow(); })}));
  eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
  eng::Store::get().flush();
}
