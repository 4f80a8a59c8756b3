#pragma once
// The hold-to-drive road of levels 6, 7 and 11: the scrolling apron under drifting clouds, the arrow
// that drives the vehicle while it is held, the engine sound, the plane with its police officer and
// the officer's idle gestures. A scene derives from it, builds the apron from its column of the drive
// table and answers three hooks: the vehicle starts, the vehicle stops, the vehicle has arrived.
//
//   build_apron(drive_column(6));                   // in init
//   if (press_arrow(luggage_hand)) ...              // in onTouchesBegan
//   release_arrow();                                // in onTouchesEnded, on every touch end

#include <functional>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/SceneFrame.h"

class Hand_Indication;

// One column of the drive table.
struct DriveColumn {
  int start_distance;
  eng::Vec2f world_start;
  int step;  // added to distance at every step: negative scrolls the apron left, the vehicle drives right
  const char* log_format;  // the debug line of a step, filled with distance
  // The vehicle has arrived once distance reaches this, in the direction of the step.
  float arrive_at;
  eng::Vec2f arrow_at;
  bool arrow_mirrored;  // the arrow points left
  // The apron's clouds: their z-order in the world and the x they drift to.
  int cloud_z;
  float cloud_end_x;
};
// The column of level 6, 7 or 11 (level 6's for any other number).
DriveColumn drive_column(int level);

// The police officer's one-shot gestures, drawn 1 to 5; index 0 unused. Levels 6 and 11 use these.
extern const char* const kApronPoliceGestures[6];

// Where the plane side of the apron stands, in plane_layer.
struct PlaneLayout {
  eng::Vec2f plane_at;
  const char* door_picture;
  eng::Vec2f door_at;
  eng::Vec2f police_at;
};

class hold_to_drive_road : public SceneFrame {
 public:
  // One drive step: once at the press, then every kDriveStepSeconds while the arrow is held.
  void check_isrun(float dt = 0);

  static constexpr double kDriveStepSeconds = 0.15;
  static constexpr int kCloudCount = 15;

  eng::Layer* world_layer = nullptr;
  eng::Layer* plane_layer = nullptr;
  int distance = 0;
  int is_driving = 0;
  eng::EffectId car_sound_id = 0;
  eng::Sprite* sound_timer = nullptr;
  eng::Sprite* arrow_button = nullptr;
  eng::Sprite* clouds[kCloudCount] = {};
  eng::SkeletonNode* police = nullptr;

 protected:
  // sound_timer, world_layer at the column's start (z-order 1), the six apron pictures and the fifteen
  // clouds. distance is the scene's to set.
  void build_apron(const DriveColumn& column);
  // The arrow at the column's place (z-order 2), transparent until the scene fades it in.
  void build_arrow();
  // plane_layer in world_layer (z-order 3) with the plane, its door and the police officer idling;
  // returns the door.
  eng::Sprite* build_plane(const PlaneLayout& layout);

  // The press: when the arrow's box holds the touch point, it is opaque and nothing drives yet, the
  // hand is hidden, the vehicle starts and the first step runs at once. True when it drove.
  bool press_arrow(Hand_Indication* hand);
  // On every touch end: the engine sound stops; a drive that was going on stops where it is.
  void release_arrow();
  // The first part of every arrival: sound off, no drive, touches off, the arrow parked for good.
  void end_drive();

  // N drawn once from 3 to 5, then `tick` (the scene's piolot_idel_animation) every N seconds.
  void schedule_police_idle(std::function<void()> tick);
  // One tick of the officer's idle timer: a gesture drawn from the table, once, then the idle loop.
  void police_gesture(const char* const gestures[6]);

  virtual void vehicle_starts() = 0;
  virtual void vehicle_stops() = 0;
  // The scene's arrival sequence, run by the step that reaches the column's end.
  virtual void arrive() = 0;

  bool arrow_parked() const;

 private:
  bool arrived() const;

  DriveColumn column_{};
};
