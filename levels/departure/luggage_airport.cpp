#include "levels/departure/luggage_airport.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/services/audio.h"
#include "engine/services/store.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

constexpr int kLevel = 6;
constexpr int kNextLevel = 7;

// Behind the apron and never seen: only its box, turned with the picture, is the bags' target.
constexpr Placed kDropArea{"door_left.png", {822, 183}, -2};
constexpr float kDropAreaTurn = 90;

constexpr eng::Vec2f kCarAt{180, 102};
constexpr int kCarZ = 5;
constexpr float kCarTimeScale = 1.3f;
constexpr double kArrowAfter = 2;

constexpr PlaneLayout kPlane{{670, 384}, "plane_door_close.png", {780, 465}, {130, 296}};
constexpr Placed kPlaneHole{"plane_hole.png", {832, 361}, 2};
constexpr eng::Vec2f kBeltLoaderStart{1500, 30};
constexpr eng::Vec2f kBeltLoaderAtHold{828, 30};
constexpr eng::Vec2f kBeltLoaderGone{1214, 30};

// Where each bag rests on the car, index 1 to 5.
constexpr eng::Vec2f kBagHomes[6] = {{}, {144, 196}, {87, 200}, {45, 199}, {51, 276}, {122, 264}};
constexpr float kBagOnCarScale = 0.45f;
constexpr int kBagZ = 21;
constexpr int kHeldBagZ = 50;
constexpr float kHeldAbove = 20;
constexpr int kPickable = 10;
constexpr int kOnCar = 255;
constexpr int kDelivered = 254;
constexpr int kAllDelivered = 6;

// The hint from the bags on the car to the drop area.
constexpr eng::Vec2f kHintFrom{123, 266};
constexpr eng::Vec2f kHintTo{856, 208};

void show_bag_slot(eng::SkeletonNode* car, int bag, bool shown) {
  car->set_slot_alpha(eng::format("Bag/%d", bag), shown ? 1.0f : 0.0f);
}

}  // namespace

eng::Scene* luggage_airport::createScene() {
  return scene_with<luggage_airport>();
}

bool luggage_airport::init() {
  if (!SceneFrame::init()) return false;

  // 1. Flags, hint hand, settings panel (gear in the top-left row).
  bag_count = 1;
  const DriveColumn column = drive_column(kLevel);
  distance = column.start_distance;
  level_frame(true, false, &luggage_hand, 100, 0, &luggage_setting, 101);

  // 2 to 6. The apron and the arrow.
  build_apron(column);
  build_arrow();

  // 7. The drop area.
  drop_area = place(this, kDropArea);
  drop_area->set_rotation(kDropAreaTurn);

  // 8. Closing frame, 11. narrowed.
  closing_frame(true);

  // 9, 10.
  create_bus();
  create_plane();
  return true;
}

void luggage_airport::create_bus() {
  luggage_car = eng::SkeletonNode::from_files("car_luggage.json", "car_luggage.atlas", 1);
  luggage_car->set_position(kCarAt);
  luggage_car->reset_to_setup_pose();
  add_child(luggage_car, kCarZ);
  luggage_car->set_time_scale(kCarTimeScale);
  luggage_car->set_track(0, "Animation_1", false);
  luggage_car->queue_on_track(0, "Idal", true);

  // The arrow comes up once the car has pulled in, with the hand on it a second later.
  arrow_button->run(act::sequence({act::delay(kArrowAfter), act::fade_to(0, 255), act::call([this] {
                                     luggage_hand->Blink(arrow_button->position(), 45, 1, 0.5f, -1);
                                   })}));
}

void luggage_airport::create_plane() {
  build_plane(kPlane);
  plane_hole = place(plane_layer, kPlaneHole);
  plane_hole->set_visible(false);

  belt_loader = eng::SkeletonNode::from_files("Lagega_bag.json", "Lagega_bag.atlas", 1);
  belt_loader->set_position(kBeltLoaderStart);
  belt_loader->reset_to_setup_pose();
  belt_loader->set_track(0, "Idle", true);
  plane_layer->add_child(belt_loader, 3);

  // The bags are drawn by the car's slots until one is lifted off.
  for (int k = 1; k <= 5; ++k) {
    bag_homes[k] = kBagHomes[k];
    bags[k] = eng::Sprite::create(eng::format("ch_bag_%d.png", k));
    bags[k]->set_position(bag_homes[k]);
    bags[k]->set_scale(kBagOnCarScale);
    add_child(bags[k], kBagZ);
    bags[k]->set_visible(false);
  }

  schedule_police_idle([this] { piolot_idel_animation(); });
}

void luggage_airport::piolot_idel_animation(float) {
  police_gesture(kApronPoliceGestures);
}

// ---- touches ----

bool luggage_airport::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  press_arrow(luggage_hand);
  pick_bag(touch_point);
  return true;
}

void luggage_airport::pick_bag(eng::Vec2f at) {
  if (selected_bag != 0) return;
  for (int k = 1; k <= 5; ++k) {
    eng::Sprite* bag = bags[k];
    // Not before the arrival, not while it rides up the belt, not once delivered.
    if (!bag->box().contains(at) || bag->tag() != kPickable || bag->running_actions() != 0 ||
        bag->opacity() != kOnCar)
      continue;
    selected_bag = k;
    Tap_Sound();
    luggage_setting->Hide_Panal();
    luggage_hand->HideHand();
    // Lifted off the car: the sprite takes over from the car's slot.
    bag->set_local_z(kHeldBagZ);
    bag->set_visible(true);
    bag->set_scale(1.0f);
    show_bag_slot(luggage_car, k, false);
    return;
  }
}

void luggage_airport::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (selected_bag == 0) return;
  bags[selected_bag]->set_position({touch_point.x, touch_point.y + kHeldAbove});
}

void luggage_airport::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  luggage_setting->Show_Panal();
  release_arrow();
  drop_bag();
}

void luggage_airport::drop_bag() {
  if (selected_bag == 0) return;
  const int k = selected_bag;
  eng::Sprite* bag = bags[k];
  selected_bag = 0;

  if (!bag->box().meets(drop_area->box())) {
    // Missed: back onto the car, drawn by its slot again.
    show_bag_slot(luggage_car, k, true);
    bag->set_visible(false);
    bag->set_scale(kBagOnCarScale);
    bag->set_local_z(kBagZ);
    bag->set_position(bag_homes[k]);
    return;
  }

  eng::Audio::get().effect_play("Put Sound.mp3");
  belt_loader->queue_on_track(0, "Animation", false);
  belt_loader->queue_on_track(0, "Idle", true);
  luggage_hand->Particle({0.7f * i5Width + 856, 240}, 2, false);

  // Up the belt into the hold.
  bag->set_local_z(kBagZ);
  bag->set_opacity(kDelivered);
  bag->set_position({0.5f * i5Width + 875, 165});
  bag->run(act::sequence(
      {act::together({act::move_to(2, {0.7f * i5Width + 898, 349}), act::scale_to(2, 0.2f)}), act::hide()}));

  bag_count += 1;
  appriciation();
  if (bag_count == kAllDelivered) level_end();
}

// ---- the drive ----

void luggage_airport::vehicle_starts() {
  luggage_car->clear_tracks();
  luggage_car->set_track(0, "Run", true);
}

void luggage_airport::vehicle_stops() {
  luggage_car->clear_tracks();
  luggage_car->queue_on_track(0, "Idal", true);
}

void luggage_airport::arrive() {
  end_drive();

  luggage_car->clear_tracks();
  luggage_car->queue_on_track(0, "End", false);
  luggage_car->queue_on_track(0, "Idal", true);

  // The hold opens and the belt loader rolls up to it.
  plane_hole->run(act::sequence({act::delay(1), act::show()}));
  belt_loader->run(act::move_to(1, kBeltLoaderAtHold));

  for (int k = 1; k <= 5; ++k) bags[k]->set_tag(kPickable);
  luggage_hand->OneWayMove(kHintFrom, kHintTo, 45, 2, 0.7f, -1);

  once_after("Touch_Enable", 3, Touch_Enable);
  appriciation();
}

// ---- the level end ----

void luggage_airport::level_end() {
  plane_hole->run(act::sequence({act::delay(2.1), act::hide()}));
  belt_loader->run(act::sequence({act::delay(2.1), act::move_to(2, kBeltLoaderGone)}));
  luggage_car->run(act::sequence({act::delay(4.5), act::call([this] {
                                    luggage_car->set_track(0, "Start", false);
                                    luggage_car->set_track(0, "Run", true);
                                  }),
                                  act::move_to(2, {1500, 102})}));
  luggage_hand->Particle(kScreenCentre, 5, true);
  run(act::sequence({act::delay(6), act::call([] { luggage_setting->PopupShow(); })}));

  eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
  eng::Store::get().flush();
}
