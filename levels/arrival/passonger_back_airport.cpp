#include "levels/arrival/passonger_back_airport.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

constexpr int kLevel = 11;
constexpr int kNextLevel = 12;

// The bus waits out of view on the apron, mirrored: a child at x inside it shows at the layer's own
// x + 1024 - x.
constexpr BusLayout kBus{
    .layer_z = 2,
    .layer_at = {-1040, 0},
    .layer_scale_x = -1,
    .back_at = {536, 412},
    .front_picture = "back_view_bus_front_body.png",
    .front_at = {539, 412},
    .front_scale_x = -1,
    .driver_at = {872, 302},
    .seats = {{}, {}, {547, 315}, {666, 315}, {251, 321}},
    .tyres_at = {{320, 272}, {750, 272}},
    .door_at = {449, 378},
};
constexpr PlaneLayout kPlane{{590, 384}, "plane_door_close.png", {700, 465}, {213, 253}};

// The terminal at the apron's far end, in world coordinates; the first two doors slide 70 apart.
constexpr eng::Vec2f kDoorsClosed[4] = {{-4744, 599}, {-4671, 592}, {-4909, 596}, {-4835, 595}};
constexpr float kDoorSlide = 70;
constexpr double kDoorSeconds = 0.5;
constexpr Placed kDoorUpPart{"door_up_part.png", {-4792, 484}, 3};
constexpr Placed kTerminalBack{"airport_back.png", {-4696 - 80, 644}, 0};
constexpr Placed kTerminalFront{"airport_front.png", {-4744, 384}, 4};
constexpr int kDoorZ = 3;

// Step flags.
constexpr int kPlaneDoorShut = 255;
constexpr int kPlaneDoorTapped = 254;
constexpr int kDoorWaiting = 255;
constexpr int kDoorBoarding = 254;
constexpr int kDoorArrived = 253;
constexpr int kDoorAtTerminal = 252;
constexpr int kDoorGettingOut = 251;

constexpr double kIdleEvery = 2;
// Where the drive leaves the apron: the terminal front at screen x 376.8.
constexpr eng::Vec2f kApronAtTerminal{5120.8f, 0};
// The view's pan from the plane to the bus.
constexpr eng::Vec2f kApronAtBus{1040, 0};

// The travelling passenger's way: out of the plane (these two past the screen's margin), to the bus,
// in, out at the terminal and inside.
constexpr eng::Vec2f kPlaneDoorway{703, 411};
constexpr eng::Vec2f kFootOfStairs{689, 64};
constexpr eng::Vec2f kBesideBus{572, 64};
constexpr eng::Vec2f kUpToBusDoor{572, 235};
constexpr eng::Vec2f kInBus{451, 235};
constexpr eng::Vec2f kClimbedIn{452, 340};
constexpr eng::Vec2f kInTheAisle{389, 348};
constexpr eng::Vec2f kSeat{335, 318};
constexpr eng::Vec2f kStandUp{376, 345};
constexpr eng::Vec2f kAtDoorInside{450, 345};
constexpr eng::Vec2f kOutside{430, 190};
constexpr eng::Vec2f kOnTheKerb{593, 190};
constexpr eng::Vec2f kBeforeTheDoors{399, 195};
constexpr eng::Vec2f kAtTheDoors{-4893 + 173, 195};
constexpr eng::Vec2f kInTheDoorway{-4720, 450};
constexpr eng::Vec2f kInside{-4193, 450};
constexpr eng::Vec2f kBusGone{-1500, 0};

constexpr eng::Vec2f kPlaneDoorHint{700, 468};
constexpr eng::Vec2f kBusDoorHint{572, 404};
constexpr eng::Vec2f kBoardingBurst{575, 384};
constexpr eng::Vec2f kGettingOutBurst{576, 384};
constexpr eng::Vec2f kDoorHintAtTerminal{574, 399};

// A point of the plane's side on the screen: the apron starts two margins to the right.
eng::Vec2f past_margins(eng::Vec2f p) {
  return {2 * i5Width + p.x, p.y};
}

}  // namespace

eng::Scene* passonger_back_airport::createScene() {
  return scene_with<passonger_back_airport>();
}

bool passonger_back_airport::init() {
  if (!SceneFrame::init()) return false;

  // 1. Flags, hint hand, settings panel.
  const DriveColumn column = drive_column(kLevel);
  distance = column.start_distance;
  level_frame(true, false, &passonger_back_hand, 1000, 0, &passonger_back_setting, 101);

  // 2, 3. The apron, the other way round.
  build_apron(column);

  // 4. The terminal at the apron's far end.
  for (int i = 0; i < 4; ++i)
    airport_doors[i] = place(world_layer, {"airport_door.png", kDoorsClosed[i], kDoorZ});
  door_up_part = place(world_layer, kDoorUpPart);
  terminal_back = place(world_layer, kTerminalBack);
  terminal_front = place(world_layer, kTerminalFront);

  // 5. The arrow, pointing left.
  build_arrow();

  // 6, 9. Closing frame, narrowed.
  closing_frame(true);

  // 7, 8.
  create_bus();
  create_plane();
  return true;
}

void passonger_back_airport::create_bus() {
  build_bus(kBus, world_layer);
  // Only the seated passengers idle from the start; the traveller's loop starts at its seat.
  for (int k = 2; k <= 4; ++k) Animatiom_play(passengers[k]);
  Animatiom_play_other(bus_driver);

  // The travelling passenger waits unseen in the plane's doorway.
  eng::SkeletonNode* p = passengers[1] = make_passenger(1);
  add_child(p, 10);
  p->set_local_z(6);
  p->set_track(0, "Idle", true);
  p->set_scale(0.15f);
  p->set_position(past_margins(kPlaneDoorway));
  p->set_visible(false);
}

void passonger_back_airport::create_plane() {
  plane_door = build_bus_plane(kPlane);
  schedule_police_idle([this] { piolot_idel_animation(); });
  passonger_back_hand->Blink(past_margins(kPlaneDoorHint), 135, 1, 0.5f, -1);
}

void passonger_back_airport::Animatiom_play(eng::SkeletonNode* skeleton) {
  skeleton->queue_on_track(0, kPassengerIdleClips[eng::Rng::get().u32() % 7], false);
  arrow_button->run(
      act::sequence({act::delay(kIdleEvery), act::call([this, skeleton] { Animatiom_play(skeleton); })}));
}

void passonger_back_airport::piolot_idel_animation(float) {
  police_gesture(kApronPoliceGestures);
}

// ---- touches ----

bool passonger_back_airport::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  // The doors are tested where they are drawn: the bus door through the mirror.
  const eng::Vec2f in_bus = bus_layer->to_local(touch->location);
  const eng::Vec2f in_plane = plane_layer->to_local(touch->location);
  eng::SkeletonNode* p = passengers[1];

  // A. Out of the plane: the passenger walks down and across to the bus while the view pans to it.
  if (plane_door->box().contains(in_plane) && plane_door->opacity() == kPlaneDoorShut) {
    Tap_Sound();
    passonger_back_hand->HideHand();
    plane_door->set_opacity(kPlaneDoorTapped);
    plane_door->set_picture("plane_door_open.png");
    takeoff_view->clear_track(0);
    takeoff_view->queue_on_track(0, "Animation_1", false);
    p->run(act::sequence({
        act::delay(0.2),
        act::show(),
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_track(0, "Walk_2", true); }),
        act::together({act::move_to(3, past_margins(kFootOfStairs)), act::scale_to(3, 0.35f)}),
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_track(0, "Side_Walk_2_EB", true); }),
        act::scale_to(0, -0.4f, 0.4f),
        act::move_to(3, kBesideBus),
    }));
    passonger_back_hand->Blink(kBusDoorHint, 135, 10, 0.5f, -1);
    world_layer->run(act::sequence({act::delay(3), act::move_to(4, kApronAtBus)}));
    once_after("character_gotobus", 7, [this](float dt) { character_gotobus(dt); });
  }

  // B. Boarding: the passenger climbs in and takes the seat; the bus is fixed on the screen 7 s later.
  if (bus_door->box().contains(in_bus) && bus_door->opacity() == kDoorWaiting) {
    bus_door->set_opacity(kDoorBoarding);
    passonger_back_hand->HideHand();
    passonger_back_hand->Particle(kBoardingBurst, 0.1f, false);
    appriciation();
    p->run(act::sequence({
        act::call([this] { open_door(); }),
        act::call([p] { p->set_track(0, "Back_Walk_2", true); }),
        act::together({act::move_to(4, kClimbedIn), act::scale_to(4, -0.15f, 0.15f)}),
        act::call([this] { close_door(); }),
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_local_z(3); }),
        act::call([p] { p->set_track(0, "Side_Walk_2_EB", true); }),
        act::move_to(2, kInTheAisle),
        act::call([p] { p->clear_tracks(); }),
        act::call([this, p] { Animatiom_play(p); }),
        act::scale_to(0, 0.18f),
        act::place(kSeat),
    }));
    once_after("change_bus_parent", 7, [this](float dt) { change_bus_parent(dt); });
    arrow_button->run(act::sequence({act::delay(7), act::fade_to(0, 255), act::call([this] {
                                       passonger_back_hand->Blink(arrow_button->position(), 45, 1, 0.5f, -1);
                                     })}));
  }

  // C. The drive.
  press_arrow(passonger_back_hand);

  // D. Getting out at the terminal.
  if (bus_door->box().contains(in_bus) && bus_door->opacity() == kDoorAtTerminal) {
    bus_door->set_opacity(kDoorGettingOut);
    passonger_back_hand->HideHand();
    passonger_back_hand->Particle(kGettingOutBurst, 0.1f, false);
    appriciation();
    p->run(act::sequence({
        act::call([this] { open_door(); }),
        act::call([p] { p->set_local_z(6); }),
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_track(0, "Walk_2", true); }),
        act::together({act::move_to(3, kOutside), act::scale_to(3, 0.3f)}),
        act::call([this] { close_door(); }),
        act::call([p] { p->clear_tracks(); }),
        act::call([p] { p->set_track(0, "Side_Idle", true); }),
    }));
    once_after("enter_airport", 5, [this](float dt) { enter_airport(dt); });
  }
  return true;
}

void passonger_back_airport::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
}

void passonger_back_airport::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  release_arrow();
}

// ---- to the bus ----

void passonger_back_airport::character_gotobus(float) {
  eng::SkeletonNode* p = passengers[1];
  p->run(act::sequence({
      act::call([p] { p->clear_tracks(); }),
      act::call([p] { p->set_track(0, "Back_Walk_2", true); }),
      act::together({act::move_to(2, kUpToBusDoor), act::scale_to(2, -0.2f, 0.2f)}),
      act::call([p] { p->set_track(0, "Back_Idle", true); }),
  }));
  once_after("change_character_parent", 3, [this](float dt) { change_character_parent(dt); });
}

void passonger_back_airport::change_character_parent(float) {
  // Into the mirrored bus, at about the same place on the screen.
  eng::reparent(passengers[1], bus_layer, 10, kInBus);
  bus_door->set_opacity(kDoorWaiting);
}

void passonger_back_airport::change_bus_parent(float) {
  // With the apron at 1040 the bus shows where it was; from now on the apron scrolls under it.
  eng::reparent(bus_layer, this, 100, {0, 0});
}

// ---- the drive and after ----

void passonger_back_airport::arrive() {
  // Parking the arrow stops its actions, and with them every seated passenger's idle loop.
  end_drive();
  world_layer->stop_all_actions();
  world_layer->set_position(kApronAtTerminal);
  stop_tyres();
  appriciation();
  bus_door->set_opacity(kDoorArrived);
  passonger_back_hand->HideHand();
  passonger_back_hand->Blink(kDoorHintAtTerminal, 135, 4, 0.5f, -1);
  once_after("character_out", 2, [this](float dt) { character_out(dt); });
}

void passonger_back_airport::character_out(float) {
  eng::SkeletonNode* p = passengers[1];
  p->run(act::sequence({
      act::scale_to(0, 0.14f),
      act::call([p] { p->clear_tracks(); }),
      act::call([p] { p->set_track(0, "Side_Walk_2_EB", true); }),
      act::place(kStandUp),
      act::move_to(2, kAtDoorInside),
      act::call([p] { p->clear_tracks(); }),
      act::call([p] { p->set_track(0, "Idle", true); }),
  }));
  once_after("Touch_Enable", 3, Touch_Enable);
  bus_door->run(act::sequence({act::delay(4), act::fade_to(0, kDoorAtTerminal)}));
}

// ---- into the terminal ----

void passonger_back_airport::enter_airport(float) {
  bus_layer->run(act::move_to(5, kBusGone));
  turn_tyres();

  eng::SkeletonNode* p = passengers[1];
  eng::reparent(p, this, 2000, kOnTheKerb);
  p->set_scale_x(-0.3f);
  p->run(act::sequence({
      act::delay(0.5),
      act::call([p] { p->clear_tracks(); }),
      act::call([p] { p->set_track(0, "Side_Walk_2_EB", true); }),
      act::call([this] { airport_door_open(); }),
      act::move_to(2, kBeforeTheDoors),
  }));
  once_after("chage_airport_enter_character_parent", 2.51,
             [this](float dt) { chage_airport_enter_character_parent(dt); });
}

void passonger_back_airport::airport_door_open() {
  airport_doors[0]->run(act::move_to(kDoorSeconds, {kDoorsClosed[0].x - kDoorSlide, kDoorsClosed[0].y}));
  airport_doors[1]->run(act::move_to(kDoorSeconds, {kDoorsClosed[1].x + kDoorSlide, kDoorsClosed[1].y}));
}

void passonger_back_airport::airport_door_close() {
  airport_doors[0]->run(act::move_to(kDoorSeconds, kDoorsClosed[0]));
  airport_doors[1]->run(act::move_to(kDoorSeconds, kDoorsClosed[1]));
}

void passonger_back_airport::chage_airport_enter_character_parent(float) {
  eng::SkeletonNode* p = passengers[1];
  // Onto the apron by the terminal, at about the same place on the screen.
  eng::reparent(p, world_layer, 0, kAtTheDoors);
  p->set_scale_x(-0.3f);
  p->run(act::sequence({
      act::delay(0.1),
      act::call([p] {
        p->clear_tracks();
        p->set_track(0, "Back_Walk_2", true);
      }),
      act::together({act::move_to(3, kInTheDoorway), act::scale_to(3, -0.25f, 0.25f)}),
      act::call([p] { p->set_local_z(2); }),  // behind the doors and the terminal front
      act::call([this] { airport_door_close(); }),
      act::call([p] {
        p->clear_tracks();
        p->set_track(0, "Side_Walk_2_EB", true);
      }),
      act::scale_to(0, 0.25f),
      act::move_to(5, kInside),
      act::hide(),
  }));

  passonger_back_hand->Particle(kScreenCentre, 5, true);
  run(act::sequence({act::delay(5), act::call([this] {
                       appriciation();
                       passonger_back_setting->PopupShow();
                     })}));
  eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
  eng::Store::get().flush();
}
