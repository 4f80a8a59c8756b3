#include "levels/checkin/taxi_airport_road.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "levels/checkin/car_beg_view.h"
#include "levels/checkin/coin_view.h"
#include "shell/Hand_Indication.h"
#include "shell/SoundAction.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"
#include "shell/sound_gate.h"

namespace {

namespace act = eng::act;

// The road, in world coordinates: the long apron on the left, the terminal at the right end.
constexpr Placed kRoadPictures[] = {
    {"airport_background_1.png", {-3388, 384}, 3}, {"airport_background_2.png", {-2088, 384}, 0},
    {"airport_background_3.png", {-788, 384}, 0},  {"airport_back_side.png", {512, 556}, 0},
    {"airport_background_4.png", {512, 384}, 4},
};
// The first two doors are the sliding pair; the other two are painted shut.
constexpr eng::Vec2f kDoorClosed[4] = {{419, 423}, {493, 423}, {584, 424}, {658, 424}};
constexpr eng::Vec2f kDoorOpen[2] = {{359, 423}, {553, 423}};
constexpr eng::Vec2f kDoorUpPart{537, 318};

constexpr int kCloudCount = 7;
constexpr float kCloudSpacing = 850;
constexpr float kCloudBaseY = 650;
constexpr int kCloudRiseMax = 80;
constexpr double kCloudSecondsPerIndex = 45;

constexpr eng::Vec2f kArrowAt{955, 450};
constexpr eng::Vec2f kTaxiStart{-1000, 116};
constexpr eng::Vec2f kTaxiStop{40, 116};
constexpr eng::Vec2f kTaxiAtKerb{210, 116};
constexpr eng::Vec2f kTaxiAtBoot{420, 116};
constexpr eng::Vec2f kTaxiGone{1250, 116};
constexpr eng::Vec2f kMeterAt{594, 336};
constexpr eng::Vec2f kMeterHint{594, 337};
constexpr eng::Vec2f kBootAt{242, 249};
constexpr eng::Vec2f kBootHint{240, 249};
constexpr eng::Vec2f kTravellerAtBoot{448, 168};
constexpr eng::Vec2f kTravellerAtDoor{454, 309};

// Timings of the taxi's arrival (6.41 s in all) and of the walk-in.
constexpr double kArrivalWait = 2;
constexpr double kArrivalDrive = 2;
constexpr float kHornSeconds = 1.41f;
constexpr double kAfterHorn = 1;
constexpr double kWalkInWait = 1.3;
constexpr double kDoorSeconds = 0.5;

// The drive: 80 units every 0.1 s, the meter gains a kilometre every 587 units.
constexpr int kStep = 80;
constexpr double kStepSeconds = 0.1;
constexpr int kUnitsPerKm = 587;
constexpr int kMeterDigits = 11;  // slots "0" to "10"
constexpr int kMeterFull = 6;

const char* const kTravellerShownSlots[] = {"Bag_1", "Bag_2", "Bag_3", "Bag_4"};
const char* const kTravellerHiddenSlots[] = {"Tolls_1", "bubble", "Side_1", "side_2"};

void show_slot(eng::SkeletonNode* skeleton, const char* slot, bool shown) {
  skeleton->set_slot_alpha(slot, shown ? 1.0f : 0.0f);
}

bool parked(const eng::Node* node) {
  return node->position() == kParked;
}

}  // namespace

eng::Scene* taxi_airport_road::createScene() {
  return scene_with<taxi_airport_road>();
}

bool taxi_airport_road::init() {
  if (!SceneFrame::init()) return false;

  // Flags, hint hand and settings panel (gear in the top-left row).
  level_frame(true, false, &taxi_hand, 100, 0, &taxi_setting, 101);

  // The scrolling road starts with its right end, the terminal, far off to the right.
  distance = static_cast<int>(4000 - i5Width);
  world_layer = eng::Layer::create();
  add_child(world_layer, 2);
  world_layer->set_position({4000 - i5Width, 0});

  // While this empty sprite runs its delay, the engine sound counts as still playing.
  sound_timer = make_sound_timer(this);

  // Clouds drift towards the terminal, the farther ones slower.
  for (int i = 0; i < kCloudCount; ++i) {
    const float y = kCloudBaseY + float(eng::Rng::get().int_in(0, kCloudRiseMax));
    clouds[i] = eng::Sprite::create("Main_Cloud.png");
    clouds[i]->set_position({-kCloudSpacing * float(i + 1), y});
    world_layer->add_child(clouds[i], 2);
    clouds[i]->run(act::move_to(kCloudSecondsPerIndex * i, {12 * i5Width + 200, y}));
  }

  // The road pictures.
  for (const Placed& p : kRoadPictures) {
    eng::Sprite* picture = eng::Sprite::create(p.picture);
    picture->set_position(p.position);
    world_layer->add_child(picture, p.z);
  }

  // The hold-to-drive arrow, transparent until the traveller is in.
  arrow_button = eng::Sprite::create("arrow_button.png");
  arrow_button->set_position(kArrowAt);
  add_child(arrow_button, 2);
  arrow_button->set_opacity(0);

  // The terminal's doors.
  for (int i = 0; i < 4; ++i) {
    airport_doors[i] = eng::Sprite::create("airport_door.png");
    airport_doors[i]->set_position(kDoorClosed[i]);
    world_layer->add_child(airport_doors[i], 3);
  }
  door_up_part = eng::Sprite::create("door_up_part.png");
  door_up_part->set_position(kDoorUpPart);
  world_layer->add_child(door_up_part, 3);

  // The taxi drives in, stops, honks and picks the traveller up.
  taxi = eng::SkeletonNode::from_files("Car_view.json", "Car_view.atlas", 1);
  taxi->set_position(kTaxiStart);
  taxi->reset_to_setup_pose();
  add_child(taxi, 5);
  taxi->set_track(0, "Run", true);
  taxi->run(
      act::sequence({act::delay(kArrivalWait), act::move_to(kArrivalDrive, kTaxiStop), act::call([this] {
                       taxi->clear_tracks();
                       taxi->queue_on_track(0, "Idal", true);
                     }),
                     SoundAction::create("Car horn sound effect.mp3", kHornSeconds), act::delay(kAfterHorn),
                     act::call([this] { pick_up_traveller(); })}));
  show_meter_digit(0);
  show_slot(taxi, "Character_2", false);

  // The traveller waits at the far end of the road; its own instance, not the shared cache.
  traveller = eng::SkeletonNode::from_files("character_1.json", "character_1.atlas", 1);
  traveller->set_position({i5Width - 3794, 245});
  traveller->set_scale(0.2f);
  traveller->reset_to_setup_pose();
  world_layer->add_child(traveller, 4);
  traveller->set_track(0, "Idle_Land", false);
  traveller->queue_on_track(0, "Idle", true);
  for (const char* slot : kTravellerShownSlots) show_slot(traveller, slot, true);
  for (const char* slot : kTravellerHiddenSlots) show_slot(traveller, slot, false);

  // Touch boxes of the meter and the boot, behind everything.
  meter_dummy = eng::Sprite::create("dummy_dot.png");
  meter_dummy->set_position(kMeterAt);
  meter_dummy->set_scale_x(2.7f);
  meter_dummy->set_scale_y(1.7f);
  add_child(meter_dummy, -50);
  boot_dummy = eng::Sprite::create("dummy_for_plane.png");
  boot_dummy->set_position(kBootAt);
  boot_dummy->set_scale_x(0.5f);
  boot_dummy->set_scale_y(0.7f);
  add_child(boot_dummy, -50);

  // Closing frame, the poll of the two sub-scene results, the narrowed layer.
  closing_frame(true);
  every_frame("check_complete", [this](float dt) { check_complete(dt); });
  return true;
}

bool taxi_airport_road::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);

  // The arrow, once the traveller is seated.
  if (arrow_button->box().contains(touch_point) && arrow_button->opacity() == 255) {
    taxi_hand->HideHand();
    is_driving = 1;
    taxi->set_track(0, "Run", true);
    // The engine sound starts again from its beginning in the step below.
    restart_car_sound(sound_timer, car_sound_id);
    check_isrun();
    Tap_Sound();
    every("check_isrun", kStepSeconds, [this](float dt) { check_isrun(dt); });
  }

  // The meter, once the ride is over.
  if (meter_dummy->box().contains(touch_point) && is_meter_tapped == 0 && !arrow_button->visible()) {
    taxi_hand->HideHand();
    taxi_hand->Blink(kBootHint, 45, 1, 0.5f, -1);
    is_meter_tapped = 1;
    Tap_Sound();
    eng::Director::get().push(coin_view::createScene());
  }

  // The boot, once the fare is paid.
  if (boot_dummy->box().contains(touch_point) && is_boot_tapped == 0 && is_coin_done == 1) {
    taxi_hand->HideHand();
    is_boot_tapped = 1;
    Tap_Sound();
    traveller->set_scale(0.35f);
    traveller->set_position(kTravellerAtBoot);
    traveller->set_track(0, "Back_Idle", false);
    once_after("show_traveller", 0.1, [this](float) { traveller->set_visible(true); });
    once_after("taxi_to_boot", 0.1, [this](float) { taxi->run(act::move_to(0, kTaxiAtBoot)); });
    once_after("open_boot", 0.1, [](float) { eng::Director::get().push(car_beg_view::createScene()); });
  }
  return true;
}

void taxi_airport_road::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
}

void taxi_airport_road::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  // Any lifted finger silences the engine, held arrow or not.
  eng::Audio::get().effect_stop(car_sound_id);
  if (is_driving != 1) return;
  is_driving = 0;
  unschedule("check_isrun");
  // The road stays where the interrupted step left it; the next press goes on from distance.
  world_layer->stop_all_actions();
  arrow_button->set_opacity(255);
  taxi->clear_tracks();
  taxi->queue_on_track(0, "Idal", true);
}

void taxi_airport_road::pick_up_traveller() {
  traveller->set_visible(false);
  show_slot(taxi, "Character_2", true);
  arrow_button->set_opacity(255);
  taxi_hand->Blink(kArrowAt, 45, 1, 0.5f, -1);
}

void taxi_airport_road::check_isrun(float) {
  if (parked(arrow_button)) return;

  distance -= kStep;
  eng::log_debug("distance %d", distance);
  world_layer->run(act::move_to(kStepSeconds, {float(distance), 0}));

  // The clip is not looped: it is started again only once its own length has run out.
  keep_car_sound(sound_timer, car_sound_id);

  display_km = distance / kUnitsPerKm;
  eng::log_debug("display_km is %d", display_km);
  show_meter_digit(kMeterFull - display_km);

  if (distance <= i5Width + 100 && !parked(arrow_button)) arrive_at_airport();
}

void taxi_airport_road::arrive_at_airport() {
  eng::Audio::get().effect_stop(car_sound_id);
  taxi->stop_all_actions();
  is_driving = 0;
  Touch_Disable();

  world_layer->stop_all_actions();
  world_layer->set_position({i5Width, 0});
  unschedule("check_isrun");

  arrow_button->stop_all_actions();
  arrow_button->set_opacity(0);
  arrow_button->set_position(kParked);
  arrow_button->set_visible(false);

  taxi->clear_tracks();
  appriciation();
  taxi->queue_on_track(0, "Run", true);
  taxi->run(act::sequence({act::move_to(1, kTaxiAtKerb), act::call([this] {
                             taxi->clear_tracks();
                             taxi->set_track(0, "Idal", true);
                           })}));

  taxi_hand->Blink(kMeterHint, 45, 1, 0.5f, -1);
  once_after("Touch_Enable", 3, Touch_Enable);
}

void taxi_airport_road::show_meter_digit(int digit) {
  for (int d = 0; d < kMeterDigits; ++d) show_slot(taxi, eng::format("%d", d).c_str(), false);
  show_slot(taxi, eng::format("%d", digit).c_str(), true);
}

void taxi_airport_road::check_complete(float) {
  if (is_luggage_done != 1 || is_coin_done != 1 || is_level_done) return;

  character_enter();
  is_level_done = true;
  unschedule("check_complete");
  taxi_hand->Particle(kScreenCentre, 5, true);
  once_after("PopupShow", 7, [](float) { taxi_setting->PopupShow(); });
  eng::Store::get().set_bool(eng::format("islevel%d", 2), true);
  eng::Store::get().flush();
}

void taxi_airport_road::character_enter() {
  // The taxi drives off to the right.
  taxi->clear_tracks();
  taxi->queue_on_track(0, "Run", true);
  taxi->run(act::move_to(2, kTaxiGone));

  // The traveller gets out, goes through the sliding doors and on along the hall.
  traveller->run(act::sequence({
      act::show(),
      act::call([this] { show_slot(taxi, "Character_2", false); }),
      act::delay(kWalkInWait),
      act::call([this] {
        traveller->set_track(0, "Back_Walk_2", true);
        door_open();
      }),
      act::together({act::move_to(2, kTravellerAtDoor), act::scale_to(2, 0.25f)}),
      act::call([this] {
        traveller->clear_tracks();
        traveller->set_local_z(2);  // behind the doors now
        traveller->queue_on_track(0, "Side_Walk_2", true);
        show_slot(traveller, "Side_1", true);
      }),
      act::call([this] {
        show_slot(traveller, "Side_1", true);
        show_slot(traveller, "side_2", true);
        door_close();
      }),
      act::move_to(5, {2 * i5Width + 1200, 279}),
  }));
}

void taxi_airport_road::door_open() {
  airport_doors[0]->run(act::move_to(kDoorSeconds, kDoorOpen[0]));
  airport_doors[1]->run(act::move_to(kDoorSeconds, kDoorOpen[1]));
}

void taxi_airport_road::door_close() {
  airport_doors[0]->run(act::move_to(kDoorSeconds, kDoorClosed[0]));
  airport_doors[1]->run(act::move_to(kDoorSeconds, kDoorClosed[1]));
  for (const char* slot : kTravellerShownSlots) show_slot(traveller, slot, false);
}
