/*
 * Assembles a bus from layered pictures and skeletons, then keeps its moving parts going. The
 * scene calls build_bus first, because the door, tyre and driver methods all use the nodes it
 * creates. build_bus_plane hangs its view in the plane_layer that build_plane makes inside
 * world_layer, so build_apron has to run before it. During a drive the base class reaches
 * turn_tyres and stop_tyres through its two vehicle hooks, while the driver's loop renews itself
 * independently of driving.
 */
#include "levels/departure/apron_bus.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/services/rng.h"

namespace {

namespace act = eng::act;

constexpr Placed kShadow{"bus_shadow.png", {493, 231}, 1};
constexpr const char* kBackPicture = "back_back_part.png";
constexpr int kBackZ = 1;
constexpr int kFrontZ = 4;
// Between the back (1) and the front (4), so the bus front covers the lower layers of whoever sits
// inside.
constexpr int kSeatedZ = 3;
constexpr int kTyreZ = 5;
constexpr int kDoorZ = 5;
constexpr float kSeatedScale = 0.18f;
// Where every passenger is made, before it takes its seat or its own place.
constexpr eng::Vec2f kBusEntry{514, 294};

// Hidden on every passenger; the travelling one hides more.
constexpr const char* kHiddenSlots[] = {"Bag_1", "Bag_2", "Tolls_1", "bubble", "Side_1"};
constexpr const char* kTravellerHiddenSlots[] = {"Bag_3", "Bag_4", "side_2"};

// Repeats set the odds: Idal fills three of the seven entries, Happy and Speech_1 two each.
constexpr const char* kDriverClips[7] = {"Happy", "Idal", "Speech_1", "Happy", "Idal", "Speech_1", "Idal"};
constexpr double kDriverIdleEvery = 2;

constexpr double kTyreTurnSeconds = 0.2;
constexpr float kTyreTurn = 90;

constexpr eng::Vec2f kTakeoffViewAt{706, 63};
constexpr float kTakeoffViewScale = 0.8f;
constexpr int kTakeoffViewZ = 5;

}  // namespace

const char* const kPassengerIdleClips[7] = {"Side_Idle_EB", "Side_Idle", "Side_Idle_EB", "Side_Idle",
                                            "Side_Idle_EB", "Side_Idle", "Side_Idle_EB"};

void apron_bus::build_bus(const BusLayout& layout, eng::Node* parent) {
  bus_layer = eng::Layer::create();
  parent->add_child(bus_layer, layout.layer_z);
  bus_layer->set_position(layout.layer_at);
  bus_layer->set_scale_x(layout.layer_scale_x);

  place(bus_layer, kShadow);
  place(bus_layer, {kBackPicture, layout.back_at, kBackZ});
  eng::Sprite* front = place(bus_layer, {layout.front_picture, layout.front_at, kFrontZ});
  front->set_scale_x(layout.front_scale_x);

  // The index is the passenger's number in both arrays. passengers[1] stays null here; the scene
  // that needs the traveller fills it.
  for (int k = 2; k <= 4; ++k) {
    passengers[k] = make_passenger(k);
    bus_layer->add_child(passengers[k], kSeatedZ);
    passengers[k]->set_scale(kSeatedScale);
    passengers[k]->set_position(layout.seats[k]);
  }
  for (int i = 0; i < 2; ++i) {
    tyres[i] = place(bus_layer, {"bus_tyre.png", layout.tyres_at[i], kTyreZ});
  }

  bus_driver = eng::SkeletonNode::from_files("Bus_Driver.json", "Bus_Driver.atlas", 1);
  bus_driver->set_position(layout.driver_at);
  bus_driver->reset_to_setup_pose();
  bus_layer->add_child(bus_driver, kSeatedZ);

  bus_door = place(bus_layer, {"Door_Close.png", layout.door_at, kDoorZ});
  // One below fully opaque, so the flag value makes no visible difference.
  bus_door->set_opacity(kDoorShut);
}

eng::SkeletonNode* apron_bus::make_passenger(int k) {
  const std::string name = eng::format("character_%d", k);
  eng::SkeletonNode* p = eng::SkeletonNode::from_files(name + ".json", name + ".atlas", 1);
  p->set_position(kBusEntry);
  p->reset_to_setup_pose();
  // Hidden after the reset to the setup pose, so that the reset cannot bring the slots back.
  for (const char* slot : kHiddenSlots) p->set_slot_alpha(slot, 0);
  if (k == 1) {
    for (const char* slot : kTravellerHiddenSlots) p->set_slot_alpha(slot, 0);
  }
  return p;
}

eng::Sprite* apron_bus::build_bus_plane(const PlaneLayout& layout) {
  eng::Sprite* door = build_plane(layout);
  takeoff_view = eng::SkeletonNode::from_files("Takeoff_View.json", "Takeoff_View.atlas", 1);
  takeoff_view->set_position(kTakeoffViewAt);
  takeoff_view->set_scale(kTakeoffViewScale);
  takeoff_view->reset_to_setup_pose();
  plane_layer->add_child(takeoff_view, kTakeoffViewZ);
  takeoff_view->set_track(0, "Animation_0", false);
  return door;
}

// Only the picture changes. The opacity, which carries the step flag, is left for the scene to
// set.
void apron_bus::open_door() {
  bus_door->set_picture("Door_Open.png");
}

void apron_bus::close_door() {
  bus_door->set_picture("Door_Close.png");
}

// Each call queues one clip and leaves a delayed call to itself on bus_driver. Stopping the
// driver's actions therefore ends the loop, and a second call from outside would start another
// loop beside the first.
void apron_bus::Animatiom_play_other(eng::SkeletonNode* skeleton) {
  skeleton->queue_on_track(0, kDriverClips[eng::Rng::get().u32() % 7], false);
  // On the driver, so the loop goes wherever the bus goes.
  bus_driver->run(act::sequence(
      {act::delay(kDriverIdleEvery), act::call([this, skeleton] { Animatiom_play_other(skeleton); })}));
}

void apron_bus::turn_tyres() {
  // A full turn takes 4 x 0.2 = 0.8 s. The rotation is relative, so after a stop the tyre goes on
  // from the angle it had.
  for (eng::Sprite* tyre : tyres) tyre->run(act::forever(act::rotate_by(kTyreTurnSeconds, kTyreTurn)));
}

void apron_bus::stop_tyres() {
  for (eng::Sprite* tyre : tyres) tyre->stop_all_actions();
}
