#pragma once
// The apron bus of levels 7 and 11 on the hold-to-drive road: its body, the driver and the three
// passengers who sit in it throughout, the door, and the tyres that turn while it drives. Level 11
// draws it mirrored from other pictures at other places; the travelling passenger (1), the
// passengers' idle loop and the police officer's gestures stay with each scene.

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "levels/departure/hold_to_drive_road.h"

// Where the bus's parts stand in bus_layer, and how bus_layer itself is placed.
struct BusLayout {
  int layer_z;
  eng::Vec2f layer_at;
  float layer_scale_x;  // -1: the whole bus mirrored, so x runs right to left inside it
  eng::Vec2f back_at;
  const char* front_picture;
  eng::Vec2f front_at;
  float front_scale_x;
  eng::Vec2f driver_at;
  eng::Vec2f seats[5];  // passengers 2 to 4
  eng::Vec2f tyres_at[2];
  eng::Vec2f door_at;
};

// The clips of a passenger's idle loop by a 32-bit value modulo 7: the eyebrow variant for even values.
extern const char* const kPassengerIdleClips[7];

class apron_bus : public hold_to_drive_road {
 public:
  void open_door();
  void close_door();
  // The driver's idle loop: a clip drawn from seven, queued once, then again after 2 s on the driver.
  void Animatiom_play_other(eng::SkeletonNode* skeleton);

  eng::Layer* bus_layer = nullptr;
  eng::Sprite* tyres[2] = {};
  // Its opacity is the bus's step flag.
  eng::Sprite* bus_door = nullptr;
  // 1 to 4: 1 travels, 2 to 4 stay seated.
  eng::SkeletonNode* passengers[5] = {};
  eng::SkeletonNode* bus_driver = nullptr;
  eng::SkeletonNode* takeoff_view = nullptr;

  static constexpr int kDoorShut = 254;

 protected:
  // bus_layer on `parent`, the shadow, back and front, passengers 2 to 4 in their seats, the two
  // tyres, the driver and the door (shut, opacity 254). No idle loop is started.
  void build_bus(const BusLayout& layout, eng::Node* parent);
  // Passenger k from its own files at the bus's entry point, in its setup pose, with the slots it does
  // not show hidden. Not added anywhere.
  eng::SkeletonNode* make_passenger(int k);
  // The plane side of the bus levels: the plane, its door and the officer, then the take-off view at the
  // foot of the door; returns the plane door.
  eng::Sprite* build_bus_plane(const PlaneLayout& layout);

  // The tyres turn 90 degrees every 0.2 s until stopped.
  void turn_tyres();
  void stop_tyres();

  void vehicle_starts() override { turn_tyres(); }
  void vehicle_stops() override { stop_tyres(); }
};
