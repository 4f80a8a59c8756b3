/*
 * Runs the level as a chain of timed action sequences, where a tap or the end of the drive starts
 * the next one. Progress is kept on the nodes themselves: the door's opacity steps through 255,
 * 254, 253 and 252, the pass's tag goes from 5000 to 10 to 55, and passenger 1's tag becomes 50
 * and then 500. onTouchesBegan tests these values, while arrive, character_out and
 * character_gotoplane prepare the next step between taps. Several delays equal the summed
 * durations of another sequence, so changing one duration means adjusting the delays that count on
 * it.
 */
#include "levels/departure/passonger_airport.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

constexpr int kLevel = 7;
constexpr int kNextLevel = 8;

// The bus stands at the scene layer's origin until the passenger gets out at the plane.
constexpr BusLayout kBus{
    .layer_z = 2,
    .layer_at = {0, 0},
    .layer_scale_x = 1,
    .back_at = {498, 412},
    .front_picture = "bus_front_body.png",
    .front_at = {498, 412},
    .front_scale_x = 1,
    .driver_at = {839, 303},
    .seats = {{}, {}, {511, 318}, {628, 318}, {213, 324}},
    .tyres_at = {{280, 272}, {709, 272}},
    .door_at = {407.5f, 378.5f},
};
constexpr PlaneLayout kPlane{{590, 384}, "plane_door_open.png", {700, 465}, {161, 253}};
constexpr const char* kPoliceGestures[6] = {
    "", "Animation_2", "Animation_3", "Animation_4", "Animation_5", "Animation_6"};

// The bus door's step flags.
constexpr int kDoorWaiting = 255;
// 252 of 255 is still about 99 percent opaque, so the door can carry its step without visibly
// fading.
constexpr int kDoorBoarding = 254;
constexpr int kDoorAtPlane = 253;
constexpr int kDoorGettingOut = 252;
// A passenger idles only at this opacity; walking it is 254.
constexpr int kIdling = 255;
constexpr int kWalking = 254;
// Passenger 1's tag, and the pass's.
constexpr int kMayBoardPlane = 50;
constexpr int kBoardingPlane = 500;
// Differs from kPassWaiting, so a tap on the thought's box does nothing until character_gotoplane
// sets the tag to 10.
constexpr int kPassAtStart = 5000;
constexpr int kPassWaiting = 10;
constexpr int kPassHandedOver = 55;

constexpr Placed kPass{"boarding_pass_table.png", {99, 218}, 8};
constexpr float kPassScale = 0.45f;
constexpr float kPassTurn = -90;
constexpr Placed kThought{"Ticket_thinking_popup.png", {311, 487}, 7};
// The same number as kMayBoardPlane, but on another node: boarding the plane tests the passenger's
// tag, not this one.
constexpr int kThoughtTag = 50;

constexpr double kIdleEvery = 1;

// The travelling passenger's way: up to the bus, in, out at the plane, to the plane and up into it.
constexpr eng::Vec2f kWalkUpFrom{57, 120};
constexpr eng::Vec2f kAtDoor{418, 120};
constexpr eng::Vec2f kClimbedIn{406, 335};
constexpr eng::Vec2f kInTheAisle{319, 337};
constexpr eng::Vec2f kSeat{291, 324};
constexpr eng::Vec2f kStandUp{291, 345};
constexpr eng::Vec2f kAtDoorInside{406, 340};
constexpr eng::Vec2f kOnTheStep{406, 236};
constexpr eng::Vec2f kOutside{407, 101};
constexpr eng::Vec2f kWaitingPlace{103, 132};
constexpr eng::Vec2f kFootOfStairs{689, 64};
constexpr eng::Vec2f kPlaneDoorway{703, 411};

constexpr eng::Vec2f kBoardingBurst{452, 384};
constexpr eng::Vec2f kDoorHintAtStart{411, 409};
constexpr eng::Vec2f kDoorHintAtPlane{407, 386};
constexpr eng::Vec2f kThoughtHint{308, 512};
constexpr eng::Vec2f kPassengerHint{99, 229};

// Where the bus goes on the apron once the passenger is out: 82 units right of its screen place.
constexpr eng::Vec2f kBusOnApron{-1010, 0};

}  // namespace

eng::Scene* passonger_airport::createScene() {
  return scene_with<passonger_airport>();
}

bool passonger_airport::init() {
  if (!SceneFrame::init()) return false;

  // 1. Flags, hint hand, settings panel (gear in the second corner).
  const DriveColumn column = drive_column(kLevel);
  distance = column.start_distance;
  level_frame(true, false, &passonger_hand, 100, 1, &passonger_setting, 101);

  // 2, 3. The apron and the arrow.
  build_apron(column);
  build_arrow();

  // 4, 5. The pass and the thought of it, both invisible until their time.
  pass_picture = place(this, kPass);
  pass_picture->set_scale(kPassScale);
  pass_picture->set_tag(kPassAtStart);
  pass_picture->set_visible(false);
  pass_picture->set_rotation(kPassTurn);
  // Has to exist before create_bus(), because Animatiom_play runs its timers on this node.
  thinking_popup = place(this, kThought);
  thinking_popup->set_tag(kThoughtTag);
  thinking_popup->set_visible(false);

  // 6, 9. Closing frame, narrowed.
  closing_frame(true);

  // 7, 8.
  create_bus();
  create_plane();
  return true;
}

void passonger_airport::create_bus() {
  build_bus(kBus, this);
  eng::SkeletonNode* p = passengers[1] = make_passenger(1);
  bus_layer->add_child(p, 3);

  Animatiom_play_other(bus_driver);
  for (int k = 2; k <= 4; ++k) Animatiom_play(passengers[k]);

  // The travelling passenger walks up to the door from outside the bus.
  p->set_local_z(6);
  p->set_track(0, "Side_Walk_2", true);
  p->set_scale(0.35f);
  p->set_position(kWalkUpFrom);
  // The tracks are cleared before Animatiom_play, so the first idle clip is not queued behind the
  // looping walk.
  p->run(act::sequence({act::move_to(3, kAtDoor), act::call([p] { p->clear_tracks(); }), act::call([this, p] {
                          Animatiom_play(p);
                          bus_door->set_opacity(kDoorWaiting);
                        })}));
  // The hand waits 3 s, as long as the walk to the door takes.
  passonger_hand->Blink(kDoorHintAtStart, 135, 3, 0.5f, -1);
}

void passonger_airport::create_plane() {
  plane_door = build_bus_plane(kPlane);
  schedule_police_idle([this] { piolot_idel_animation(); });
}

// Each call queues one random clip and books the next call a second later, so the loop keeps
// itself going until it finds another opacity. An opacity changed to 254 and back to 255 within
// that second would leave the old loop alive beside a new one; boarding keeps it at 254 for 6 s,
// so the old loop has ended by then.
void passonger_airport::Animatiom_play(eng::SkeletonNode* skeleton) {
  if (skeleton->opacity() != kIdling) return;
  // The remainder is 0 to 6, so the clip table needs at least seven entries.
  skeleton->queue_on_track(0, kPassengerIdleClips[eng::Rng::get().u32() % 7], false);
  // On the thought, visible or not: it stays in the scene layer whatever moves.
  thinking_popup->run(
      act::sequence({act::delay(kIdleEvery), act::call([this, skeleton] { Animatiom_play(skeleton); })}));
}

void passonger_airport::piolot_idel_animation(float) {
  police_gesture(kPoliceGestures);
}

// ---- touches ----

bool passonger_airport::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  eng::SkeletonNode* p = passengers[1];

  // A. The drive.
  press_arrow(passonger_hand);

  // B. Boarding: the passenger climbs in and takes the seat; the arrow comes up 7 s later.
  if (bus_door->box().contains(touch_point) && bus_door->opacity() == kDoorWaiting) {
    // Changed before anything else, so a second tap on the door cannot start the boarding again.
    bus_door->set_opacity(kDoorBoarding);
    passonger_hand->HideHand();
    passonger_hand->Particle(kBoardingBurst, 0.1f, false);
    appriciation();
    p->set_opacity(kWalking);
    // The climb takes 4 s and the walk down the aisle 2 s, 6 s in all. The aisle leads left, from
    // x 406 to 319, so the negative x scale mirrors the figure for that stretch; the later scale
    // of 0.18 turns it back for the seat.
    p->run(act::sequence({
        act::call([this] { open_door(); }),
        act::call([p] { p->set_track(0, "Back_Walk_2", true); }),
        act::together({act::move_to(4, kClimbedIn), act::scale_to(4, 0.15f)}),
        act::call([this] { close_door(); }),
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_local_z(3); }),  // behind the bus front
        act::scale_to(0, -0.15f, 0.15f),
        act::call([p] { p->set_track(0, "Side_Walk_2", true); }),
        act::move_to(2, kInTheAisle),
        act::call([p] { p->clear_tracks(); }),
        act::call([this, p] {
          // The opacity has to be 255 before the call, or Animatiom_play returns at once and the
          // seated passenger stays still.
          p->set_opacity(kIdling);
          Animatiom_play(p);
        }),
        act::scale_to(0, 0.18f),
        act::place(kSeat),
    }));
    // Seven seconds is one more than the boarding sequence lasts, so the passenger is seated
    // before the hand points at the arrow.
    arrow_button->run(act::sequence({act::delay(7), act::fade_to(0, 255), act::call([this] {
                                       passonger_hand->Blink(arrow_button->position(), 45, 1, 0.5f, -1);
                                     })}));
  }

  // C. Getting out at the plane.
  if (bus_door->box().contains(touch_point) && bus_door->opacity() == kDoorAtPlane) {
    bus_door->set_opacity(kDoorGettingOut);
    p->set_opacity(kWalking);
    passonger_hand->HideHand();
    passonger_hand->Particle(kBoardingBurst, 0.1f, false);
    appriciation();
    // Layer order 6 undoes the 3 set while boarding, which had put the passenger behind the bus
    // front.
    p->run(act::sequence({
        act::call([this] { open_door(); }),
        act::call([p] { p->set_local_z(6); }),
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_track(0, "Walk_2", true); }),
        act::together({act::move_to(2, kOnTheStep), act::scale_to(2, 0.2f)}),
        act::call([this] { close_door(); }),
        act::together({act::move_to(3, kOutside), act::scale_to(3, 0.4f)}),
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_track(0, "Side_Idle_EB", true); }),
    }));
    // Matches the 2 s and 3 s moves above. If those grow, this delay must grow too, or two
    // sequences would move the passenger at once.
    once_after("character_gotoplane", 5, [this](float dt) { character_gotoplane(dt); });
  }

  // D. The pass is handed over at a tap on the thought.
  if (thinking_popup->box().contains(touch_point) && !pass_picture->visible() &&
      pass_picture->tag() == kPassWaiting) {
    passonger_hand->HideHand();
    passonger_hand->Blink(kPassengerHint, 45, 2, 0.6f, -1);
    passonger_hand->Particle(kPassengerHint, 0, false);
    appriciation();
    // Leaving 10 makes the handover happen once, and the passenger's tag set next opens the last
    // step.
    pass_picture->set_tag(kPassHandedOver);
    p->set_tag(kMayBoardPlane);
    pass_picture->run(act::sequence({act::show(), act::move_to(0.6, thinking_popup->position()), act::hide(),
                                     act::call([this] { thinking_popup->set_visible(false); })}));
  }

  // E. Into the plane: the level ends.
  if (p->box().contains(touch_point) && p->tag() == kMayBoardPlane) {
    takeoff_view->clear_track(0);
    takeoff_view->queue_on_track(0, "Animation_1", false);
    passonger_hand->HideHand();
    p->set_tag(kBoardingPlane);
    // The walk to the stairs takes 5 s and the climb 4 s, so the passenger disappears at 9 s and
    // the door closes at 12 s, a second before the popup.
    p->run(act::sequence({
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_track(0, "Side_Walk_2", true); }),
        act::move_to(5, kFootOfStairs),
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_track(0, "Back_Walk_2", true); }),
        act::together({act::move_to(4, kPlaneDoorway), act::scale_to(4, 0.15f)}),
        act::hide(),
        act::call([this] { takeoff_view->queue_on_track(0, "Animation_2", false); }),
        act::delay(3),
        act::call([this] { plane_door->set_picture("plane_door_close.png"); }),
    }));

    passonger_hand->Particle(kScreenCentre, 13, true);
    appriciation();
    run(act::sequence({act::delay(13), act::call([] { passonger_setting->PopupShow(); })}));
    // Saved at the tap rather than with the popup 13 s later, so leaving during the walk still
    // keeps the next level open.
    eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
    eng::Store::get().flush();
  }
  return true;
}

void passonger_airport::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
}

void passonger_airport::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  release_arrow();
}

// ---- the drive and after ----

void passonger_airport::arrive() {
  end_drive();
  stop_tyres();
  appriciation();
  // Lets the next tap on the door take the getting-out branch instead of the boarding one.
  bus_door->set_opacity(kDoorAtPlane);
  once_after("character_out", 1, [this](float dt) { character_out(dt); });
}

void passonger_airport::character_out(float) {
  eng::SkeletonNode* p = passengers[1];
  // Ends the idle loop at its next call, so no random clip is queued behind the walk or the
  // standing pose.
  p->set_opacity(kWalking);
  p->run(act::sequence({
      act::call([p] { p->clear_tracks(); }),
      act::call([p] { p->set_track(0, "Side_Walk_2", true); }),
      act::place(kStandUp),
      act::together({act::scale_to(2, 0.15f), act::move_to(2, kAtDoorInside)}),
      act::call([p] { p->clear_tracks(); }),
      act::call([p] { p->set_track(0, "Idle", true); }),
  }));
  passonger_hand->Blink(kDoorHintAtPlane, 135, 3, 0.5f, -1);
  // Comes a second after the 2 s walk to the inside of the door, so that walk is over before
  // Touch_Enable runs.
  once_after("Touch_Enable", 3, Touch_Enable);
}

void passonger_airport::character_gotoplane(float) {
  eng::SkeletonNode* p = passengers[1];
  // The bus stays behind on the apron and scrolls away with it; the passenger stays on the screen.
  eng::reparent(bus_layer, world_layer, 10, kBusOnApron);
  // The position is local to bus_layer, which stood at the origin with scale 1, so the same
  // numbers fit the scene layer and the passenger does not jump. Left in bus_layer, the passenger
  // would scroll away with the bus.
  eng::reparent(p, this, 10, p->position());

  // The pan and the passenger's walk share the 0.5 s delay and the 4 s duration, so they start and
  // stop together.
  world_layer->run(act::sequence({act::delay(0.5), act::move_to(4, {0, 0})}));
  p->run(act::sequence({
      act::delay(0.5),
      act::call([p] { p->clear_tracks(); }),
      act::call([p] { p->set_track(0, "Side_Walk_2", true); }),
      act::together({act::move_to(4, kWaitingPlace), act::scale_to(4, 0.3f)}),
      act::call([p] { p->clear_tracks(); }),
      act::call([p] { p->set_track(0, "Side_Idle_EB", true); }),
      act::call([this] { pass_picture->set_tag(kPassWaiting); }),
  }));
  // The pass can be handed over from 4.5 s on, and its flight takes 0.6 s, so the thought is
  // hidden at 5.1 s at the earliest, after this show at 5 s.
  thinking_popup->run(act::sequence({act::delay(5), act::show()}));
  passonger_hand->Blink(kThoughtHint, 45, 5, 0.6f, -1);
}
